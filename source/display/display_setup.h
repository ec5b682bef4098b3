#pragma once

#include "platform/direct_draw.h"

constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 600;
constexpr int kDisplayBitsPerPixel = 8;

// The display's objects, null until InitDirectDraw creates them.
extern IDirectDraw* g_DirectDraw;
extern IDirectDrawSurface* g_PrimarySurface;
extern IDirectDrawSurface* g_BackBuffer;
extern IDirectDrawSurface* g_BackgroundSurface;
extern IDirectDrawPalette* g_PrimaryPalette;
extern IDirectDrawPalette* g_BackPalette;

// Takes the display: exclusive full screen, 800 x 600 x 8, the primary
// surface with one back buffer, a black palette on each, and the off-screen
// background surface. 1, or 0 at the first step that failed, with what
// could not be had noted (common/failure_reason.h); nothing is undone:
// destroying the window releases what was made.
int InitDirectDraw(HWND window);

// A new palette of 256 black entries attached to the surface; null when it
// cannot be created.
IDirectDrawPalette* CreateBlackPalette(IDirectDrawSurface* surface);
