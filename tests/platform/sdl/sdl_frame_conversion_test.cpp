// The conversion of a frame into the texture's 32-bit pixels reads two
// indices at a time from a table built from the palette: it must give what
// a lookup per pixel gives, at every width, and follow every palette
// change, however small.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/sdl_frame_conversion.h"

namespace {

std::vector<PALETTEENTRY> RandomPalette(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<PALETTEENTRY> palette(256);
    for (PALETTEENTRY& entry : palette) {
        entry = {static_cast<BYTE>(random()), static_cast<BYTE>(random()),
                 static_cast<BYTE>(random()), 0};
    }
    return palette;
}

struct Frame {
    int width;
    int height;
    int pitch;
    std::vector<std::uint8_t> pixels;
};

Frame RandomFrame(int width, int height, int pitch, std::uint32_t seed) {
    std::mt19937 random(seed);
    Frame frame{width, height, pitch,
                std::vector<std::uint8_t>(static_cast<std::size_t>(pitch) * height)};
    for (std::uint8_t& pixel : frame.pixels) {
        pixel = static_cast<std::uint8_t>(random());
    }
    return frame;
}

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// The texture as a lookup per pixel leaves it; the bytes past each row's
// pixels keep what they held.
std::vector<std::uint32_t> Expected(const Frame& frame, const std::vector<PALETTEENTRY>& palette,
                                    int texelsPerRow) {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(texelsPerRow) * frame.height,
                                      kUntouched);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const PALETTEENTRY& colour = palette[frame.pixels[y * frame.pitch + x]];
            texels[y * texelsPerRow + x] = (std::uint32_t{colour.peRed} << 16) |
                                           (std::uint32_t{colour.peGreen} << 8) | colour.peBlue;
        }
    }
    return texels;
}

std::vector<std::uint32_t> Converted(sdl_backend::FrameConversion& conversion, const Frame& frame,
                                     const std::vector<PALETTEENTRY>& palette, int texelsPerRow) {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(texelsPerRow) * frame.height,
                                      kUntouched);
    conversion.Convert(frame.pixels.data(), frame.width, frame.height, frame.pitch, palette.data(),
                       texels.data(), texelsPerRow * 4);
    return texels;
}

TEST(FrameConversion, GivesTheColourOfEveryPixelAtEveryWidth) {
    struct Shape {
        int width;
        int height;
        int pitch;
        int texelsPerRow;
    };
    const Shape shapes[] = {{1, 1, 1, 1}, {2, 3, 32, 3}, {3, 2, 5, 4}, {799, 4, 800, 801},
                            {800, 600, 800, 800}};
    // Its table of pairs is too large for the stack.
    const auto conversion = std::make_unique<sdl_backend::FrameConversion>();
    const std::vector<PALETTEENTRY> palette = RandomPalette(3);
    std::uint32_t seed = 10;
    for (const Shape& shape : shapes) {
        const Frame frame = RandomFrame(shape.width, shape.height, shape.pitch, ++seed);
        EXPECT_EQ(Converted(*conversion, frame, palette, shape.texelsPerRow),
                  Expected(frame, palette, shape.texelsPerRow))
            << shape.width << " x " << shape.height;
    }
}

TEST(FrameConversion, FollowsEveryChangeOfThePalette) {
    // Its table of pairs is too large for the stack.
    const auto conversion = std::make_unique<sdl_backend::FrameConversion>();
    Frame frame = RandomFrame(64, 8, 64, 5);
    // Every index shows somewhere, so that a colour missed shows too.
    for (int i = 0; i < 256; ++i) {
        frame.pixels[i * 2] = static_cast<std::uint8_t>(i);
    }
    std::vector<PALETTEENTRY> palette = RandomPalette(1);
    EXPECT_EQ(Converted(*conversion, frame, palette, 64), Expected(frame, palette, 64));

    palette = RandomPalette(2);
    EXPECT_EQ(Converted(*conversion, frame, palette, 64), Expected(frame, palette, 64));

    // One channel of one entry at a time, the first, the last and those
    // between, each change on its own: a table that looks at only some of
    // the palette misses one of them.
    struct Change {
        int entry;
        BYTE PALETTEENTRY::*channel;
    };
    const Change changes[] = {
        {255, &PALETTEENTRY::peBlue}, {254, &PALETTEENTRY::peGreen}, {128, &PALETTEENTRY::peRed},
        {1, &PALETTEENTRY::peBlue},   {0, &PALETTEENTRY::peRed},     {255, &PALETTEENTRY::peRed},
    };
    for (const Change& change : changes) {
        palette[change.entry].*change.channel ^= 1;
        EXPECT_EQ(Converted(*conversion, frame, palette, 64), Expected(frame, palette, 64))
            << "entry " << change.entry << " changed alone";
    }
}

}  // namespace
