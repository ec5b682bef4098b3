#include "platform/sdl/sdl_frame_clock.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using sdl_backend::FrameClock;
using Clock = FrameClock::Clock;

TEST(SdlFrameClockTest, FramesNeverComeFasterThanSixtyASecond) {
    FrameClock clock;
    clock.WaitForNextTick();
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 12; ++frame) {
        clock.WaitForNextTick();
    }
    EXPECT_GE(Clock::now() - start, 12 * FrameClock::kTick);
}

TEST(SdlFrameClockTest, TheFirstFrameDoesNotWait) {
    FrameClock clock;
    const Clock::time_point start = Clock::now();
    clock.WaitForNextTick();
    EXPECT_LT(Clock::now() - start, FrameClock::kTick / 2);
}

TEST(SdlFrameClockTest, WorkWithinATickDoesNotSlowTheFramesDown) {
    // A frame that takes part of a tick to draw is still shown on the next
    // tick: the wait makes up the rest, and ten frames take ten ticks, not
    // ten ticks and ten drawings (fifteen ticks).
    FrameClock clock;
    clock.WaitForNextTick();
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        std::this_thread::sleep_for(FrameClock::kTick / 2);
        clock.WaitForNextTick();
    }
    const Clock::duration taken = Clock::now() - start;
    EXPECT_GE(taken, 10 * FrameClock::kTick);
    EXPECT_LT(taken, 14 * FrameClock::kTick);
}

TEST(SdlFrameClockTest, ALateFrameIsNotFollowedByAHurriedOne) {
    // A frame that comes two ticks late is counted from when it came: the
    // next one waits a whole tick instead of following at once.
    FrameClock clock;
    clock.WaitForNextTick();
    std::this_thread::sleep_for(3 * FrameClock::kTick);
    clock.WaitForNextTick();
    const Clock::time_point late = Clock::now();
    clock.WaitForNextTick();
    EXPECT_GE(Clock::now() - late, FrameClock::kTick - std::chrono::milliseconds(1));
}

}  // namespace
