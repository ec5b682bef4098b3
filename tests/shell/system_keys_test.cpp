// Alt, F10 and the keys pressed with Alt are the system's: they reach the
// window as WM_SYSKEYDOWN, which the game leaves to the default handling.
// Through whole scripted sessions on the fixture level: a system key on a
// screen that moves on at any key, and on the menu with its own letters,
// leaves the screen as it was; the plain key after it still acts.

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "session_fixture.h"
#include "shell/screens.h"

namespace shell_testing {
namespace {

struct SystemKeyCase {
    const char* name;
    int keysBefore;         // spaces that lead to the screen (flip keysBefore + 1)
    int menuKey;            // 0, or a menu key that leads on from there first
    const char* picture;    // the screen the system key arrives on
    int systemKey;          // its code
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
            headless::Schedule(backend::EventKind::SystemKey, AtMs(record.time + kSystemKeyAfter),
                               c.systemKey);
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
        SystemKeyCase{"alt_on_the_logo", 0, 0, "logo.bmp", VK_MENU, VK_SPACE, "title.bmp"},
        SystemKeyCase{"f10_on_the_title", 1, 0, "title.bmp", VK_F10, VK_SPACE, "menu.bmp"},
        SystemKeyCase{"alt_tab_on_controls", 2, kKeyControls, "controls.bmp", VK_TAB, VK_SPACE,
                      "menu.bmp"},
        SystemKeyCase{"alt_q_on_the_menu", 2, 0, "menu.bmp", kKeyQuit, kKeyAbout, "about.bmp"},
        SystemKeyCase{"alt_n_on_the_menu", 2, 0, "menu.bmp", kKeyNewGame, kKeyAbout,
                      "about.bmp"}),
    [](const ::testing::TestParamInfo<SystemKeyCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace shell_testing
