// What the screen shows after the display was taken away on a picture
// screen. The primary surface is the screen itself: the recovery draws the
// level picture straight into it, and that is what shows until a picture is
// flipped again. These tests look at the screen, not at the surfaces.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "session_fixture.h"
#include "shell/screens.h"

namespace shell_testing {
namespace {

using headless::Moment;

struct PictureScreenCase {
    const char* name;
    int screen;
    // The picture the screen shows of its own; null for the screens whose
    // picture the recovery does not draw again (controls, about).
    const char* ownPicture;
    const char* enteredWith;  // the picture it was entered with
};

void PrintTo(const PictureScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// The ways to each picture screen on the fixture level.
LevelFixture LevelFor(int screen) {
    LevelFixture level;
    if (screen == ScreenWin) {
        level.dots = {{316, 300}, {332, 300}};  // eaten by the player running right
    }
    if (screen == ScreenLose) {
        level.chasers[0] = {400, 300, 15};  // in the way of the player running right
    }
    return level;
}

void ScheduleWayTo(int screen) {
    switch (screen) {
        case ScreenLogo:
            break;
        case ScreenTitle:
            ScheduleSpaces(1);
            break;
        case ScreenMenu:
            ScheduleMenu();
            break;
        case ScreenControls:
        case ScreenAbout:
            ScheduleMenu();
            headless::ScheduleKey(screen == ScreenControls ? kKeyControls : kKeyAbout,
                                  Moment::BeforeFlip(4));
            break;
        default:  // win and lose: into a game, running right
            ScheduleNewGame();
            break;
    }
}

class PictureScreenLoss : public FixtureSession,
                          public ::testing::WithParamInterface<PictureScreenCase> {};

// The display is lost 300 ms after the screen was entered, during its first
// sleep. The screen is looked at two seconds after that loss; a key comes
// right after the look.
TEST_P(PictureScreenLoss, ShowsWhatTheDisplayWouldShow) {
    const PictureScreenCase& c = GetParam();
    ScheduleWayTo(c.screen);
    int entered = 0;
    std::uint32_t lossTime = 0;
    headless::Frame lookedAt;
    int flipsAtLook = 0;
    int showsAtLook = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        RunRightWhenStill(frame, record);
        if (entered != 0 || record.screen != c.screen) {
            return;
        }
        entered = frame.number;
        showsAtLook = headless::ShowCount();
        lossTime = record.time + 300;
        const std::uint32_t look = lossTime + 2000;
        headless::Schedule(backend::EventKind::SurfacesLost, AtMs(lossTime));
        headless::WatchScreen(headless::kClockStart + look, [&](const headless::Frame& screen) {
            lookedAt = screen;
            flipsAtLook = headless::FlipCount();
            showsAtLook = headless::ShowCount() - showsAtLook;
        });
        headless::ScheduleKey(VK_SPACE, AtMs(look + 1));
        recorder->Keep(frame.number);
        recorder->Keep(frame.number + 1);
        // The key moves every screen on but the menu, which the time ends.
        LimitRun(frame.number + 2, lossTime + 6000);
    });
    LimitRun(2000);
    EXPECT_EQ(Run(LevelFor(c.screen)), 0);

    ASSERT_NE(entered, 0);
    EXPECT_TRUE(Shows(entered, c.enteredWith));
    ASSERT_GT(lookedAt.width, 0) << "the screen was never looked at";
    // The recovery drew the level into the screen, then gave it the
    // level's colours: two showings without a flip.
    EXPECT_GE(showsAtLook, 2);
    ASSERT_GE(FlipCount(), entered + 1);
    if (c.ownPicture != nullptr) {
        // The picture came back at once, with a flip of its own.
        EXPECT_EQ(flipsAtLook, entered + 1);
        EXPECT_TRUE(ShowsPicture(lookedAt, FixtureScreenPicture(c.ownPicture)));
        EXPECT_TRUE(Shows(entered + 1, c.ownPicture));
    } else {
        // The level picture in the level's colours stays until the key,
        // which leads to the menu.
        EXPECT_EQ(flipsAtLook, entered);
        EXPECT_TRUE(ShowsPicture(lookedAt, FixtureBackground()));
        EXPECT_EQ(At(entered + 1).screen, ScreenMenu);
        EXPECT_TRUE(Shows(entered + 1, "menu.bmp"));
        EXPECT_GT(At(entered + 1).time, lossTime + 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PictureScreenLoss,
    ::testing::Values(PictureScreenCase{"logo", ScreenLogo, "logo.bmp", "logo.bmp"},
                      PictureScreenCase{"title", ScreenTitle, "title.bmp", "title.bmp"},
                      PictureScreenCase{"menu", ScreenMenu, "menu.bmp", "menu.bmp"},
                      PictureScreenCase{"win", ScreenWin, "win.bmp", "win.bmp"},
                      PictureScreenCase{"lose", ScreenLose, "lose.bmp", "lose.bmp"},
                      PictureScreenCase{"controls", ScreenControls, nullptr, "controls.bmp"},
                      PictureScreenCase{"about", ScreenAbout, nullptr, "about.bmp"}),
    [](const ::testing::TestParamInfo<PictureScreenCase>& info) {
        return std::string(info.param.name);
    });

class FlipFindsTheLoss : public FixtureSession {};

// The loss comes while the logo sleeps after its key, so that the flip of
// the title's picture is the first to hear of it. That flip repairs the
// surfaces with the level picture and nothing brings the title back: the
// level picture stays on the screen until the next key moves on.
TEST_F(FlipFindsTheLoss, LeavesTheLevelPictureShown) {
    ScheduleSpaces(1);
    headless::Schedule(backend::EventKind::SurfacesLost, AtMs(100));
    headless::Frame lookedAt;
    int screenAtLook = -1;
    headless::WatchScreen(headless::kClockStart + 2000, [&](const headless::Frame& screen) {
        lookedAt = screen;
        screenAtLook = g_ScreenState;
    });
    headless::ScheduleKey(VK_SPACE, AtMs(2001));
    recorder->Keep(1);
    recorder->Keep(2);
    LimitRun(2);
    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(FlipCount(), 2);
    EXPECT_TRUE(Shows(1, "logo.bmp"));
    EXPECT_EQ(screenAtLook, ScreenTitle);
    EXPECT_TRUE(ShowsPicture(lookedAt, FixtureBackground()));
    // The title's own flip was lost; the next picture is the menu's.
    EXPECT_EQ(At(2).screen, ScreenMenu);
    EXPECT_TRUE(Shows(2, "menu.bmp"));
}

}  // namespace
}  // namespace shell_testing
