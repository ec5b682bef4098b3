/*
 * Implements the display object that makes surfaces and palettes, plus the DirectDrawCreate
 * factory that creates it with one reference. SetCooperativeLevel sets the exclusive flag, and
 * both SetDisplayMode and a primary with a back buffer require it, so a program must claim
 * exclusive use before either. CreateSurface checks the description, then either builds an
 * off-screen surface itself or passes primary requests to CreatePrimary, which asks display_state
 * whether a primary already lives. Each create call draws a number from counters first, so the
 * active faults can fail one chosen call.
 */
#include "platform/direct_draw_object.h"

#include <new>

#include "platform/backend.h"
#include "platform/core_counters.h"
#include "platform/display_state.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "platform/test_hooks.h"
#include "platform/window_manager.h"

namespace platform {

namespace {

// The one display mode on offer, which is also the primary surface's size.
constexpr DWORD kModeWidth = 800;
constexpr DWORD kModeHeight = 600;
constexpr DWORD kModeBitsPerPixel = 8;

// The largest off-screen surface, in either direction.
constexpr DWORD kLargestSide = 4096;

}  // namespace

DirectDrawObject::DirectDrawObject() { counters::DirectDrawMade(); }

DirectDrawObject::~DirectDrawObject() {
    // What it made cannot outlive it: whatever the program still holds of
    // its surfaces and palettes is unusable from here on.
    display_state::DisplayObjectReleased(this);
    counters::DirectDrawGone();
}

HRESULT DirectDrawObject::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out,
                                        void* outer) {
    // Drawn before any check, so rejected calls count too: with failCreateSurfaceNumber set to 3,
    // the third call fails whatever it asked for.
    const int number = counters::NextCreateSurfaceCall();
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = nullptr;
    if (desc == nullptr || desc->dwSize != kSurfaceDescSize || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (ActiveFaults().failCreateSurfaceNumber == number) {
        return DDERR_OUTOFMEMORY;
    }
    // Without DDSD_CAPS the caps count as 0, which leads to an off-screen surface.
    const DWORD caps = (desc->dwFlags & DDSD_CAPS) != 0 ? desc->ddsCaps.dwCaps : 0;
    // A back buffer is made only as part of a primary's flipping chain.
    if ((caps & DDSCAPS_BACKBUFFER) != 0) {
        return DDERR_INVALIDPARAMS;
    }
    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        return CreatePrimary(*desc, number, out);
    }
    const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT;
    // An off-screen surface needs both sizes, no chain, and each side from 1 to kLargestSide: 4096
    // x 4096 passes, 4097 x 1 does not.
    if ((desc->dwFlags & sized) != sized || (desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0 ||
        (caps & DDSCAPS_FLIP) != 0 || desc->dwWidth == 0 || desc->dwHeight == 0 ||
        desc->dwWidth > kLargestSide || desc->dwHeight > kLargestSide) {
        return DDERR_INVALIDPARAMS;
    }
    try {
        *out = new Surface(Surface::Role::OffScreen, static_cast<int>(desc->dwWidth),
                           static_cast<int>(desc->dwHeight), number, this);
    } catch (const std::bad_alloc&) {
        return DDERR_OUTOFMEMORY;
    }
    return DD_OK;
}

HRESULT DirectDrawObject::CreatePrimary(const DDSURFACEDESC& desc, int number,
                                        IDirectDrawSurface** out) {
    // The primary surface is the display itself: its size is the mode's.
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != 0) {
        return DDERR_INVALIDPARAMS;
    }
    const DWORD caps = desc.ddsCaps.dwCaps;
    const DWORD backBuffers =
        (desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0 ? desc.dwBackBufferCount : 0;
    const bool chain =
        (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX)) == (DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    // The request must have exactly one back buffer with both FLIP and COMPLEX, or neither of
    // them: a count of 1 without COMPLEX, a chain with no count, or a count of 2 is invalid.
    if (backBuffers > 1 || (backBuffers == 1) != chain) {
        return DDERR_INVALIDPARAMS;
    }
    if (backBuffers == 1 && !exclusive) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    // A second primary is refused while one still lives.
    if (display_state::Primary() != nullptr) {
        return DDERR_GENERIC;
    }
    try {
        Surface* primary =
            new Surface(Surface::Role::Primary, kModeWidth, kModeHeight, number, this);
        if (backBuffers == 1) {
            try {
                primary->AttachBackBuffer(
                    new Surface(Surface::Role::BackBuffer, kModeWidth, kModeHeight, number, this));
            } catch (const std::bad_alloc&) {
                // The half-built primary is dropped before the exception goes on to the outer
                // handler, which reports DDERR_OUTOFMEMORY.
                primary->Drop();
                throw;
            }
        }
        *out = primary;
    } catch (const std::bad_alloc&) {
        return DDERR_OUTOFMEMORY;
    }
    return DD_OK;
}

HRESULT DirectDrawObject::CreatePalette(DWORD flags, PALETTEENTRY* entries,
                                        IDirectDrawPalette** out, void* outer) {
    const int number = counters::NextCreatePaletteCall();
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = nullptr;
    // Only 8-bit palettes with entries given are made, and aggregation is refused as it is for
    // surfaces.
    if ((flags & DDPCAPS_8BIT) == 0 || entries == nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (ActiveFaults().failCreatePaletteNumber == number) {
        return DDERR_OUTOFMEMORY;
    }
    *out = new (std::nothrow) Palette(entries, this);
    return *out != nullptr ? DD_OK : DDERR_OUTOFMEMORY;
}

HRESULT DirectDrawObject::SetCooperativeLevel(HWND window, DWORD flags) {
    const bool wantsExclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    const bool wantsFullscreen = (flags & DDSCL_FULLSCREEN) != 0;
    // Exclusive and fullscreen must be asked for together; either one alone is invalid.
    if (wantsExclusive != wantsFullscreen) {
        return DDERR_INVALIDPARAMS;
    }
    if (wantsExclusive) {
        // Exclusive use is claimed for a window, which then owns the display.
        if (!window_manager::IsLive(window)) {
            return DDERR_INVALIDPARAMS;
        }
        exclusive = true;
        return DD_OK;
    }
    // A call with neither exclusive nor NORMAL is invalid; NORMAL gives up exclusive use.
    if ((flags & DDSCL_NORMAL) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    exclusive = false;
    return DD_OK;
}

HRESULT DirectDrawObject::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    if (!exclusive) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    // Only the one mode, 800 x 600 at 8 bits, is accepted, and a fault can refuse even that.
    if (ActiveFaults().refuseDisplayMode || width != kModeWidth || height != kModeHeight ||
        bitsPerPixel != kModeBitsPerPixel) {
        return DDERR_UNSUPPORTEDMODE;
    }
    if (!backend::EnterFullscreen(static_cast<int>(width), static_cast<int>(height))) {
        return DDERR_GENERIC;
    }
    return DD_OK;
}

ULONG DirectDrawObject::AddRef() { return ++references; }

ULONG DirectDrawObject::Release() {
    // Every call is recorded, the final one too, before the count drops.
    counters::Released({ReleaseRecord::Object::DirectDraw, 0, false});
    const ULONG left = --references;
    if (left == 0) {
        // The destructor then marks everything this object made as unusable.
        delete this;
    }
    return left;
}

}  // namespace platform

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** out, void* outer) {
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = nullptr;
    // Only the default driver and no aggregation are accepted; the new object starts with one
    // reference.
    if (driver != nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (platform::ActiveFaults().failDirectDrawCreate) {
        return DDERR_GENERIC;
    }
    *out = new (std::nothrow) platform::DirectDrawObject();
    return *out != nullptr ? DD_OK : DDERR_OUTOFMEMORY;
}
