// What a frame of play costs, and how much of it the collision scan takes.
// Every heap allocation of the program is counted as well: a play frame
// should allocate only the collision scan's list of hits and, when a
// chaser or a pill is eaten, the copies of the animation sets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "allocation_counter.h"
#include "common/game_types.h"
#include "display/presentation.h"
#include "maze/maze_navigator.h"
#include "shell/game_frame.h"
#include "shell/screens.h"
#include "world/game_world.h"

namespace {

// How often the player is given a new arrow key, in frames.
constexpr std::int64_t kSteerEveryFrames = 12;

// A new game put straight into play, without the get-ready sequence, so
// that every repetition starts with every dot in place and every actor on
// its start node.
void StartPlay() {
    if (g_World.IsPaused()) {
        g_World.TogglePause();
    }
    g_World.ResetLevel();
    g_World.ResetScore();
    g_World.ResetLives();
    g_World.ResetActors();
    SetScreen(ScreenPlay);
}

// The arrow keys come from a small fixed generator, so that the player
// roams the maze the same way on every run.
int NextDirection(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 16) % 4);
}

void BM_PlayFrame(benchmark::State& state) {
    StartPlay();
    std::uint32_t seed = 1;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t mostInOneFrame = 0;
    for (auto _ : state) {
        if (frames % kSteerEveryFrames == 0) {
            g_Navigator.SteerActor(kPlayerIndex, NextDirection(seed));
        }
        const std::uint64_t before = AllocationCount();
        UpdateAndDrawGame();
        FlipScreen();
        const std::uint64_t made = AllocationCount() - before;
        allocations += made;
        mostInOneFrame = std::max(mostInOneFrame, made);
        ++frames;
        // A catch or a cleared level would leave play; the benchmark stays
        // in it, with the actors (and the dots) back at their start.
        if (g_ScreenState != ScreenPlay || g_World.IsLevelCleared()) {
            state.PauseTiming();
            if (g_World.IsLevelCleared()) {
                g_World.ResetLevel();
            }
            g_World.ResetActors();
            g_ScreenState = ScreenPlay;
            state.ResumeTiming();
        }
    }
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["most_allocations_in_a_frame"] = static_cast<double>(mostInOneFrame);
}
BENCHMARK(BM_PlayFrame);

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
BENCHMARK(BM_CheckCollisions);

}  // namespace
