#include "display/display_setup.h"

#include <cstring>
#include <string>

#include "common/failure_reason.h"

IDirectDraw* g_DirectDraw = nullptr;
IDirectDrawSurface* g_PrimarySurface = nullptr;
IDirectDrawSurface* g_BackBuffer = nullptr;
IDirectDrawSurface* g_BackgroundSurface = nullptr;
IDirectDrawPalette* g_PrimaryPalette = nullptr;
IDirectDrawPalette* g_BackPalette = nullptr;

namespace {

constexpr int kPaletteSize = 256;

DDSURFACEDESC EmptySurfaceDesc() {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = kSurfaceDescSize;
    return desc;
}

// Each failure notes what could not be had, for the line start-up writes
// when it ends.
int Fail(const std::string& what) {
    NoteFailure("display", what);
    return 0;
}

}  // namespace

int InitDirectDraw(HWND window) {
    // Each failure returns at once and undoes nothing: whatever was made
    // stays in its global and goes when the window is destroyed.
    if (DirectDrawCreate(nullptr, &g_DirectDraw, nullptr) < 0) {
        return Fail("no DirectDraw object could be made");
    }
    if (g_DirectDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) < 0) {
        return Fail("the display cannot be had for the game alone, full screen");
    }
    if (g_DirectDraw->SetDisplayMode(kDisplayWidth, kDisplayHeight, kDisplayBitsPerPixel) < 0) {
        return Fail("no " + std::to_string(kDisplayWidth) + " x " + std::to_string(kDisplayHeight) +
                    " mode with " + std::to_string(kDisplayBitsPerPixel) + " bits per pixel");
    }

    DDSURFACEDESC primary = EmptySurfaceDesc();
    primary.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primary.dwBackBufferCount = 1;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    if (g_DirectDraw->CreateSurface(&primary, &g_PrimarySurface, nullptr) < 0) {
        return Fail("the primary surface could not be made");
    }
    // A palette that cannot be made is no reason to give up the display;
    // the level's colour copy notices the missing palette later.
    g_PrimaryPalette = CreateBlackPalette(g_PrimarySurface);

    DDSCAPS backBufferCaps{DDSCAPS_BACKBUFFER};
    if (g_PrimarySurface->GetAttachedSurface(&backBufferCaps, &g_BackBuffer) < 0) {
        return Fail("the primary surface has no back buffer");
    }
    g_BackPalette = CreateBlackPalette(g_BackBuffer);

    DDSURFACEDESC background = EmptySurfaceDesc();
    background.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    background.dwHeight = kDisplayHeight;
    background.dwWidth = kDisplayWidth;
    background.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (g_DirectDraw->CreateSurface(&background, &g_BackgroundSurface, nullptr) < 0) {
        return Fail("the background surface could not be made");
    }
    return 1;
}

IDirectDrawPalette* CreateBlackPalette(IDirectDrawSurface* surface) {
    PALETTEENTRY black[kPaletteSize];
    std::memset(black, 0, sizeof black);
    IDirectDrawPalette* palette = nullptr;
    if (g_DirectDraw->CreatePalette(DDPCAPS_8BIT, black, &palette, nullptr) < 0) {
        return nullptr;
    }
    surface->SetPalette(palette);
    return palette;
}
