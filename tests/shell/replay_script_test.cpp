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

// One accepted script line and the single event it must schedule. Whether value holds milliseconds
// or a flip number is told by beforeFlip.
struct GoodLine {
    const char* line;
    EventKind kind;
    // Expected virtual-key code; 0 for events that carry no key.
    int key;
    // True for flip lines, false for at lines.
    bool beforeFlip;
    // The number after at or flip, as written.
    std::uint64_t value;
    // Set only for the alt forms: alt+<key>, alt alone, and code 0x12. F10 on its own is a system
    // key without it.
    bool altHeld = false;
};

// gtest prints a failing case's parameter with this, so the report shows the script line in quotes
// instead of the struct's bytes.
void PrintTo(const GoodLine& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ScriptEvents : public ::testing::TestWithParam<GoodLine> {};

// Each line is parsed alone with ParseScriptLine, so no earlier line and no line number take part.
TEST_P(ScriptEvents, ScheduleOneEvent) {
    const GoodLine& c = GetParam();
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScriptLine(c.line, script, error)) << error;
    // A key line adds exactly one event. alt+<key> becomes one system-key event carrying the Alt
    // flag, not a separate Alt press.
    ASSERT_EQ(script.events.size(), 1u);
    const replay::ScriptEvent& event = script.events[0];
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.virtualKey, c.key);
    EXPECT_EQ(event.when.beforeFlip, c.beforeFlip);
    EXPECT_EQ(event.when.value, c.value);
    EXPECT_EQ(event.altHeld, c.altHeld);
}

// The cases cover the accepted forms: codes in hex with 0x and in decimal, letters and key names
// in any case ("n" gives 'N'), leading spaces, a trailing # comment, and 2147483647 as the largest
// time. For example, "flip 420 key 37" gives a Key event with code 37 before flip 420.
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
        // Script lines hold spaces, '#', '+' and other signs that gtest does not allow in a test
        // name; CaseName builds the name from the line.
        return testing_support::CaseName(info.param.line);
    });

// A whole script: the comment and the blank line add nothing, keywords match in any case (AT), and
// limit sets a time and a flip count together.
TEST(ReplayScript, ReadsShotsLimitsAndComments) {
    std::istringstream in(
        "# a session\n\nflip 600 shot\nlimit 60000 900\nat 100 key 0x20\nAT 4500 screen\n");
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScript(in, script, error)) << error;
    // Shot and screen lines fill their own lists, not events, so only the key at 100 counts as an
    // event.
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
    // The bound is tried in each place a time can stand: after at with an event, written in hex
    // after at, and in a limit.
    for (const char* line : {"at 2147483647 key space", "at 0x7FFFFFFF screen",
                             "limit 2147483647 0"}) {
        replay::Script script;
        std::string error;
        EXPECT_TRUE(replay::ParseScriptLine(line, script, error)) << line << ": " << error;
    }
    // The refused times include the bound plus one in decimal and in hex, and a number past 64
    // bits. Each one must yield the bound message with the word echoed as written, not a plain
    // parse refusal.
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
        // Bound messages show the word without quotes, unlike the refusals of a word that is not a
        // number.
        EXPECT_EQ(error, std::string("line 2: a time is at most 2147483647 ms, not ") + c.time);
    }
}

// The largest flip a script may name plays as written, as a flip number
// and as a limit's number of flips; one past it is refused (BadLines).
TEST(ReplayScript, TakesFlipsUpToTheirBound) {
    // 100000000 stands in all three places a flip count can: a shot's flip, an event's flip, and a
    // limit's flips. The limit's time of 0 is accepted too.
    std::istringstream in("flip 100000000 shot\nflip 100000000 key n\nlimit 0 100000000\n");
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScript(in, script, error)) << error;
    EXPECT_EQ(script.shotFlips, std::vector<int>{100000000});
    ASSERT_EQ(script.events.size(), 1u);
    // An event's flip number is kept in when.value, the same field an at line's milliseconds use.
    EXPECT_EQ(script.events[0].when.value, 100000000u);
    EXPECT_EQ(script.limitFlips, 100000000);
}

