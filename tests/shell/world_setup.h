#pragma once

// The program's start-up without its message loop, for tests that call the
// game frame and the screens directly: the window, the display, the level
// graphics, the maze and the world from the current folder, and the clock.
// The window is destroyed, with the shut-down, when the object goes.

namespace shell_testing {

class StartedGame {
public:
    StartedGame();
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    bool Ready() const { return ready; }

private:
    bool ready = false;
};

// The world's protected counters, for setting up the states that a game
// would take long to reach.
int& WorldScore();
int& WorldExtraLifeProgress();

}  // namespace shell_testing
