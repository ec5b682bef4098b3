// What a frame of play costs on the headless backend: the frame itself
// (background, collisions, sprites, movement, score) apart from the flip
// that shows it, and the collision scan alone. Each is timed by hand so
// that the other, which every frame also needs, stays out of its figure.
// Every heap allocation of a frame is counted as well: a frame should
// allocate only the collision scan's list of hits and, when a look
// changes, the copies of the animation sets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "allocation_counter.h"
#include "display/presentation.h"
#include "play_session.h"
#include "shell/game_frame.h"
#include "world/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PlayFrame(benchmark::State& state) {
    StartPlay();
    Steering steering;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t mostInOneFrame = 0;
    for (auto _ : state) {
        steering.BeforeFrame();
        const std::uint64_t before = AllocationCount();
        const Clock::time_point start = Clock::now();
        UpdateAndDrawGame();
        state.SetIterationTime(SecondsSince(start));
        const std::uint64_t made = AllocationCount() - before;
        allocations += made;
        mostInOneFrame = std::max(mostInOneFrame, made);
        ++frames;
        FlipScreen();
        steering.KeepPlaying();
    }
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["most_allocations_in_a_frame"] = static_cast<double>(mostInOneFrame);
}
BENCHMARK(BM_PlayFrame)->Name("play/frame")->UseManualTime();

void BM_PlayFlip(benchmark::State& state) {
    StartPlay();
    Steering steering;
    for (auto _ : state) {
        steering.BeforeFrame();
        UpdateAndDrawGame();
        const Clock::time_point start = Clock::now();
        FlipScreen();
        state.SetIterationTime(SecondsSince(start));
        steering.KeepPlaying();
    }
}
BENCHMARK(BM_PlayFlip)->Name("play/flip")->UseManualTime();

// The whole actor list against the player, one square root per actor, on
// the world as a new game leaves it.
void BM_CheckCollisions(benchmark::State& state) {
    StartPlay();
    for (auto _ : state) {
        g_World.CheckCollisions();
    }
    state.SetItemsProcessed(state.iterations() * (g_World.GetActorCount() - 1));
    state.counters["actors"] = g_World.GetActorCount();
}
BENCHMARK(BM_CheckCollisions)->Name("play/check_collisions");

}  // namespace
