#pragma once

// The turning of a frame of palette indices into the 32-bit pixels of the
// streaming texture (0x00RRGGBB), done at every showing where a renderer
// shows the frames (sdl_renderer_presenter.cpp). It works two pixels at a
// time through a table of every pair of indices, made again only when the
// palette changes: the game changes it only between screens.

#include <array>
#include <cstdint>

#include "platform/windows_api.h"

namespace sdl_backend {

class FrameConversion {
public:
    // Writes width x height pixels, `texelPitch` bytes from row to row, from
    // the indices, `pitch` bytes from row to row, in these 256 colours.
    // Allocates nothing.
    void Convert(const std::uint8_t* pixels, int width, int height, int pitch,
                 const PALETTEENTRY* palette, void* texels, int texelPitch);

private:
    void Rebuild(const PALETTEENTRY* palette);

    // Zeroed, the tables are already those of a palette all of whose
    // entries are zero: the first palette that differs builds them.
    std::array<PALETTEENTRY, 256> colours{};
    std::array<std::uint32_t, 256> single{};
    // Entry i holds the two pixels for the two indices whose bytes, read
    // from memory as one 16-bit value, make i.
    std::array<std::uint64_t, 65536> pairs{};
};

}  // namespace sdl_backend
