#pragma once

// A palette of 256 colours, as CreatePalette makes it.

#include <array>

#include "platform/direct_draw.h"
#include "platform/display_state.h"

namespace platform {

class Palette final : public IDirectDrawPalette {
public:
    // `maker` is the display object that made it.
    Palette(const PALETTEENTRY* entries, const IDirectDraw* maker);
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) override;
    HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) override;
    ULONG AddRef() override;
    ULONG Release() override;

    const std::array<PALETTEENTRY, 256>& Entries() const { return colours; }

private:
    ~Palette() override;

    std::array<PALETTEENTRY, 256> colours{};
    display_state::MadeByDisplay made;
    ULONG references = 1;
};

}  // namespace platform
