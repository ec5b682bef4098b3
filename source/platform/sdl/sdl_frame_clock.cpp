#include "platform/sdl/sdl_frame_clock.h"

#include <thread>

namespace sdl_backend {

void FrameClock::WaitForNextTick() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point next = previous + kTick;
    if (started && now < next) {
        // A sleep, not a spin: the machine stays idle between frames. The
        // tick itself, not the moment the sleep ends, is the frame's time,
        // so that the sleeps' small overshoots do not add up.
        std::this_thread::sleep_until(next);
        previous = next;
    } else {
        previous = now;
    }
    started = true;
}

}  // namespace sdl_backend
