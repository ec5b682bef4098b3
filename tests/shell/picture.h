#pragma once

// Pictures for the shell's tests: 8-bit images with their 256 colours, read
// from the game's BMP files or taken from a presented frame.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"

namespace shell_testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // top row first
    std::array<PALETTEENTRY, 256> palette{};

    Picture() = default;
    Picture(int w, int h, std::uint8_t fill);

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, std::uint8_t index) {
        pixels[static_cast<std::size_t>(y) * width + x] = index;
    }
    // Copies the w x h block of `source` at (sx, sy) to (x, y), leaving out
    // the pixels equal to `key` (negative: none), clipped to this picture.
    void Blit(const Picture& source, int sx, int sy, int w, int h, int x, int y, int key);
};

// An uncompressed 8-bit BMP file, as the game reads them; false when the
// file is not one.
bool ReadBmp(const std::string& path, Picture& picture);

Picture FromFrame(const headless::Frame& frame);

bool SameColours(const std::array<PALETTEENTRY, 256>& a, const std::array<PALETTEENTRY, 256>& b);

}  // namespace shell_testing
