#include "platform/headless/headless_state.h"

namespace headless {

namespace {

// The display's refresh: 60 ticks a second, tick k at the first whole
// millisecond not before k / 60 s, so that 60 frames take exactly 1000 ms.
constexpr std::uint64_t kTicksPerSecond = 60;

std::uint64_t TickTime(std::uint64_t tick) {
    return (tick * 1000 + kTicksPerSecond - 1) / kTicksPerSecond;
}

}  // namespace

std::uint32_t Now() { return TheState().now; }

void SetNow(std::uint32_t milliseconds) { TheState().now = milliseconds; }

}  // namespace headless

namespace backend {

std::uint32_t Milliseconds() { return headless::TheState().now; }

void SleepMilliseconds(std::uint32_t milliseconds) { headless::Advance(milliseconds); }

std::time_t CalendarSeconds() {
    return static_cast<std::time_t>(headless::kCalendarStart +
                                    static_cast<std::int64_t>(headless::TheState().elapsed / 1000));
}

void WaitForNextFrame() {
    const std::uint64_t elapsed = headless::TheState().elapsed;
    const std::uint64_t nextTick = elapsed * headless::kTicksPerSecond / 1000 + 1;
    headless::Advance(static_cast<std::uint32_t>(headless::TickTime(nextTick) - elapsed));
}

}  // namespace backend
