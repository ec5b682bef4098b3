/*
 * Converts rows of 8-bit palette indices into 32-bit 0x00RRGGBB texels. Convert compares the given
 * palette with the copy kept in colours and calls Rebuild only when they differ. It then reads two
 * indices at a time as one 16-bit key into the pairs table, writing eight bytes per lookup, and
 * finishes an odd-width row with the single table.
 */
#include "platform/sdl/sdl_frame_conversion.h"

#include <cstring>

namespace sdl_backend {

void FrameConversion::Rebuild(const PALETTEENTRY* palette) {
    // Kept so that the next Convert with the same colours skips the 65536-entry rebuild.
    std::memcpy(colours.data(), palette, sizeof colours);
    for (int i = 0; i < 256; ++i) {
        // Red 0x12, green 0x34, blue 0x56 gives 0x00123456, with the high byte left zero.
        single[i] = (std::uint32_t{palette[i].peRed} << 16) |
                    (std::uint32_t{palette[i].peGreen} << 8) | palette[i].peBlue;
    }
    // The pairs are laid out through memory, as the conversion reads and
    // writes them, so the table is right whatever the byte order.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::uint8_t indices[2] = {static_cast<std::uint8_t>(first),
                                             static_cast<std::uint8_t>(second)};
            const std::uint32_t pixels[2] = {single[first], single[second]};
            std::uint16_t key;
            std::memcpy(&key, indices, sizeof key);
            std::memcpy(&pairs[key], pixels, sizeof pairs[key]);
        }
    }
}

void FrameConversion::Convert(const std::uint8_t* pixels, int width, int height, int pitch,
                              const PALETTEENTRY* palette, void* texels, int texelPitch) {
    if (std::memcmp(colours.data(), palette, sizeof colours) != 0) {
        Rebuild(palette);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* out =
            static_cast<std::uint8_t*>(texels) + static_cast<std::ptrdiff_t>(y) * texelPitch;
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint16_t key;
            std::memcpy(&key, in + x, sizeof key);
            std::memcpy(out + x * 4, &pairs[key], sizeof pairs[key]);
        }
        // With width 5, the pair loop covers x 0 to 3, and this writes pixel 4 alone.
        if (x < width) {
            std::memcpy(out + x * 4, &single[in[x]], sizeof single[0]);
        }
    }
}

}  // namespace sdl_backend
