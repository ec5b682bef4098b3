#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"

namespace {

TEST(Clock, StartsAtTheVirtualStartAndMovesOnlyWhenTold) {
    EXPECT_EQ(timeGetTime(), headless::kClockStart);
    EXPECT_EQ(timeGetTime(), headless::kClockStart);
    Sleep(250);
    EXPECT_EQ(timeGetTime(), headless::kClockStart + 250);
    Sleep(0);
    EXPECT_EQ(timeGetTime(), headless::kClockStart + 250);
}

TEST(Clock, MillisecondsWrapAtThirtyTwoBits) {
    headless::SetNow(0xFFFFFF00u);
    Sleep(0x180);
    // 0xFFFFFF00 plus 0x180 is 0x100000080, which wraps to 0x80; unsigned subtraction cast to
    // int32 still yields the 0x180 elapsed.
    EXPECT_EQ(timeGetTime(), 0x80u);
    EXPECT_EQ(static_cast<std::int32_t>(timeGetTime() - 0xFFFFFF00u), 0x180);
}

TEST(Clock, CalendarCountsWholeVirtualSecondsFromItsStart) {
    std::time_t stored = 0;
    EXPECT_EQ(CalendarTime(&stored), headless::kCalendarStart);
    EXPECT_EQ(stored, headless::kCalendarStart);
    Sleep(1999);
    EXPECT_EQ(CalendarTime(nullptr), headless::kCalendarStart + 1);
    Sleep(1);
    EXPECT_EQ(CalendarTime(nullptr), headless::kCalendarStart + 2);
    headless::SetNow(5);
    // SetNow changes only the millisecond reading; the calendar follows time passed through Sleep.
    EXPECT_EQ(CalendarTime(nullptr), headless::kCalendarStart + 2)
        << "setting the clock's reading is no time run";
}

}  // namespace
