// The screens and their timing, through whole scripted sessions on the
// fixture level: the picture screens' timeouts and keys, the get-ready and
// caught sequences, and the way out of play.

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "session_fixture.h"
#include "shell/screens.h"
#include "world/game_world.h"

namespace shell_testing {
namespace {

using headless::Moment;

class ScreenFlow : public FixtureSession {};

// The wait for the display after a flip: at most one 60 Hz tick.
constexpr std::uint32_t kFrameWait = 17;

struct TimeoutCase {
    const char* name;
    int keysBefore;        // keys that lead to the screen under test
    const char* picture;   // the screen's own picture
    const char* next;      // the one it moves on to
    std::uint32_t timeout;
};

void PrintTo(const TimeoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureTimeout : public FixtureSession, public ::testing::WithParamInterface<TimeoutCase> {};

// Tested every 250 ms: the screen moves on at the first pass that finds
// the timeout passed since it was entered.
TEST_P(PictureTimeout, MovesOnAtTheFirstPassAfterItsTimeout) {
    const TimeoutCase& c = GetParam();
    const int shown = c.keysBefore + 1;
    ScheduleSpaces(c.keysBefore);
    recorder->Keep(shown);
    recorder->Keep(shown + 1);
    LimitRun(shown + 1);
    EXPECT_EQ(Run(), 0);

    ASSERT_GE(FlipCount(), shown + 1);
    EXPECT_TRUE(Shows(shown, c.picture));
    EXPECT_TRUE(Shows(shown + 1, c.next));
    const std::uint32_t after = At(shown + 1).time - At(shown).time;
    EXPECT_GE(after, c.timeout);
    EXPECT_LT(after, c.timeout + 250 + kFrameWait);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PictureTimeout,
    ::testing::Values(TimeoutCase{"logo", 0, "logo.bmp", "title.bmp", kLogoTimeoutMs},
                      TimeoutCase{"title", 1, "title.bmp", "menu.bmp", kTitleTimeoutMs}),
    [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    int key;
    const char* picture;  // what the key leads to
    std::uint32_t delay;  // the longest time from the key's arrival to the picture
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureKey : public FixtureSession, public ::testing::WithParamInterface<KeyCase> {};

// Logo and title take any key, Shift too, and act at the next pass, after
// its sleep; on the menu, about and controls act at once, and their own
// pictures go back to the menu at the pass after a key.
TEST_P(PictureKey, ActsWhenTheScreenSays) {
    const KeyCase& c = GetParam();
    // The key under test comes a second after its screen: the menu's own
    // keys on the menu, the others on the logo.
    int screen = 0;
    if (c.key == kKeyAbout || c.key == kKeyControls) {
        ScheduleMenu();
        screen = 3;
    } else {
        screen = 1;
    }
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (frame.number == screen) {
            headless::ScheduleKey(c.key, AtMs(record.time + 1000));
        }
    });
    for (int flip = 1; flip <= screen + 2; ++flip) {
        recorder->Keep(flip);
    }
    LimitRun(0, 30000);
    EXPECT_EQ(Run(), 0);

    ASSERT_GE(FlipCount(), screen + 1);
    EXPECT_TRUE(Shows(screen + 1, c.picture));
    const std::uint32_t after = At(screen + 1).time - (At(screen).time + 1000);
    EXPECT_LE(after, c.delay);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PictureKey,
    ::testing::Values(KeyCase{"logo_any_key", 'X', "title.bmp", 250 + 250 + kFrameWait},
                      KeyCase{"logo_shift", VK_SHIFT, "title.bmp", 250 + 250 + kFrameWait},
                      KeyCase{"menu_about_at_once", kKeyAbout, "about.bmp", 100},
                      KeyCase{"menu_controls_at_once", kKeyControls, "controls.bmp", 100}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenFlow, AboutGoesBackToTheMenuAfterItsSecond) {
    ScheduleMenu();
    headless::ScheduleKey(kKeyAbout, Moment::BeforeFlip(4));
    headless::ScheduleKey(VK_ESCAPE, Moment::BeforeFlip(5));
    recorder->Keep(4);
    recorder->Keep(5);
    LimitRun(5);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 5);
    EXPECT_TRUE(Shows(4, "about.bmp"));
    EXPECT_TRUE(Shows(5, "menu.bmp"));
    EXPECT_GE(At(5).time - At(4).time, 1000u);
    EXPECT_LE(At(5).time - At(4).time, 2000u + kFrameWait);
}

// Banner 0 for a second, banner 1 for a second, then banner 2 blinking in
// ten frames of 150 ms, over the frozen maze in the menu's colours; play
// begins thawed, in the level's colours.
TEST_F(ScreenFlow, GetReadyShowsItsBannersThenPlayBegins) {
    ScheduleNewGame();
    for (int flip = kFirstGetReadyFlip; flip <= kFirstPlayFlip; ++flip) {
        recorder->Keep(flip);
    }
    LimitRun(kFirstPlayFlip + 1);
    LevelFixture level;
    EXPECT_EQ(Run(level), 0);
    ASSERT_GT(FlipCount(), kFirstPlayFlip);

    const Place b = level.banner;
    for (int i = 0; i < 12; ++i) {
        const int flip = kFirstGetReadyFlip + i;
        SCOPED_TRACE(flip);
        const bool blinkOn = i >= 2 && (i - 2) % 2 == 0;
        const Picture frame = FrameAt(flip);
        EXPECT_EQ(At(flip).screen, ScreenGetReady);
        EXPECT_TRUE(At(flip).paused);
        EXPECT_EQ(ShowsBanner(frame, 0, b.x, b.y), i == 0);
        EXPECT_EQ(ShowsBanner(frame, 1, b.x, b.y), i == 1);
        EXPECT_EQ(ShowsBanner(frame, 2, b.x, b.y), blinkOn);
        EXPECT_TRUE(SameColours(frame.palette, FixtureScreenPicture("menu.bmp").palette));
        const std::uint32_t pause = i < 2 ? 1000 : 150;
        const std::uint32_t gap = At(flip + 1).time - At(flip).time;
        EXPECT_GE(gap, pause);
        EXPECT_LE(gap, pause + kFrameWait);
    }
    const Picture play = FrameAt(kFirstPlayFlip);
    EXPECT_EQ(At(kFirstPlayFlip).screen, ScreenPlay);
    EXPECT_FALSE(At(kFirstPlayFlip).paused);
    EXPECT_FALSE(ShowsBanner(play, 2, b.x, b.y));
    EXPECT_TRUE(SameColours(play.palette, FixtureBackground().palette));
    EXPECT_TRUE(ShowsCell(play, CellPlayer, level.player.x, level.player.y));
}

// The player runs right into chaser 1 three times: each catch takes a life
// and plays the caught look's four frames with the chasers hidden, then a
// new get-ready; the third ends the game.
TEST_F(ScreenFlow, CatchesTakeLivesUntilTheGameIsLost) {
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    ScheduleNewGame();
    std::vector<int> caughtFlips;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        RunRightWhenStill(frame, record);
        // The sequence's frames, not the play frame that made the catch.
        if (record.screen == ScreenCaught && record.paused) {
            caughtFlips.push_back(frame.number);
            recorder->Keep(frame.number);
        }
        if (record.screen == ScreenLose) {
            recorder->Keep(frame.number);
            headless::Schedule(backend::EventKind::Close, Moment::BeforeFlip(frame.number + 1));
        }
    });
    LimitRun(2000);
    EXPECT_EQ(Run(level), 0);

