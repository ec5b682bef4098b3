// Turning a play frame into the texture's 32-bit pixels: the SDL backend's
// own conversion, the code the game runs at every flip, beside SDL's blit
// of an 8-bit paletted surface to ARGB8888 on the same frame, each alone
// and the two in alternation for their ratio.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "frame_data.h"
#include "platform/sdl/sdl_frame_conversion.h"

namespace {

// The game's conversion of the play frame into a buffer of its own.
class GameConversion {
public:
    GameConversion() : texels(std::size_t{kFrameWidth} * kFrameHeight) {}

    void Run() {
        conversion->Convert(data.frame.data(), kFrameWidth, kFrameHeight, kFrameWidth,
                            data.colours.data(), texels.data(), kFrameWidth * 4);
    }

private:
    const FrameData& data = PlayFrameData();
    // Its table of pairs is too large for the stack.
    const std::unique_ptr<sdl_backend::FrameConversion> conversion =
        std::make_unique<sdl_backend::FrameConversion>();
    std::vector<std::uint32_t> texels;
};

// SDL's blit of the play frame, in its colours, to a 32-bit surface.
class SdlBlit {
public:
    SdlBlit()
        : indices(SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 8,
                                                 SDL_PIXELFORMAT_INDEX8)),
          colours(SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888)) {
        if (indices == nullptr || colours == nullptr) {
            return;
        }
        const FrameData& data = PlayFrameData();
        SDL_Color entries[256];
        for (int i = 0; i < 256; ++i) {
            entries[i] = {data.colours[i].peRed, data.colours[i].peGreen, data.colours[i].peBlue,
                          255};
        }
        SDL_SetPaletteColors(indices->format->palette, entries, 0, 256);
        for (int y = 0; y < kFrameHeight; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(indices->pixels) + y * indices->pitch,
                        data.frame.data() + y * kFrameWidth, kFrameWidth);
        }
    }
    ~SdlBlit() {
        SDL_FreeSurface(indices);
        SDL_FreeSurface(colours);
    }
    SdlBlit(const SdlBlit&) = delete;
    SdlBlit& operator=(const SdlBlit&) = delete;

    bool Ready() const { return indices != nullptr && colours != nullptr; }
    bool Run() { return SDL_BlitSurface(indices, nullptr, colours, nullptr) == 0; }

private:
    SDL_Surface* indices;
    SDL_Surface* colours;
};

void BM_PresentConvert(benchmark::State& state) {
    GameConversion conversion;
    for (auto _ : state) {
        conversion.Run();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentConvert)->Name("present/convert");

void BM_SdlBlit8To32(benchmark::State& state) {
    SdlBlit blit;
    if (!blit.Ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        if (!blit.Run()) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SdlBlit8To32)->Name("peer/sdl_blit_8_to_32");

// The two above in alternation, each timed on its own: every iteration runs
// one of each, the game's conversion first in one iteration and SDL's blit
// first in the next, so that whatever else the machine does in the
// meantime weighs on both alike. Reports `ratio`, the game's time over
// SDL's in this repetition; the iteration's time is the pair's.
void BM_ConvertAgainstBlit(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GameConversion conversion;
    SdlBlit blit;
    if (!blit.Ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Clock::duration game{};
    Clock::duration sdl{};
    bool gameFirst = true;
    for (auto _ : state) {
        Clock::duration pair{};
        for (int turn = 0; turn < 2; ++turn) {
            const bool gameTurn = (turn == 0) == gameFirst;
            const Clock::time_point start = Clock::now();
            if (gameTurn) {
                conversion.Run();
            } else if (!blit.Run()) {
                state.SkipWithError(SDL_GetError());
                return;
            }
            benchmark::ClobberMemory();
            const Clock::duration took = Clock::now() - start;
            (gameTurn ? game : sdl) += took;
            pair += took;
        }
        gameFirst = !gameFirst;
        state.SetIterationTime(std::chrono::duration<double>(pair).count());
    }
    state.counters["ratio"] =
        sdl.count() > 0 ? static_cast<double>(game.count()) / static_cast<double>(sdl.count()) : 0;
}
BENCHMARK(BM_ConvertAgainstBlit)
    ->Name("present/convert_to_sdl_blit")
    ->UseManualTime()
    ->ComputeStatistics("min", [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    })
    ->ComputeStatistics("max", [](const std::vector<double>& values) {
        return *std::max_element(values.begin(), values.end());
    });

}  // namespace
