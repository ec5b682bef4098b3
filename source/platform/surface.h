#pragma once

// A surface of palette indices, one byte per pixel. A primary surface made
// with one back buffer owns that back buffer as a second surface, which
// lives as long as the primary or the last reference the program took to
// it, whichever is longer.

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/device_context.h"
#include "platform/direct_draw.h"
#include "platform/display_state.h"

namespace platform {

class Palette;

class Surface final : public IDirectDrawSurface {
public:
    enum class Role { OffScreen, Primary, BackBuffer };

    // `number` is the CreateSurface call that made it; a back buffer shares
    // its primary's. `maker` is the display object that made it.
    Surface(Role role, int width, int height, int number, const IDirectDraw* maker);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override;
    HRESULT Unlock(LPVOID rect) override;
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* sourceRect,
                    DWORD flags) override;
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags) override;
    HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** out) override;
    HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) override;
    HRESULT SetPalette(IDirectDrawPalette* palette) override;
    HRESULT GetPalette(IDirectDrawPalette** out) override;
    HRESULT IsLost() override;
    HRESULT Restore() override;
    HRESULT GetDC(HDC* out) override;
    HRESULT ReleaseDC(HDC dc) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Makes the surface the front of a flip chain with this back buffer,
    // which it holds one reference to.
    void AttachBackBuffer(Surface* backBuffer);
    // Gives back a reference the display holds itself, not the program.
    ULONG Drop();

    // The contents are gone until Restore, which gives the memory back
    // holding what another program left in it.
    void Lose();

    // Called whenever the surface's pixels or its palette's colours change:
    // a primary surface shows itself again, as the screen it is; any other
    // surface is seen only through a flip. A lost surface, or one whose
    // display object has gone, shows nothing.
    void ShowIfScreen();

    int Width() const { return width; }
    int Height() const { return height; }
    int Pitch() const { return pitch; }
    std::uint8_t* Pixels() { return pixels.data(); }
    bool Lost() const { return lost; }
    // The palette attached to the surface, or null.
    const Palette* AttachedPalette() const { return palette; }

private:
    ~Surface() override;

    // Locked or holding a device context: blits and flips must wait.
    bool Busy() const { return locked || dcOut; }
    // Every pixel, pad bytes included, from a pattern of (x, y).
    void Paint(std::uint8_t (*indexAt)(int x, int y));
    void Show(backend::Showing showing);
    void CopyFrom(Surface& source, int sourceLeft, int sourceTop, int destLeft, int destTop,
                  int columns, int rows, bool keyed);

    Role role;
    int width;
    int height;
    int pitch;
    int number;
    std::vector<std::uint8_t> pixels;
    display_state::MadeByDisplay made;
    ULONG references = 1;
    bool lost = false;
    bool locked = false;
    bool hasColourKey = false;
    DDCOLORKEY colourKey{};
    Palette* palette = nullptr;     // one reference held
    Surface* backBuffer = nullptr;  // one reference held, primary only
    // The surface's one device context, made with the surface so that the
    // score's GetDC in every play frame allocates nothing; handed out by
    // GetDC until ReleaseDC.
    HDC__ dc{this};
    bool dcOut = false;
};

}  // namespace platform
