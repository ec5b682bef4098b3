// Every scripted session ends, whatever its run limit says: a minute after
// the script's last event when the game has shown nothing since, and when
// the game goes round without the clock or the frames moving, as it does
// while a lost screen cannot be restored. Either way the close button ends
// it, with the orderly shut-down.

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "session_fixture.h"
#include "shell/screens.h"
#include "shut_down_check.h"

namespace shell_testing {
namespace {

struct QuietCase {
    const char* name;
    std::uint32_t limitMs;     // from the start; 0: no limit in time
    int limitFlips;            // 0: no limit in frames
    std::uint32_t aboutKeyAt;  // 0, or the menu's about key long after the menu
    int flips;                 // presented before the end
    const char* lastPicture;
    std::uint32_t wakesEvery;  // the last screen's sleep
};

void PrintTo(const QuietCase& c, std::ostream* out) {
    *out << c.name;
}

class QuietRun : public FixtureSession, public ::testing::WithParamInterface<QuietCase> {};

// Left on a picture screen with the script run out, the game ends a minute
// after it last showed something, at the screen's first wake from then on.
TEST_P(QuietRun, EndsAMinuteAfterTheLastPicture) {
    const QuietCase& c = GetParam();
    ScheduleMenu();
    if (c.aboutKeyAt != 0) {
        headless::ScheduleKey(kKeyAbout, AtMs(c.aboutKeyAt));
    }
    headless::SetRunLimit(c.limitMs != 0 ? headless::kClockStart + c.limitMs : 0, c.limitFlips);
    recorder->Keep(c.flips);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(FlipCount(), c.flips);
    EXPECT_TRUE(Shows(c.flips, c.lastPicture));
    EXPECT_GE(At(c.flips).time, c.aboutKeyAt);
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::Quiet);
    const std::uint32_t quietFor = headless::Now() - headless::kClockStart - At(c.flips).time;
    EXPECT_GE(quietFor, headless::kQuietMilliseconds);
    EXPECT_LE(quietFor, headless::kQuietMilliseconds + c.wakesEvery);
    ExpectEverythingGivenBack(2);
    EXPECT_EQ(ReleaseOrder(), kWholeDisplayReleased);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, QuietRun,
    ::testing::Values(
        QuietCase{"no_limit", 0, 0, 0, 3, "menu.bmp", 100},
        QuietCase{"a_limit_in_frames_only", 0, 500, 0, 3, "menu.bmp", 100},
        QuietCase{"a_limit_far_ahead", 600000, 0, 0, 3, "menu.bmp", 100},
        // The quiet minute counts from the key, which still acts.
        QuietCase{"a_key_after_a_quiet_minute_and_a_half", 0, 0, 90000, 4, "about.bmp", 1000}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

class PausedForEver : public FixtureSession {};

// Paused in play with the script run out, the game flips every frame and
// every frame is the same picture: the run ends a minute after the pause,
// without any limit.
TEST_F(PausedForEver, ThePictureUnchangedForAMinuteEndsTheRun) {
    constexpr int kPausedFlip = kFirstPlayFlip + 2;
    ScheduleNewGame();
    headless::ScheduleKey(kKeyPause, headless::Moment::BeforeFlip(kPausedFlip));
    headless::SetRunLimit(0, 0);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::Unchanging);
    ASSERT_GT(FlipCount(), kPausedFlip);
    EXPECT_TRUE(At(kPausedFlip).paused);
    EXPECT_EQ(At(FlipCount()).screen, ScreenPlay);
    EXPECT_TRUE(At(FlipCount()).paused);
    const std::uint32_t pausedFor = At(FlipCount()).time - At(kPausedFlip - 1).time;
    EXPECT_GE(pausedFor, headless::kQuietMilliseconds);
    EXPECT_LE(pausedFor, headless::kQuietMilliseconds + 2 * 17);
    ExpectEverythingGivenBack(2);
    EXPECT_EQ(ReleaseOrder(), kWholeDisplayReleased);
}

// Play that goes on changes its picture, and is not cut short: with the
// player running into a chaser after every get-ready, the game is lost
// and the lose screen's quiet minute ends it.
TEST_F(PausedForEver, PlayThatChangesRunsOnUntilTheGameEnds) {
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    ScheduleNewGame();
    recorder->OnEachFlip(RunRightWhenStill);
    headless::SetRunLimit(0, 0);
    EXPECT_EQ(Run(level), 0);
    EXPECT_EQ(At(FlipCount()).screen, ScreenLose);
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::Quiet);
}

class StandingStill : public FixtureSession {};

// The screen lost in play, and its restore failing every time: each pass
// retries it, the flip fails before its wait, and the virtual clock stands
// still. The run still ends, without the clock having moved, in order.
TEST_F(StandingStill, ARestoreThatKeepsFailingInPlayStillEnds) {
    ScheduleNewGame();
    headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::BeforeFlip(30));
    headless::SetRunLimit(0, 0);
    platform::ActiveFaults().failRestoreOfSurfaceNumber = 1;  // the primary surface
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(FlipCount(), 29);
    EXPECT_EQ(At(29).screen, ScreenPlay);
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::StandingStill);
    // Flip 29's own wait for the display is the last time that passed.
    EXPECT_LE(headless::Now() - headless::kClockStart - At(29).time, 17u);
    ExpectEverythingGivenBack(2);
    EXPECT_EQ(ReleaseOrder(), kWholeDisplayReleased);
}

}  // namespace
}  // namespace shell_testing
