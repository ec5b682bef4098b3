/*
 * Tests Timer against the headless platform's virtual clock. Elapsed counts from Start.
 * IntervalPassed fires once the elapsed time reaches a mark plus an interval, then moves the mark
 * to now. ElapsedWithin returns the elapsed time until a window ends and -1 after that. The last
 * two tests set the raw clock near the 32-bit limits to show how the time and the sums wrap.
 */
#include "world/timer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/headless/headless_control.h"

namespace {

// The clock started at the virtual clock's start; At(t) puts it t ms later.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is reset before Start, so the timer starts from the clock's known start and
        // At(t) yields an elapsed time of exactly t.
        headless::Reset();
        timer.Start();
    }
    static void At(std::uint32_t elapsed) { headless::SetNow(headless::kClockStart + elapsed); }

    Timer timer;
};

TEST_F(TimerTest, ElapsedCountsFromStart) {
    EXPECT_EQ(timer.Elapsed(), 0);
    At(1234);
    EXPECT_EQ(timer.Elapsed(), 1234);
}

TEST_F(TimerTest, IntervalPassesAtExactlyMarkPlusInterval) {
    int mark = 0;
    At(6999);
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 0);
    EXPECT_EQ(mark, 0);
    At(7000);
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 1);
    EXPECT_EQ(mark, 7000);
}

TEST_F(TimerTest, LateCallMovesTheMarkToNow) {
    int mark = 0;
    At(7400);
    // The mark becomes 7400, the time of the call, not 7000, so the next firing waits until 14400.
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 1);
    EXPECT_EQ(mark, 7400);
    At(14000);
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 0);
    At(14399);
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 0);
    At(14400);
    EXPECT_EQ(timer.IntervalPassed(&mark, 7000), 1);
    EXPECT_EQ(mark, 14400);
}

TEST_F(TimerTest, ZeroIntervalPassesUnlessNowIsBeforeTheMark) {
    int mark = 0;
    At(5);
    EXPECT_EQ(timer.IntervalPassed(&mark, 0), 1);
    EXPECT_EQ(timer.IntervalPassed(&mark, 0), 1);
    EXPECT_EQ(mark, 5);
    mark = 10;
    // With the mark at 10 and now at 5, the elapsed time is below the mark plus zero, so nothing
    // fires and the mark is kept.
    EXPECT_EQ(timer.IntervalPassed(&mark, 0), 0);
    EXPECT_EQ(mark, 10);
}

TEST_F(TimerTest, WindowAnswersNowUntilItsEnd) {
    struct Case {
        std::uint32_t at;
        int expected;
    };
    const Case cases[] = {{0, 0}, {4000, 4000}, {9999, 9999}, {10000, -1}, {25000, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        At(c.at);
        // A start of 5000 plus a length of 5000 ends the window at 10000, so 9999 still answers
        // and 10000 gives -1.
        EXPECT_EQ(timer.ElapsedWithin(5000, 5000), c.expected);
    }
    // A window that starts later still answers now.
    At(300);
    EXPECT_EQ(timer.ElapsedWithin(1000, 10), 300);
}

TEST(TimerWrapTest, PlatformClockWrapsAt32Bits) {
    headless::Reset();
    Timer timer;
    headless::SetNow(0xFFFFFF00u);
    timer.Start();
    headless::SetNow(0x00000100u);
    // 0x100 ticks up to the wrap plus 0x100 after it give 0x200.
    EXPECT_EQ(timer.Elapsed(), 0x200);
    int mark = 0;
    EXPECT_EQ(timer.IntervalPassed(&mark, 0x200), 1);
    EXPECT_EQ(mark, 0x200);
}

// Past 2^31 ms the elapsed time reads negative, and marks and windows near
// the top of the range wrap along with it.
TEST(TimerWrapTest, SumsWrapWithTheElapsedTime) {
    headless::Reset();
    Timer timer;
    headless::SetNow(0);
    timer.Start();
    headless::SetNow(0x80000010u);
    // 0x80000010 ticks, read as a signed 32-bit elapsed time, are INT_MIN + 16.
    EXPECT_EQ(timer.Elapsed(), INT_MIN + 16);

    int mark = INT_MAX - 50;  // mark + 100 wraps to INT_MIN + 49
    EXPECT_EQ(timer.IntervalPassed(&mark, 100), 0);
    EXPECT_EQ(mark, INT_MAX - 50);
    headless::SetNow(0x80000031u);
    EXPECT_EQ(timer.IntervalPassed(&mark, 100), 1);
    EXPECT_EQ(mark, INT_MIN + 49);

    // The window's end, INT_MAX - 50 + 100, wraps to INT_MIN + 49, which equals the elapsed time,
    // so the window has ended; one more unit of length keeps it open.
    EXPECT_EQ(timer.ElapsedWithin(INT_MAX - 50, 100), -1);
    EXPECT_EQ(timer.ElapsedWithin(INT_MAX - 50, 101), INT_MIN + 49);
}

}  // namespace
