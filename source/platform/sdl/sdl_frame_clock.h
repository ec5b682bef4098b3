#pragma once

// The 60 Hz clock that paces the flip where the display gives no vertical
// sync of its own (a virtual X server, SDL's dummy driver) and caps it where
// it does (a 144 Hz monitor would otherwise run the game faster). Play has
// no other clock than the flip, so a frame must never come sooner than one
// tick after the one before it.

#include <chrono>

namespace sdl_backend {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration kTick = std::chrono::nanoseconds(16'666'667);

    // Sleeps until one tick after the previous frame and makes that moment
    // the current frame's. The first call returns at once. A frame that
    // comes after its tick is counted from when it came: the frames after
    // it do not hurry to catch up.
    void WaitForNextTick();

private:
    Clock::time_point previous{};
    bool started = false;
};

}  // namespace sdl_backend
