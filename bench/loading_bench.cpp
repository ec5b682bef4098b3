// What reading the game's files costs: "lvl1.bmp" as start-up reads it,
// and every sprite frame copied again out of the sprite sheet as
// "sprites.dat" lays them out, which is the file work of each recovery
// from a surface loss (the level picture is then redrawn from memory).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "display/bitmap.h"
#include "display/level_graphics.h"

namespace {

void BM_LoadLevelBitmap(benchmark::State& state) {
    Bitmap level;
    for (auto _ : state) {
        if (level.Load("lvl1.bmp") != 1) {
            state.SkipWithError("\"lvl1.bmp\" cannot be read");
            break;
        }
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size("lvl1.bmp", error);
    if (!error) {
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    }
}
BENCHMARK(BM_LoadLevelBitmap)->Name("load/level_bitmap");

void BM_LoadSpriteFrames(benchmark::State& state) {
    for (auto _ : state) {
        if (LoadSpriteFrames() != 1) {
            state.SkipWithError("the sprite frames cannot be filled");
            break;
        }
    }
}
BENCHMARK(BM_LoadSpriteFrames)->Name("load/sprite_frames");

}  // namespace
