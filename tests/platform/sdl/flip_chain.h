#pragma once

// The flip chain as the game makes it, for the checks that run the SDL
// backend under a virtual X server: the primary surface with one back
// buffer, on a display object already in exclusive 800 x 600 x 8.

#include <gtest/gtest.h>

#include "platform/direct_draw.h"

namespace sdl_check {

inline void MakeFlipChain(IDirectDraw* directDraw, IDirectDrawSurface** primary,
                          IDirectDrawSurface** back) {
    DDSURFACEDESC primaryDesc{};
    primaryDesc.dwSize = kSurfaceDescSize;
    primaryDesc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primaryDesc.dwBackBufferCount = 1;
    primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ASSERT_EQ(directDraw->CreateSurface(&primaryDesc, primary, nullptr), DD_OK);
    DDSCAPS backCaps{DDSCAPS_BACKBUFFER};
    ASSERT_EQ((*primary)->GetAttachedSurface(&backCaps, back), DD_OK);
}

}  // namespace sdl_check
