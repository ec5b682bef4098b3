// The replay tool's script lines: what each one schedules, and the lines
// it refuses with the number of the line.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "case_name.h"
#include "replay_script.h"

namespace shell_testing {
namespace {

using backend::EventKind;

struct GoodLine {
    const char* line;
    EventKind kind;
    int key;
    bool beforeFlip;
    std::uint64_t value;
    bool altHeld = false;
};

void PrintTo(const GoodLine& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ScriptEvents : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptEvents, ScheduleOneEvent) {
    const GoodLine& c = GetParam();
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScriptLine(c.line, script, error)) << error;
    ASSERT_EQ(script.events.size(), 1u);
    const replay::ScriptEvent& event = script.events[0];
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.virtualKey, c.key);
    EXPECT_EQ(event.when.beforeFlip, c.beforeFlip);
    EXPECT_EQ(event.when.value, c.value);
    EXPECT_EQ(event.altHeld, c.altHeld);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ScriptEvents,
    ::testing::Values(GoodLine{"at 7500 key 0x4E", EventKind::Key, 0x4E, false, 7500},
                      GoodLine{"flip 420 key 37", EventKind::Key, 37, true, 420},
                      GoodLine{"  FLIP 3 KEY n  # the menu's new game", EventKind::Key, 'N', true, 3},
                      GoodLine{"flip 9 key esc", EventKind::Key, 0x1B, true, 9},
                      GoodLine{"flip 9 key Left", EventKind::Key, 0x25, true, 9},
                      GoodLine{"at 0 focus-lost", EventKind::FocusLost, 0, false, 0},
                      GoodLine{"at 9000 focus-gained", EventKind::FocusGained, 0, false, 9000},
                      GoodLine{"flip 1 surfaces-lost", EventKind::SurfacesLost, 0, true, 1},
                      GoodLine{"at 20000 close", EventKind::Close, 0, false, 20000},
                      GoodLine{"flip 5 key f4", EventKind::Key, VK_F4, true, 5},
                      GoodLine{"flip 5 key F12", EventKind::Key, VK_F12, true, 5},
                      GoodLine{"flip 5 key alt+f4", EventKind::SystemKey, VK_F4, true, 5, true},
                      GoodLine{"at 10 key ALT+Tab", EventKind::SystemKey, VK_TAB, false, 10, true},
                      GoodLine{"at 10 key alt+q", EventKind::SystemKey, 'Q', false, 10, true},
                      GoodLine{"at 10 key alt", EventKind::SystemKey, VK_MENU, false, 10, true},
                      // F10 and Alt are the system's keys however a script
                      // names them; F10 comes without Alt's flag.
                      GoodLine{"flip 2 key f10", EventKind::SystemKey, VK_F10, true, 2},
                      GoodLine{"flip 2 key 0x79", EventKind::SystemKey, VK_F10, true, 2},
                      GoodLine{"flip 2 key 121", EventKind::SystemKey, VK_F10, true, 2},
                      GoodLine{"flip 2 key 0x12", EventKind::SystemKey, VK_MENU, true, 2, true},
                      GoodLine{"flip 2 key alt+0x79", EventKind::SystemKey, VK_F10, true, 2, true},
                      GoodLine{"flip 2 key 0x78", EventKind::Key, 0x78, true, 2},
                      GoodLine{"flip 2 key 0x7A", EventKind::Key, 0x7A, true, 2},
                      GoodLine{"flip 2 key 0x11", EventKind::Key, VK_CONTROL, true, 2},
                      GoodLine{"flip 2 key 0xA4", EventKind::Key, 0xA4, true, 2},
                      GoodLine{"flip 2 key 255", EventKind::Key, 255, true, 2},
                      GoodLine{"at 2147483647 close", EventKind::Close, 0, false, 2147483647}),
    [](const ::testing::TestParamInfo<GoodLine>& info) {
        return testing_support::CaseName(info.param.line);
    });

TEST(ReplayScript, ReadsShotsLimitsAndComments) {
    std::istringstream in(
        "# a session\n\nflip 600 shot\nlimit 60000 900\nat 100 key 0x20\nAT 4500 screen\n");
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScript(in, script, error)) << error;
    EXPECT_EQ(script.shotFlips, std::vector<int>{600});
    EXPECT_TRUE(script.hasLimit);
    EXPECT_EQ(script.limitMilliseconds, 60000u);
    EXPECT_EQ(script.limitFlips, 900);
    EXPECT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.screenTimes, std::vector<std::uint32_t>{4500});
}

// The latest time a script may name plays as written (the clock reads a
// moment as ahead of it up to 2^31 - 1 ms); one past it is refused with
// the bound, wherever a time stands.
TEST(ReplayScript, TakesTimesUpToTheBoundAndRefusesLaterOnesWithIt) {
    for (const char* line : {"at 2147483647 key space", "at 0x7FFFFFFF screen",
                             "limit 2147483647 0"}) {
        replay::Script script;
        std::string error;
        EXPECT_TRUE(replay::ParseScriptLine(line, script, error)) << line << ": " << error;
    }
    const struct {
        const char* line;
        const char* time;
    } refused[] = {
        {"at 2147483648 key space", "2147483648"},
        {"at 0x80000000 screen", "0x80000000"},
        {"limit 2147483648 0", "2147483648"},
        {"limit 3000000000 100", "3000000000"},
        {"at 4294967295 close", "4294967295"},
        {"at 99999999999999999999999 close", "99999999999999999999999"},
    };
    for (const auto& c : refused) {
        std::istringstream in(std::string("at 10 close\n") + c.line + "\n");
        replay::Script script;
        std::string error;
        EXPECT_FALSE(replay::ParseScript(in, script, error)) << c.line;
        EXPECT_EQ(error, std::string("line 2: a time is at most 2147483647 ms, not ") + c.time);
    }
}

class BadLine : public ::testing::TestWithParam<const char*> {};

// A bad line stops the reading, named by its number, whatever comes after.
TEST_P(BadLine, IsRefusedByItsNumber) {
    std::istringstream in(std::string("# fine\nat 10 close\n") + GetParam() + "\nat 20 close\n");
    replay::Script script;
    std::string error;
    EXPECT_FALSE(replay::ParseScript(in, script, error));
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Replay, BadLine,
    ::testing::Values("sometime 10 close", "at close", "at -5 close", "at 10x close",
                      "at 99999999999 close", "flip 0 key 0x20", "flip 5 key", "flip 5 key 0",
                      "flip 5 key 256", "flip 5 key 0x", "flip 5 key 7 8", "flip 5 key blue",
                      "flip 5 key f0", "flip 5 key f13", "flip 5 key f0x4", "flip 5 key alt+",
                      "flip 5 key alt+alt", "flip 5 key alt+blue", "flip 5 key shift+f4",
                      "flip 5 explode", "at 500 shot", "flip 5 shot now", "flip 5 close now",
                      "flip 5 screen", "at 500 screen now",
                      "limit 100", "limit a b"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return testing_support::CaseName(info.param);
    });

}  // namespace
}  // namespace shell_testing
