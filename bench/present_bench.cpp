// Turning a play frame into the texture's 32-bit pixels: the SDL backend's
// own conversion, the code the game runs at every flip, beside SDL's blit
// of an 8-bit paletted surface to ARGB8888 on the same frame.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "frame_data.h"
#include "platform/sdl/sdl_frame_conversion.h"

namespace {

void BM_PresentConvert(benchmark::State& state) {
    const FrameData& data = PlayFrameData();
    // Its table of pairs is too large for the stack.
    const auto conversion = std::make_unique<sdl_backend::FrameConversion>();
    std::vector<std::uint32_t> texels(std::size_t{kFrameWidth} * kFrameHeight);
    for (auto _ : state) {
        conversion->Convert(data.frame.data(), kFrameWidth, kFrameHeight, kFrameWidth,
                            data.colours.data(), texels.data(), kFrameWidth * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentConvert)->Name("present/convert");

void BM_SdlBlit8To32(benchmark::State& state) {
    const FrameData& data = PlayFrameData();
    SDL_Surface* indices =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* colours =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (indices == nullptr || colours == nullptr) {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(indices);
        SDL_FreeSurface(colours);
        return;
    }
    SDL_Color entries[256];
    for (int i = 0; i < 256; ++i) {
        entries[i] = {data.colours[i].peRed, data.colours[i].peGreen, data.colours[i].peBlue, 255};
    }
    SDL_SetPaletteColors(indices->format->palette, entries, 0, 256);
    for (int y = 0; y < kFrameHeight; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(indices->pixels) + y * indices->pitch,
                    data.frame.data() + y * kFrameWidth, kFrameWidth);
    }
    for (auto _ : state) {
        if (SDL_BlitSurface(indices, nullptr, colours, nullptr) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(indices);
    SDL_FreeSurface(colours);
}
BENCHMARK(BM_SdlBlit8To32)->Name("peer/sdl_blit_8_to_32");

}  // namespace