// A refused line and the message expected after its line number. line is a std::string so that a
// case can hold a NUL byte without being cut short.
struct BadLine {
    std::string line;
    std::string refusal;  // after "line 3: "
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

// A bad line stops the reading, named by its number, whatever comes after,
// and the refusal names what is wrong in it: the word that cannot stand
// where it stands, shown byte for byte, and the bound it passes, or the
// word the line ends before.
TEST_P(BadLines, AreRefusedByTheirNumberNamingWhatIsWrong) {
    // The bad line comes third, after a comment and a good line, so comments count as lines. A
    // good line follows it, so the parse must stop at the failure rather than skip the line.
    const BadLine& c = GetParam();
    std::istringstream in("# fine\nat 10 close\n" + c.line + "\nat 20 close\n");
    replay::Script script;
    std::string error;
    // Only the message is checked; what script holds after the failure is not.
    EXPECT_FALSE(replay::ParseScript(in, script, error));
    EXPECT_EQ(error, "line 3: " + c.refusal);
}

// The key forms listed in every message for a missing or unknown key.
const std::string kKeyForms = "a code 1 to 255, a letter, a key name, alt or alt+<key>";
// The event list shown after an unknown event, in this order.
const std::string kEvents = "(key, focus-lost, focus-gained, close, surfaces-lost, shot, screen)";
// One NUL byte. The count-and-char constructor keeps it, where building from a literal would stop
// at it.
const std::string kNul(1, '\0');

// Refusals take a few shapes: a quoted word that cannot stand where it stands, a bound followed by
// the word that passes it, or the line ending before a named part, followed by the line's form.
// The order of checks shows too. "limit 2147483648 5 6" reports the time, not the extra word, so
// each word is checked as it is read. For an unknown key after alt+, "alt+blue" names only "blue",
// while "alt+", "alt+alt" and "shift+f4" are named whole.
INSTANTIATE_TEST_SUITE_P(
    Replay, BadLines,
    ::testing::Values(
        BadLine{"sometime 10 close", R"(a line begins with at, flip or limit, not "sometime")"},
        BadLine{"at", "the line ends before its milliseconds: at <milliseconds> <event>"},
        BadLine{"at close", R"(a time is a number of milliseconds, not "close")"},
        BadLine{"at -5 close", R"(a time is a number of milliseconds, not "-5")"},
        BadLine{"at 10x close", R"(a time is a number of milliseconds, not "10x")"},
        BadLine{"at 99999999999 close", "a time is at most 2147483647 ms, not 99999999999"},
        BadLine{"at 2147483648", "a time is at most 2147483647 ms, not 2147483648"},
        BadLine{"at 100", "the line ends before its event: at <milliseconds> <event>"},
        BadLine{"flip", "the line ends before its flip number: flip <number from 1> <event>"},
        BadLine{"flip 0 key 0x20", R"(a flip number is 1 to 100000000, not "0")"},
        BadLine{"flip 100000001 key n", R"(a flip number is 1 to 100000000, not "100000001")"},
        BadLine{"flip 5 key", "the line ends before its key: key <" + kKeyForms + ">"},
        BadLine{"flip 5 key 0", R"(a key code is 1 to 255, not "0")"},
        BadLine{"flip 5 key 256", R"(a key code is 1 to 255, not "256")"},
        BadLine{"flip 5 key 0x100", R"(a key code is 1 to 255, not "0x100")"},
        BadLine{"flip 5 key alt+0", R"(a key code is 1 to 255, not "0")"},
        BadLine{"flip 5 key 0x", R"(unknown key "0x" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key blue", R"(unknown key "blue" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key f0", R"(unknown key "f0" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key f13", R"(unknown key "f13" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key f0x4", R"(unknown key "f0x4" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key alt+", R"(unknown key "alt+" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key alt+alt", R"(unknown key "alt+alt" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key alt+blue", R"(unknown key "blue" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key shift+f4", R"(unknown key "shift+f4" ()" + kKeyForms + ")"},
        BadLine{"flip 5 key 7 8", R"(nothing can follow the key, not "8")"},
        BadLine{"at 100 key n now", R"(nothing can follow the key, not "now")"},
        BadLine{"flip 5 explode", R"(unknown event "explode" )" + kEvents},
        BadLine{"at 100 close now", R"(nothing can follow close, not "now")"},
        BadLine{"at 100 focus-lost now", R"(nothing can follow focus-lost, not "now")"},
        BadLine{"at 100 FOCUS-GAINED now", R"(nothing can follow focus-gained, not "now")"},
        BadLine{"flip 5 surfaces-lost now", R"(nothing can follow surfaces-lost, not "now")"},
        BadLine{"at 500 shot", "a shot is taken at a flip, not at a time: flip <number> shot"},
        BadLine{"flip 5 shot now", R"(nothing can follow shot, not "now")"},
        BadLine{"flip 5 screen",
                "a screen is written at a time, not at a flip: at <milliseconds> screen"},
        BadLine{"at 500 screen now", R"(nothing can follow screen, not "now")"},
        BadLine{"limit", "the line ends before its milliseconds: limit <milliseconds> <flips>"},
        BadLine{"limit 100",
                "the line ends before its number of flips: limit <milliseconds> <flips>"},
        BadLine{"limit a b", R"(a time is a number of milliseconds, not "a")"},
        BadLine{"limit 100 b", R"(a number of flips is 0 to 100000000, not "b")"},
        BadLine{"limit 1000 100000001", R"(a number of flips is 0 to 100000000, not "100000001")"},
        BadLine{"limit 2147483648 5 6", "a time is at most 2147483647 ms, not 2147483648"},
        BadLine{"limit 1000 5 6", R"(nothing can follow the number of flips, not "6")"},
        // Words from outside the program are shown byte for byte: nothing
        // in them breaks the message or cuts it short. A line break or a
        // carriage return ends a word, so only other bytes come this far.
        BadLine{"at 100 clo" + kNul + "se", R"(unknown event "clo\x00se" )" + kEvents},
        BadLine{"at 100 key \xC3\xA9", R"(unknown key "\xC3\xA9" ()" + kKeyForms + ")"},
        BadLine{"at 100 close \x1B[2J", R"(nothing can follow close, not "\x1B[2J")"},
        BadLine{"st\"art\\ 1", R"(a line begins with at, flip or limit, not "st\"art\\")"}),
    [](const ::testing::TestParamInfo<BadLine>& info) {
        // These lines also hold quotes, backslashes, a NUL, an escape and non-ASCII bytes, and
        // CaseName still has to make a gtest name from each one.
        return testing_support::CaseName(info.param.line);
    });

}  // namespace
}  // namespace shell_testing
