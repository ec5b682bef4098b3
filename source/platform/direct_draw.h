#pragma once

// The display services the game was designed against: one display object,
// palette-indexed surfaces with a flip chain, palettes, colour-keyed fast
// blits, locking, loss and restore, and a device context for text. Our own
// platform layer implements them over a backend (SDL for the real game, a
// headless one for tests).
//
// Every operation but Release returns an HRESULT; a negative one is a
// failure. DDERR_SURFACELOST is the one code the game tells apart.

#include "platform/windows_api.h"

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = static_cast<HRESULT>(0x8876024Eu);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887601E1u);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887601EAu);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601B0u);
constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x8876024Au);
constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
constexpr HRESULT DDERR_WRONGMODE = static_cast<HRESULT>(0x8876024Bu);

// The size that every surface description handed to the display must carry
// in dwSize; a description of any other size is refused.
constexpr DWORD kSurfaceDescSize = 108;

// SetCooperativeLevel.
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001u;
constexpr DWORD DDSCL_NORMAL = 0x00000008u;
constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010u;

// DDSURFACEDESC::dwFlags: which fields are valid.
constexpr DWORD DDSD_CAPS = 0x00000001u;
constexpr DWORD DDSD_HEIGHT = 0x00000002u;
constexpr DWORD DDSD_WIDTH = 0x00000004u;
constexpr DWORD DDSD_PITCH = 0x00000008u;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020u;

// DDSCAPS::dwCaps.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004u;
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008u;
constexpr DWORD DDSCAPS_FLIP = 0x00000010u;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020u;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040u;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200u;

// CreatePalette.
constexpr DWORD DDPCAPS_8BIT = 0x00000004u;
constexpr DWORD DDPCAPS_ALLOW256 = 0x00000040u;

// SetColorKey.
constexpr DWORD DDCKEY_SRCBLT = 0x00000008u;

// BltFast.
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000u;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x00000001u;
constexpr DWORD DDBLTFAST_WAIT = 0x00000010u;

// Lock.
constexpr DWORD DDLOCK_WAIT = 0x00000001u;

// Flip.
constexpr DWORD DDFLIP_WAIT = 0x00000001u;

struct GUID;

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDSCAPS {
    DWORD dwCaps;
};

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    DWORD dwMipMapCount;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

class IDirectDrawPalette {
public:
    // The colours from `start` on are replaced by `count` entries.
    virtual HRESULT SetEntries(DWORD flags, DWORD start, DWORD count,
                               const PALETTEENTRY* entries) = 0;
    virtual HRESULT GetEntries(DWORD flags, DWORD start, DWORD count,
                               PALETTEENTRY* entries) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectDrawPalette() = default;
};

// A rectangle of palette indices, one byte per pixel.
class IDirectDrawSurface {
public:
    // `rect` must be null (the whole surface). Fills lpSurface, lPitch,
    // dwWidth and dwHeight of `desc`, whose dwSize must be kSurfaceDescSize.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) = 0;
    virtual HRESULT Unlock(LPVOID rect) = 0;
    // Copies `source` (the whole of it when `sourceRect` is null) with its
    // top-left pixel at (x, y), clipped to this surface. x and y are read as
    // signed numbers. With DDBLTFAST_SRCCOLORKEY, pixels equal to the
    // source's colour key are skipped. Indices are copied unchanged.
    virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* sourceRect,
                            DWORD flags) = 0;
    // Primary surface only: exchanges the pictures of the front and back
    // buffers and shows the new front picture in the primary's palette.
    // With DDFLIP_WAIT it returns once the display can take the next frame.
    virtual HRESULT Flip(IDirectDrawSurface* target, DWORD flags) = 0;
    virtual HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** out) = 0;
    virtual HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;
    virtual HRESULT GetPalette(IDirectDrawPalette** out) = 0;
    // DD_OK while the surface holds its memory; DDERR_SURFACELOST after a loss.
    virtual HRESULT IsLost() = 0;
    // Gives a lost surface its memory back (contents undefined); fails while
    // the program is not the active application.
    virtual HRESULT Restore() = 0;
    virtual HRESULT GetDC(HDC* out) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectDrawSurface() = default;
};

class IDirectDraw {
public:
    virtual HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out,
                                  void* outer) = 0;
    virtual HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries,
                                  IDirectDrawPalette** out, void* outer) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Only 800 x 600 with 8 bits per pixel is offered.
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectDraw() = default;
};

using LPDIRECTDRAW = IDirectDraw*;
using LPDIRECTDRAWSURFACE = IDirectDrawSurface*;
using LPDIRECTDRAWPALETTE = IDirectDrawPalette*;

// `driver` must be null (the default display).
HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** out, void* outer);