    ASSERT_EQ(caughtFlips.size(), 12u);
    for (std::size_t i = 0; i < caughtFlips.size(); ++i) {
        const int flip = caughtFlips[i];
        SCOPED_TRACE(flip);
        EXPECT_EQ(At(flip).lives, kNewGameLives - 1 - static_cast<int>(i / 4));
        const Picture frame = FrameAt(flip);
        EXPECT_TRUE(ShowsCell(frame, CellCaught0 + static_cast<int>(i % 4), At(flip).playerX,
                              At(flip).playerY));
        EXPECT_FALSE(ShowsCell(frame, CellChaser1 + 1, level.chasers[1].x, level.chasers[1].y));
        if (i % 4 == 3 && i < 11) {
            EXPECT_EQ(At(flip + 1).screen, ScreenGetReady);
        }
    }
    // Each of the sequence's frames is followed by 300 ms of sleep, and the
    // last by another 300 ms: the next flip waits for the first tick of the
    // display after that, at most one 60th of a second later. The play frame
    // that made the catch leads into the sequence without a pause.
    for (std::size_t i = 0; i < caughtFlips.size(); ++i) {
        const int flip = caughtFlips[i];
        SCOPED_TRACE(flip);
        ASSERT_GT(FlipCount(), flip);
        const std::uint32_t sleeps = i % 4 == 3 ? 600 : 300;
        const std::uint32_t gap = At(flip + 1).time - At(flip).time;
        EXPECT_GT(gap, sleeps);
        EXPECT_LE(gap, sleeps + 17);
        if (i % 4 == 0) {
            EXPECT_LE(At(flip).time - At(flip - 1).time, 17u);
        }
    }
    ASSERT_GT(FlipCount(), caughtFlips.back());
    EXPECT_EQ(At(caughtFlips.back() + 1).screen, ScreenLose);
    EXPECT_TRUE(Shows(caughtFlips.back() + 1, "lose.bmp"));
}

// The catch that ends the game leaves chaser 1, frozen like the player,
// within reach of it. Before any win, R from the menu goes straight back
// into that frozen game, and the frame that play opens with catches the
// player again: the caught sequence runs over a game already lost, takes
// no life, and ends on the lose screen once more.
TEST_F(ScreenFlow, CaughtWhenTheGameIsAlreadyLostTakesNoLife) {
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    ScheduleNewGame();
    int lostFlip = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        RunRightWhenStill(frame, record);
        if (record.screen != ScreenLose) {
            return;
        }
        if (lostFlip == 0) {
            lostFlip = frame.number;
            headless::ScheduleKey(VK_SPACE, Moment::BeforeFlip(lostFlip + 1));   // to the menu
            headless::ScheduleKey(kKeyResume, Moment::BeforeFlip(lostFlip + 2));
            for (int flip = lostFlip + 3; flip <= lostFlip + 7; ++flip) {
                recorder->Keep(flip);
            }
        } else {
            headless::Schedule(backend::EventKind::Close, Moment::BeforeFlip(frame.number + 1));
        }
    });
    LimitRun(2000);
    EXPECT_EQ(Run(level), 0);

    ASSERT_NE(lostFlip, 0);
    ASSERT_GE(FlipCount(), lostFlip + 7);
    EXPECT_EQ(At(lostFlip).lives, -2);
    EXPECT_EQ(At(lostFlip + 1).screen, ScreenMenu);
    // Play's opening frame: nothing moved, and the catch is made in it.
    const int opening = lostFlip + 2;
    EXPECT_EQ(At(opening).screen, ScreenCaught);
    EXPECT_TRUE(At(opening).paused);
    EXPECT_EQ(At(opening).playerX, At(lostFlip).playerX);
    EXPECT_EQ(At(opening).playerY, At(lostFlip).playerY);
    for (int i = 0; i < 4; ++i) {
        const int flip = opening + 1 + i;
        SCOPED_TRACE(flip);
        EXPECT_EQ(At(flip).screen, ScreenCaught);
        EXPECT_EQ(At(flip).lives, -2);
        const Picture frame = FrameAt(flip);
        EXPECT_TRUE(ShowsCell(frame, CellCaught0 + i, At(flip).playerX, At(flip).playerY));
        for (const Place& icon : level.lifeIcons) {
            EXPECT_FALSE(ShowsCell(frame, CellLifeIcon, icon.x, icon.y));
        }
    }
    EXPECT_EQ(At(opening + 5).screen, ScreenLose);
    EXPECT_TRUE(Shows(opening + 5, "lose.bmp"));
    EXPECT_EQ(g_World.GetLives(), -2);
}

}  // namespace
}  // namespace shell_testing
