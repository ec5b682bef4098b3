// Alt, F10 and the keys pressed with Alt are the system's: they reach the
// window as WM_SYSKEYDOWN, which the game leaves to the default handling.
// Through whole scripted sessions on the fixture level: a system key on a
// screen that moves on at any key, and on the menu with its own letters,
// leaves the screen as it was; the plain key after it still acts. Alt+F4
// alone of them closes the game, as the close button does.

#include <functional>

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "platform/headless/headless_control.h"
#include "session_fixture.h"
#include "shell/screens.h"
#include "shut_down_check.h"

namespace shell_testing {
namespace {

struct SystemKeyCase {
    const char* name;
    int keysBefore;         // spaces that lead to the screen (flip keysBefore + 1)
    int menuKey;            // 0, or a menu key that leads on from there first
    const char* picture;    // the screen the system key arrives on
    int systemKey;          // its code
    bool withAlt;           // pressed while Alt is held (all but F10)
    int plainKey;           // the key after it
    const char* next;       // where the plain key leads
};

void PrintTo(const SystemKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class SystemKey : public FixtureSession, public ::testing::WithParamInterface<SystemKeyCase> {};

constexpr std::uint32_t kSystemKeyAfter = 1000;  // after the screen is shown
constexpr std::uint32_t kPlainKeyAfter = 3000;

TEST_P(SystemKey, LeavesTheScreenAsItWas) {
    const SystemKeyCase& c = GetParam();
    ScheduleSpaces(c.keysBefore);
    int screen = c.keysBefore + 1;
    if (c.menuKey != 0) {
        headless::ScheduleKey(c.menuKey, headless::Moment::BeforeFlip(screen + 1));
        ++screen;
    }
    std::uint32_t plainKeyAt = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (frame.number == screen) {
            const headless::Moment when = AtMs(record.time + kSystemKeyAfter);
            if (c.withAlt) {
                headless::ScheduleAltKey(c.systemKey, when);
            } else {
                headless::Schedule(backend::EventKind::SystemKey, when, c.systemKey);
            }
            plainKeyAt = record.time + kPlainKeyAfter;
            headless::ScheduleKey(c.plainKey, AtMs(plainKeyAt));
        }
    });
    recorder->Keep(screen);
    recorder->Keep(screen + 1);
    LimitRun(screen + 1, 30000);
    EXPECT_EQ(Run(), 0);

    ASSERT_GE(FlipCount(), screen + 1) << "the program ended on the system key";
    EXPECT_TRUE(Shows(screen, c.picture));
    EXPECT_TRUE(Shows(screen + 1, c.next));
    EXPECT_GE(At(screen + 1).time, plainKeyAt) << "the screen moved on before the plain key";
}

// The logo's own timeout (7 s) and the title's lie beyond the plain key.
INSTANTIATE_TEST_SUITE_P(
    Screens, SystemKey,
    ::testing::Values(
        SystemKeyCase{"alt_on_the_logo", 0, 0, "logo.bmp", VK_MENU, true, VK_SPACE, "title.bmp"},
        SystemKeyCase{"alt_then_f4_alone_on_the_logo", 0, 0, "logo.bmp", VK_MENU, true, VK_F4,
                      "title.bmp"},
        SystemKeyCase{"f10_on_the_title", 1, 0, "title.bmp", VK_F10, false, VK_SPACE, "menu.bmp"},
        SystemKeyCase{"alt_tab_on_controls", 2, kKeyControls, "controls.bmp", VK_TAB, true,
                      VK_SPACE, "menu.bmp"},
        SystemKeyCase{"alt_f10_on_controls", 2, kKeyControls, "controls.bmp", VK_F10, true,
                      VK_F4, "menu.bmp"},
        SystemKeyCase{"alt_q_on_the_menu", 2, 0, "menu.bmp", kKeyQuit, true, kKeyAbout,
                      "about.bmp"},
        SystemKeyCase{"alt_n_on_the_menu", 2, 0, "menu.bmp", kKeyNewGame, true, kKeyAbout,
                      "about.bmp"}),
    [](const ::testing::TestParamInfo<SystemKeyCase>& info) {
        return std::string(info.param.name);
    });

struct AltF4Case {
    const char* name;
    std::function<void()> schedule;  // the keys that lead to the screen
    headless::Moment altF4;
    int flips;  // presented before the end
};

void PrintTo(const AltF4Case& c, std::ostream* out) {
    *out << c.name;
}

class AltF4 : public FixtureSession, public ::testing::WithParamInterface<AltF4Case> {};

// Alt+F4 ends the program as the close button does: at once on a picture
// screen, on the menu and in play, and after the get-ready and caught
// sequences when it comes during one; exit code 0 and the display given
// back in its order. The menu's about key, waiting right behind it, never
// acts (it would show its picture at once).
TEST_P(AltF4, EndsTheGameInOrder) {
    const AltF4Case& c = GetParam();
    c.schedule();
    headless::ScheduleAltKey(VK_F4, c.altF4);
    headless::ScheduleKey(kKeyAbout, c.altF4);
    LimitRun(1000);
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    EXPECT_EQ(Run(level), 0);
    EXPECT_EQ(FlipCount(), c.flips);
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::None) << "the run limit ended it instead";
    ExpectEverythingGivenBack(2);
    EXPECT_EQ(ReleaseOrder(), kWholeDisplayReleased);
}

INSTANTIATE_TEST_SUITE_P(
    Close, AltF4,
    ::testing::Values(
        AltF4Case{"on_the_logo", [] {}, AtMs(3000), 1},
        AltF4Case{"on_the_menu", ScheduleMenu, headless::Moment::BeforeFlip(4), 3},
        AltF4Case{"in_play", ScheduleNewGame, headless::Moment::BeforeFlip(40), 39},
        AltF4Case{"during_get_ready_after_it", ScheduleNewGame,
                  headless::Moment::BeforeFlip(kFirstGetReadyFlip + 3), kFirstPlayFlip},
        // Caught at the frame of flip 105; the sequence's four frames follow.
        AltF4Case{"during_caught_after_it",
                  [] {
                      ScheduleNewGame();
                      headless::ScheduleKey(VK_RIGHT, headless::Moment::BeforeFlip(17));
                  },
                  headless::Moment::BeforeFlip(107), 109}),
    [](const ::testing::TestParamInfo<AltF4Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell_testing
