// The keyed copy works many pixels at a time; it must draw exactly what a
// plain pixel-by-pixel loop draws, for every width (whole vectors, parts of
// one, none), every key range, and every way a sprite can be clipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/direct_draw.h"
#include "platform/keyed_copy.h"
#include "platform_fixture.h"

namespace {

using platform_test::Display;
using platform_test::Fill;
using platform_test::MakeSurface;
using platform_test::PixelsOf;
using platform_test::TakeDisplay;

// Indices drawn from a small set around the key, so that runs of key and
// non-key pixels of every length occur.
std::vector<std::uint8_t> Scattered(std::size_t count, std::uint32_t seed) {
    static constexpr std::uint8_t kChoices[] = {0, 1, 5, 6, 7, 8, 128, 252, 253, 253, 254, 255};
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(count);
    for (std::uint8_t& pixel : pixels) {
        pixel = kChoices[random() % sizeof kChoices];
    }
    return pixels;
}

TEST(KeyedCopy, MatchesAPlainLoopForEveryWidthAndKey) {
    struct Key {
        std::uint32_t low;
        std::uint32_t high;
    };
    const Key keys[] = {
        {253, 253}, {0, 0}, {255, 255}, {5, 7}, {0, 255}, {7, 5}, {300, 400}, {250, 1000},
    };
    const int widths[] = {1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33, 40, 94};
    constexpr int kRows = 3;
    constexpr int kFromPitch = 101;  // odd, so rows start at every alignment
    constexpr int kToPitch = 113;
    // The copy starts some bytes into each buffer, unaligned.
    constexpr int kFromStart = 3;
    constexpr int kToStart = 5;
    std::uint32_t seed = 1;
    for (const Key& key : keys) {
        for (const int width : widths) {
            const std::vector<std::uint8_t> from =
                Scattered(kFromPitch * kRows + kFromStart, ++seed);
            std::vector<std::uint8_t> to = Scattered(kToPitch * kRows + kToStart, ++seed);
            std::vector<std::uint8_t> expected = to;
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < width; ++c) {
                    const std::uint8_t pixel = from[kFromStart + r * kFromPitch + c];
                    if (pixel < key.low || pixel > key.high) {
                        expected[kToStart + r * kToPitch + c] = pixel;
                    }
                }
            }
            platform::CopyRowsKeyed({from.data() + kFromStart, kFromPitch, to.data() + kToStart,
                                     kToPitch, width, kRows},
                                    key.low, key.high);
            // Bytes beyond each row's columns, and before the first, stay.
            EXPECT_EQ(to, expected) << "width " << width << ", key " << key.low << ".." << key.high;
        }
    }
}

// A sprite blitted with its key onto a small screen, at every edge and
// corner and beyond them, against the clip-and-loop it stands for.
TEST(KeyedCopy, ClippedSpritesDrawWhatThePlainLoopDraws) {
    constexpr int kScreenWidth = 100;
    constexpr int kScreenHeight = 60;
    struct Shape {
        int width;
        int height;
    };
    const Shape shapes[] = {{24, 24}, {94, 24}, {37, 5}, {1, 1}, {130, 70}};
    struct Place {
        const char* name;
        int x;
        int y;
    };
    Display display = TakeDisplay();
    IDirectDrawSurface* screen = MakeSurface(display.directDraw, kScreenWidth, kScreenHeight);
    const std::vector<std::uint8_t> background =
        Scattered(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 99);
    std::uint32_t seed = 7;
    for (const Shape& shape : shapes) {
        IDirectDrawSurface* sprite = MakeSurface(display.directDraw, shape.width, shape.height);
        const std::vector<std::uint8_t> picture =
            Scattered(static_cast<std::size_t>(shape.width) * shape.height, ++seed);
        Fill(sprite, picture);
        DDCOLORKEY key{253, 253};
        ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        const Place places[] = {
            {"inside", 10, 20},
            {"left edge", -5, 20},
            {"right edge", kScreenWidth - 7, 20},
            {"top edge", 10, -3},
            {"bottom edge", 10, kScreenHeight - 2},
            {"top-left corner", -shape.width + 1, -shape.height + 1},
            {"bottom-right corner", kScreenWidth - 1, kScreenHeight - 1},
            {"top-right corner", kScreenWidth - shape.width / 2, -shape.height / 2},
            {"bottom-left corner", -shape.width / 2, kScreenHeight - shape.height / 2},
            {"just outside left", -shape.width, 0},
            {"just outside bottom", 0, kScreenHeight},
        };
        for (const Place& place : places) {
            Fill(screen, background);
            EXPECT_EQ(screen->BltFast(static_cast<DWORD>(place.x), static_cast<DWORD>(place.y),
                                      sprite, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
                      DD_OK);
            std::vector<std::uint8_t> expected = background;
            for (int r = 0; r < shape.height; ++r) {
                for (int c = 0; c < shape.width; ++c) {
                    const int x = place.x + c;
                    const int y = place.y + r;
                    const std::uint8_t pixel = picture[r * shape.width + c];
                    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight && pixel != 253) {
                        expected[y * kScreenWidth + x] = pixel;
                    }
                }
            }
            EXPECT_EQ(PixelsOf(screen), expected)
                << shape.width << " x " << shape.height << ", " << place.name;
        }
    }
}

}  // namespace
