#include "world/timer.h"

#include "platform/windows_api.h"

namespace {

// The clock's values are 32-bit counts that wrap; sums are formed in
// unsigned arithmetic, where wrapping is defined, and read back as signed.
int WrappingSum(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

Timer::Timer() : startTime(0) {}

void Timer::Start() {
    startTime = timeGetTime();
}

int Timer::Elapsed() {
    return static_cast<int>(static_cast<std::uint32_t>(timeGetTime() - startTime));
}

int Timer::IntervalPassed(int* mark, int interval) {
    const int now = Elapsed();
    if (now < WrappingSum(*mark, interval)) {
        return 0;
    }
    // The mark moves to now, not to mark + interval: a late caller is not
    // owed the events it missed.
    *mark = now;
    return 1;
}

int Timer::ElapsedWithin(int start, int duration) {
    const int now = Elapsed();
    if (now < WrappingSum(start, duration)) {
        return now;
    }
    return -1;
}
