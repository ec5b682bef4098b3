#include "platform/surface.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/backend.h"
#include "platform/core_counters.h"
#include "platform/display_state.h"
#include "platform/keyed_copy.h"
#include "platform/message_queue.h"
#include "platform/palette.h"
#include "platform/test_hooks.h"

namespace platform {

namespace {

// Rows are laid out this many bytes apart at least, so that code which
// mixes up a surface's width and its pitch shows it at once.
constexpr int kPitchAlignment = 32;

// What a lost surface holds, and what its memory holds when Restore gives
// it back, are two patterns that no picture of the game can be mistaken
// for: both are half made of index 253, the key of the game's sprites,
// which its pictures leave unused and its keyed blits never copy, so that
// no frame drawn as the game means shows it. The two differ from each
// other, so that a picture of the screen tells which of them was shown
// before the game drew its own picture again: a lost surface is a
// checkerboard of 8-pixel squares with black, a restored one diagonal
// stripes with white.
constexpr std::uint8_t kNeverShownIndex = 253;

std::uint8_t LossPatternAt(int x, int y) {
    constexpr int kSquare = 8;
    return (x / kSquare + y / kSquare) % 2 == 0 ? kNeverShownIndex : 0;
}

std::uint8_t LeftoverAt(int x, int y) {
    constexpr int kStripe = 4;
    return (x + y) / kStripe % 2 == 0 ? kNeverShownIndex : 255;
}

const std::array<PALETTEENTRY, 256> kNoColours{};

std::vector<HDC> g_liveContexts;

}  // namespace

bool IsLiveDeviceContext(HDC dc) {
    return dc != nullptr &&
           std::find(g_liveContexts.begin(), g_liveContexts.end(), dc) != g_liveContexts.end();
}

Surface::Surface(Role role, int width, int height, int number, const IDirectDraw* maker)
    : role(role),
      width(width),
      height(height),
      pitch((width + kPitchAlignment - 1) / kPitchAlignment * kPitchAlignment),
      number(number),
      pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), 0),
      made(maker) {
    display_state::AddSurface(this);
    if (role == Role::Primary) {
        display_state::SetPrimary(this);
    }
    counters::SurfaceMade();
}

Surface::~Surface() {
    if (dcOut) {
        ReleaseDC(&dc);
    }
    if (palette != nullptr) {
        palette->Release();
    }
    display_state::RemoveSurface(this);
    counters::SurfaceGone();
    if (backBuffer != nullptr) {
        backBuffer->Drop();
    }
}

void Surface::AttachBackBuffer(Surface* buffer) { backBuffer = buffer; }

void Surface::Paint(std::uint8_t (*indexAt)(int x, int y)) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < pitch; ++x) {
            row[x] = indexAt(x, y);
        }
    }
}

void Surface::Lose() {
    lost = true;
    Paint(LossPatternAt);
}

HRESULT Surface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, HANDLE) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (desc == nullptr || desc->dwSize != kSurfaceDescSize || rect != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost) {
        return DDERR_SURFACELOST;
    }
    if (ActiveFaults().failLock) {
        return DDERR_GENERIC;
    }
    if (Busy()) {
        return DDERR_SURFACEBUSY;
    }
    locked = true;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
    desc->dwWidth = static_cast<DWORD>(width);
    desc->dwHeight = static_cast<DWORD>(height);
    desc->lPitch = pitch;
    desc->lpSurface = pixels.data();
    desc->ddsCaps.dwCaps = role == Role::Primary      ? DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER
                           : role == Role::BackBuffer ? DDSCAPS_BACKBUFFER
                                                      : DDSCAPS_OFFSCREENPLAIN;
    return DD_OK;
}

// Unlock, like ReleaseDC and Release, still works once the display object
// has gone: it only gives back what the program held.
HRESULT Surface::Unlock(LPVOID) {
    if (!locked) {
        return DDERR_NOTLOCKED;
    }
    locked = false;
    ShowIfScreen();
    return DD_OK;
}

HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* sourceInterface, RECT* sourceRect,
                         DWORD flags) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (sourceInterface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    Surface& source = *static_cast<Surface*>(sourceInterface);
    if (const HRESULT usable = source.made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (lost || source.lost) {
        return DDERR_SURFACELOST;
    }
    if (Busy() || source.Busy()) {
        return DDERR_SURFACEBUSY;
    }

    // Work in 64 bits: the point may lie anywhere in the 32-bit range.
    std::int64_t left = 0, top = 0, right = source.width, bottom = source.height;
    if (sourceRect != nullptr) {
        if (sourceRect->left > sourceRect->right || sourceRect->top > sourceRect->bottom) {
            return DDERR_INVALIDPARAMS;
        }
        left = sourceRect->left;
        top = sourceRect->top;
        right = sourceRect->right;
        bottom = sourceRect->bottom;
    }
    std::int64_t destLeft = static_cast<std::int32_t>(x);
    std::int64_t destTop = static_cast<std::int32_t>(y);

    // The part of the rectangle outside the source has nothing to copy; the
    // rest keeps its place relative to the point.
    if (left < 0) {
        destLeft -= left;
        left = 0;
    }
    if (top < 0) {
        destTop -= top;
        top = 0;
    }
    right = std::min<std::int64_t>(right, source.width);
    bottom = std::min<std::int64_t>(bottom, source.height);

    // Then clip to this surface.
    if (destLeft < 0) {
        left -= destLeft;
        destLeft = 0;
    }
    if (destTop < 0) {
        top -= destTop;
        destTop = 0;
    }
    const std::int64_t columns = std::min(right - left, width - destLeft);
    const std::int64_t rows = std::min(bottom - top, height - destTop);
    if (columns <= 0 || rows <= 0) {
        return DD_OK;
    }
    CopyFrom(source, static_cast<int>(left), static_cast<int>(top), static_cast<int>(destLeft),
             static_cast<int>(destTop), static_cast<int>(columns), static_cast<int>(rows),
             (flags & DDBLTFAST_SRCCOLORKEY) != 0 && source.hasColourKey);
    ShowIfScreen();
    return DD_OK;
}

void Surface::CopyFrom(Surface& source, int sourceLeft, int sourceTop, int destLeft, int destTop,
                       int columns, int rowCount, bool keyed) {
    // A surface copied onto itself is read from a copy, so that rows already
    // written are not read again.
    std::vector<std::uint8_t> copy;
    const std::uint8_t* from = source.pixels.data();
    if (&source == this) {
        copy = pixels;
        from = copy.data();
    }
    const RowsToCopy rows{
        from + static_cast<std::size_t>(sourceTop) * source.pitch + sourceLeft,
        source.pitch,
        pixels.data() + static_cast<std::size_t>(destTop) * pitch + destLeft,
        pitch,
        columns,
        rowCount,
    };
    if (keyed) {
        CopyRowsKeyed(rows, source.colourKey.dwColorSpaceLowValue,
                      source.colourKey.dwColorSpaceHighValue);
    } else {
        CopyRows(rows);
    }
}

HRESULT Surface::Flip(IDirectDrawSurface* target, DWORD flags) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    // The flip is where a running game notices input and focus changes
    // between messages, so the queue is filled first; a focus loss found
    // here makes this very flip fail as lost.
    message_queue::PumpEvents();
    if (role != Role::Primary || backBuffer == nullptr) {
        return DDERR_GENERIC;
    }
    if (target != nullptr && target != backBuffer) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost || backBuffer->lost) {
        return DDERR_SURFACELOST;
    }
    if (Busy() || backBuffer->Busy()) {
        return DDERR_SURFACEBUSY;
    }
    pixels.swap(backBuffer->pixels);
    Show(backend::Showing::Flip);
    if ((flags & DDFLIP_WAIT) != 0) {
        backend::WaitForNextFrame();
    }
    return DD_OK;
}

void Surface::Show(backend::Showing showing) {
    backend::Present(pixels.data(), width, height, pitch,
                     palette != nullptr ? palette->Entries().data() : kNoColours.data(), showing);
}

void Surface::ShowIfScreen() {
    // The primary surface is the screen itself: what is written into it
    // shows at once, without a flip. A lost one belongs to another program.
    if (role == Role::Primary && !lost && !made.MakerGone()) {
        Show(backend::Showing::Update);
    }
}

HRESULT Surface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (caps == nullptr || out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || backBuffer == nullptr) {
        return DDERR_NOTFOUND;
    }
    backBuffer->AddRef();
    *out = backBuffer;
    return DD_OK;
}

HRESULT Surface::SetColorKey(DWORD flags, DDCOLORKEY* key) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if ((flags & DDCKEY_SRCBLT) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    hasColourKey = key != nullptr;
    colourKey = key != nullptr ? *key : DDCOLORKEY{};
    return DD_OK;
}

HRESULT Surface::SetPalette(IDirectDrawPalette* paletteInterface) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    Palette* next = static_cast<Palette*>(paletteInterface);
    if (next != nullptr) {
        next->AddRef();
    }
    if (palette != nullptr) {
        palette->Release();
    }
    palette = next;
    return DD_OK;
}

HRESULT Surface::GetPalette(IDirectDrawPalette** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = palette;
    if (palette == nullptr) {
        return DDERR_NOTFOUND;
    }
    palette->AddRef();
    return DD_OK;
}

HRESULT Surface::IsLost() {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    return lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT Surface::Restore() {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    const int failing = ActiveFaults().failRestoreOfSurfaceNumber;
    if (failing != 0 && failing == number) {
        return DDERR_GENERIC;
    }
    const bool chainLost = lost || (backBuffer != nullptr && backBuffer->lost);
    if (!chainLost) {
        return DD_OK;
    }
    // The display belongs to another program until the focus comes back.
    if (!display_state::ProgramActive()) {
        return DDERR_WRONGMODE;
    }
    // The memory comes back with whatever was left in it, which the program
    // must draw over; nothing of it is shown here, not even on the primary.
    if (lost) {
        lost = false;
        Paint(LeftoverAt);
    }
    if (backBuffer != nullptr && backBuffer->lost) {
        backBuffer->lost = false;
        backBuffer->Paint(LeftoverAt);
    }
    return DD_OK;
}

HRESULT Surface::GetDC(HDC* out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost) {
        return DDERR_SURFACELOST;
    }
    if (ActiveFaults().failGetDC) {
        return DDERR_CANTCREATEDC;
    }
    if (Busy()) {
        return DDERR_SURFACEBUSY;
    }
    dcOut = true;
    g_liveContexts.push_back(&dc);
    *out = &dc;
    return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC context) {
    if (context == nullptr || !dcOut || context != &dc) {
        return DDERR_INVALIDPARAMS;
    }
    g_liveContexts.erase(std::remove(g_liveContexts.begin(), g_liveContexts.end(), context),
                         g_liveContexts.end());
    dcOut = false;
    ShowIfScreen();
    return DD_OK;
}

ULONG Surface::AddRef() { return ++references; }

ULONG Surface::Release() {
    using Object = ReleaseRecord::Object;
    const Object object = role == Role::Primary      ? Object::PrimarySurface
                          : role == Role::BackBuffer ? Object::BackBuffer
                                                     : Object::OffScreenSurface;
    counters::Released({object, number, made.MakerGone()});
    return Drop();
}

ULONG Surface::Drop() {
    const ULONG left = --references;
    if (left == 0) {
        delete this;
    }
    return left;
}

}  // namespace platform
