// The floors the game's own figures are held against: the least that a
// frame's work could cost done in the plainest way. A frame of play is at
// least a copy of the level picture and a keyed copy of every sprite; a
// frame shown is at least a write of its 32-bit pixels, and the plain
// turning of its indices into colours is a lookup per pixel.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "display/animation.h"
#include "frame_data.h"

namespace {

constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight;

void BM_FrameCopy(benchmark::State& state) {
    const std::vector<std::uint8_t>& from = PlayFrameData().background;
    std::vector<std::uint8_t> to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes));
}
BENCHMARK(BM_FrameCopy)->Name("floor/frame_copy");

void BM_WriteFrame(benchmark::State& state) {
    std::vector<std::uint32_t> texels(kFrameBytes);
    for (auto _ : state) {
        std::memset(texels.data(), 0x5A, kFrameBytes * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes * 4));
}
BENCHMARK(BM_WriteFrame)->Name("floor/write_frame");

void BM_ExpandPalette(benchmark::State& state) {
    const FrameData& data = PlayFrameData();
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = (std::uint32_t{data.colours[i].peRed} << 16) |
                     (std::uint32_t{data.colours[i].peGreen} << 8) | data.colours[i].peBlue;
    }
    std::vector<std::uint32_t> texels(kFrameBytes);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kFrameBytes; ++i) {
            texels[i] = colours[data.frame[i]];
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ExpandPalette)->Name("floor/expand_palette");

// The level picture copied whole, then every sprite of a play frame with a
// compare and a branch per pixel, clipped to the frame.
void BM_PlayFrameFloor(benchmark::State& state) {
    const std::vector<std::uint8_t>& background = PlayFrameData().background;
    const std::vector<PlacedSprite>& sprites = PlayFrameSprites();
    std::vector<std::uint8_t> frame(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(frame.data(), background.data(), kFrameBytes);
        for (const PlacedSprite& sprite : sprites) {
            const std::uint8_t* pixels = sprite.pixels->data();
            for (int r = 0; r < sprite.height; ++r) {
                const int y = sprite.top + r;
                if (y < 0 || y >= kFrameHeight) {
                    continue;
                }
                for (int c = 0; c < sprite.width; ++c) {
                    const int x = sprite.left + c;
                    const std::uint8_t pixel = pixels[r * sprite.width + c];
                    if (x >= 0 && x < kFrameWidth && pixel != kTransparentIndex) {
                        frame[static_cast<std::size_t>(y) * kFrameWidth + x] = pixel;
                    }
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_PlayFrameFloor)->Name("floor/play_frame");

}  // namespace
