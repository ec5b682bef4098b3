#pragma once

// The game started in the generated data folder as its own entry starts it,
// and play driven the same way on every run, for the benchmarks and the
// allocation test.

#include <cstdint>

// The window, the display, the level graphics, the maze and the world, in
// the order of the program's entry, then the clock. False when any step
// fails.
bool StartGame();

// A new game put straight into play, without the get-ready sequence, so
// that every run starts with every dot in place and every actor on its
// start node.
void StartPlay();

// Play steered by a small fixed generator, so that the player roams the
// maze the same way on every run.
class Steering {
public:
    // Called before each frame: now and then a new arrow key.
    void BeforeFrame();
    // Called after each frame: a catch or a cleared level would leave play;
    // play goes on instead, with the actors (and the dots) back at their
    // start. True when it had to.
    bool KeepPlaying();

private:
    std::uint32_t seed = 1;
    std::int64_t frames = 0;
};
