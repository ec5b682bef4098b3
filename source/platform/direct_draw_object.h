#pragma once

// The display object that DirectDrawCreate hands out: it takes the display
// for one window and makes the surfaces and palettes.

#include "platform/direct_draw.h"

namespace platform {

class DirectDrawObject final : public IDirectDraw {
public:
    DirectDrawObject();
    DirectDrawObject(const DirectDrawObject&) = delete;
    DirectDrawObject& operator=(const DirectDrawObject&) = delete;

    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out, void* outer) override;
    HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** out,
                          void* outer) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    ~DirectDrawObject() override;

    HRESULT CreatePrimary(const DDSURFACEDESC& desc, int number, IDirectDrawSurface** out);

    ULONG references = 1;
    bool exclusive = false;
};

}  // namespace platform
