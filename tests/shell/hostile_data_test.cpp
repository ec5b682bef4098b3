// Data files that are outside input: something that is not a regular file
// under a data file's name, and values out to the ends of the int range,
// end start-up cleanly; files at the very bounds of what is accepted play
// on without a sanitizer report.

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data_limits.h"
#include "common/game_types.h"
#include "maze/maze_node.h"
#include "not_a_file.h"
#include "platform/test_hooks.h"
#include "session_fixture.h"
#include "shell/screens.h"

namespace shell_testing {
namespace {

using Values = std::vector<long long>;

std::string Text(const Values& values) {
    std::ostringstream text;
    for (long long value : values) {
        text << value << '\n';
    }
    return text.str();
}

constexpr long long kFar = kMaxDataPosition;
constexpr long long kNodeFar = kMaxNodePosition;
constexpr long long kStep = kMaxDataStep;

// The fixture's grid of 6 x 4 nodes with a corridor from each side out to
// the nodes' bounds: node 24 right of node 5, 25 above node 0, 26 left of
// node 18 and 27 below node 23, the home node.
Values MazeAtTheBounds() {
    const int grid = kGridColumns * kGridRows;
    const long long far[4][2] = {{kNodeFar, 100}, {100, -kNodeFar}, {-kNodeFar, 400}, {600, kNodeFar}};
    const int farHome[4] = {DirLeft, DirDown, DirRight, DirUp};
    Values values{grid + 4};
    for (int node = 0; node < grid; ++node) {
        const int column = node % kGridColumns;
        const int home = node == grid - 1 ? kHomeMarker : column < kGridColumns - 1 ? DirRight : DirDown;
        values.insert(values.end(), {NodeX(node), NodeY(node), home});
    }
    for (int i = 0; i < 4; ++i) {
        values.insert(values.end(), {far[i][0], far[i][1], farHome[i]});
    }
    for (int node = 0; node < grid; ++node) {
        const int column = node % kGridColumns;
        const int row = node / kGridColumns;
        Values links{row > 0 ? node - kGridColumns : -1, row < kGridRows - 1 ? node + kGridColumns : -1,
                     column > 0 ? node - 1 : -1, column < kGridColumns - 1 ? node + 1 : -1};
        if (node == 5) links[DirRight] = 24;
        if (node == 0) links[DirUp] = 25;
        if (node == 18) links[DirLeft] = 26;
        if (node == 23) links[DirDown] = 27;
        values.insert(values.end(), links.begin(), links.end());
    }
    values.insert(values.end(), {-1, -1, 5, -1});
    values.insert(values.end(), {-1, 0, -1, -1});
    values.insert(values.end(), {-1, -1, -1, 18});
    values.insert(values.end(), {23, -1, -1, -1});
    return values;
}

// The player and the chasers start as far from their nodes as may be, each
// heading for its node (the player within the nodes' bounds, the chasers
// within the wider ones); the further actors, which are never moved, take
// the largest steps every way; pills, life icons and the banner stand at
// the corners of the bounds.
Values ObjectsAtTheBounds() {
    return {
        0, -kNodeFar, 300, kStep, 0, 40, 14,
        1, 600, -kFar, 0, 1, 100, 5,
        1, kFar, 200, -1, 0, 100, 11,
        1, -kFar, 400, kStep, 0, 100, 23,
        1, 100, kFar, 0, -1, 100, 18,
        0, -kFar, -kFar, -kStep, -kStep, 0, -1,
        0, kFar, kFar, kStep, kStep, 0, -1,
        0, -kFar, kFar, kStep, -kStep, 0, -1,
        0, kFar, -kFar, -kStep, kStep, 0, -1,
        0, kFar, kFar, kStep, -kStep, 0, 0,
        -kFar, -kFar, kFar, kFar, 200, 400, 500, 400,
        -kFar, kFar, kFar, -kFar, 90, 590,
        kFar, -kFar,
    };
}

// Runs out at the edges of the bounds, the last dot of each on the edge,
// and one dot on the player's way.
Values DotsAtTheBounds() {
    return {2,  1, kFar, -kFar, -kFar + 48,  1, 300, 332, 332,
            1,  1, -kFar, kFar - 48, kFar};
}

constexpr int kObjectsRecord = 7;
constexpr int kDotsLineValue = 2;
constexpr int kDotsFirstValue = 3;
constexpr int kDotsVerticalLineValue = 11;
constexpr int kDotsVerticalLastValue = 13;

struct BoundsFiles {
    Values maze = MazeAtTheBounds();
    Values objects = ObjectsAtTheBounds();
    Values dots = DotsAtTheBounds();

    void Write(const testing_support::TempFolder& folder) const {
        LevelFixture{}.Write(folder);
        folder.WriteText("maze.dat", Text(maze));
        folder.WriteText("objects.dat", Text(objects));
        folder.WriteText("dots.dat", Text(dots));
    }
};

class FilesAtTheBounds : public FixtureSession {
protected:
    // The files at the bounds play for 30 virtual seconds from the first
    // frame of play; any overflow would end the run with a sanitizer report.
    void PlayThirtySeconds(int firstPlayFlip) {
        BoundsFiles{}.Write(folder);
        LimitRun(0, 60000);
        // A lost game is followed by a new one, so that play goes on.
        recorder->OnEachFlip([&](const headless::Frame&, const FlipRecord& record) {
            const headless::Moment next = headless::Moment::BeforeFlip(record.number + 1);
            if (record.number < firstPlayFlip) {
                return;
            }
            if (record.time >= At(firstPlayFlip).time + 30000) {
                headless::Schedule(backend::EventKind::Close, next);
            } else if (record.screen == ScreenLose) {
                headless::ScheduleKey(VK_SPACE, next);
            } else if (record.screen == ScreenMenu) {
                headless::ScheduleKey(kKeyNewGame, next);
            }
        });
        ASSERT_EQ(RunProgram(), 0);
        ASSERT_GT(FlipCount(), firstPlayFlip);
        EXPECT_EQ(At(firstPlayFlip).screen, ScreenPlay);
        EXPECT_GE(recorder->Flips().back().time - At(firstPlayFlip).time, 30000u);
        int playFlips = 0;
        for (const FlipRecord& record : recorder->Flips()) {
            playFlips += record.screen == ScreenPlay ? 1 : 0;
        }
        // Much of it in play, between the get-ready and caught sequences.
        EXPECT_GE(playFlips, 10 * 60);
    }
};

TEST_F(FilesAtTheBounds, PlayThirtySecondsFromANewGame) {
    ScheduleNewGame();
    PlayThirtySeconds(kFirstPlayFlip);
}

// Resumed before any game, play begins with the actors where the file puts
// them, a million pixels from their nodes.
TEST_F(FilesAtTheBounds, PlayThirtySecondsResumedBeforeAnyGame) {
    ScheduleMenu();
    headless::ScheduleKey(kKeyResume, headless::Moment::BeforeFlip(4));
    PlayThirtySeconds(4);
}

struct Spoilt {
    std::string name;
    std::function<void(BoundsFiles&)> spoil;
    std::string file;  // that the line names
};

void PrintTo(const Spoilt& row, std::ostream* out) {
    *out << row.name;
}

// Every position, step and home direction field at the ends of the int
// range, and the dots at the values that reach past the bounds.
std::vector<Spoilt> ValuesPastTheBounds() {
    std::vector<Spoilt> rows;
    const std::pair<const char*, long long> ends[] = {{"int_min", INT_MIN}, {"int_max", INT_MAX}};
    for (const auto& [end, value] : ends) {
        const std::string at = std::string("_") + end;
        const long long v = value;
        for (int node : {0, 27}) {
            const char* fields[] = {"_x", "_y", "_home"};
            for (int field = 0; field < 3; ++field) {
                rows.push_back({"maze_node" + std::to_string(node) + fields[field] + at,
                                [=](BoundsFiles& f) { f.maze[1 + 3 * node + field] = v; }, "maze.dat"});
            }
        }
        const char* fields[] = {"x", "y", "dx", "dy"};
        for (int record : {kPlayerIndex, 2, 6}) {
            for (int field = 0; field < 4; ++field) {
                rows.push_back({"actor" + std::to_string(record) + "_" + fields[field] + at,
                                [=](BoundsFiles& f) { f.objects[kObjectsRecord * record + 1 + field] = v; },
                                "objects.dat"});
            }
        }
        const std::pair<const char*, int> places[] = {{"pill0", 70}, {"life_icon2", 82}, {"banner", 84}};
        for (const auto& [place, first] : places) {
            for (int axis = 0; axis < 2; ++axis) {
                const int index = first + axis;
                rows.push_back({std::string(place) + (axis == 0 ? "_x" : "_y") + at,
                                [=](BoundsFiles& f) { f.objects[index] = v; }, "objects.dat"});
            }
        }
        rows.push_back({"dots_line" + at, [=](BoundsFiles& f) { f.dots[kDotsLineValue] = v; }, "dots.dat"});
        rows.push_back({"dots_vertical_line" + at,
                        [=](BoundsFiles& f) { f.dots[kDotsVerticalLineValue] = v; }, "dots.dat"});
    }
    rows.push_back({"dots_first_dot_int_min", [](BoundsFiles& f) { f.dots[kDotsFirstValue] = INT_MIN; },
                    "dots.dat"});
    rows.push_back({"dots_first_dot_past", [](BoundsFiles& f) { f.dots[kDotsFirstValue] = -kFar - 1; },
                    "dots.dat"});
    rows.push_back({"dots_last_dot_past",
                    [](BoundsFiles& f) { f.dots[kDotsVerticalLastValue] = kFar + 16; }, "dots.dat"});
    rows.push_back({"dots_last_dot_int_max",
                    [](BoundsFiles& f) { f.dots[kDotsVerticalLastValue] = INT_MAX; }, "dots.dat"});
    // One pixel past the bounds of what a chaser's greedy choice measures:
    // the far corridor's end, and the player's start.
    rows.push_back({"maze_node24_x_one_past", [](BoundsFiles& f) { f.maze[1 + 3 * 24] = kNodeFar + 1; },
                    "maze.dat"});
    rows.push_back({"player_x_one_past", [](BoundsFiles& f) { f.objects[1] = -kNodeFar - 1; },
                    "objects.dat"});
    return rows;
}

// A run of the whole program, with what it wrote on standard error.
struct Ended {
    int exitCode;
    std::string written;
};

Ended RunCapturingStandardError() {
    ::testing::internal::CaptureStderr();
    const int exitCode = RunProgram();
    return {exitCode, ::testing::internal::GetCapturedStderr()};
}

// What a start-up failure leaves: no frame, no window, of the display only
// the two palettes, which are kept to the end on purpose, and one line on
// standard error that names the file refused.
void ExpectCleanStartupFailure(const Ended& ended, const std::string& file) {
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(headless::FlipCount(), 0);
    EXPECT_FALSE(headless::WindowOpen());
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 0);
    const std::string start = "glomper: " + file + ": ";
    EXPECT_EQ(ended.written.rfind(start, 0), 0u) << ended.written;
    EXPECT_EQ(std::count(ended.written.begin(), ended.written.end(), '\n'), 1) << ended.written;
    EXPECT_EQ(ended.written.back(), '\n');
}

class PastTheBounds : public FixtureSession, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(PastTheBounds, EndsStartUpCleanly) {
    BoundsFiles files;
    GetParam().spoil(files);
    files.Write(folder);
    ExpectCleanStartupFailure(RunCapturingStandardError(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Values, PastTheBounds, ::testing::ValuesIn(ValuesPastTheBounds()),
                         [](const ::testing::TestParamInfo<Spoilt>& info) { return info.param.name; });

struct NotAFileCase {
    std::string name;
    std::string file;
    testing_support::NotAFile what;
};

void PrintTo(const NotAFileCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<NotAFileCase> NotFiles() {
    std::vector<NotAFileCase> rows;
    for (const char* file : {"maze.dat", "objects.dat", "dots.dat", "sprites.dat", "lvl1.bmp",
                             "sprites.bmp"}) {
        std::string name = file;
        name.replace(name.find('.'), 1, "_");
        for (const testing_support::NotAFile& what : testing_support::kNotAFile) {
            if (what.kind != testing_support::NotAFile::Kind::Missing) {
                rows.push_back({name + (what.kind == testing_support::NotAFile::Kind::Pipe ? "_a_pipe" : "_a_folder"),
                                file, what});
            }
        }
    }
    return rows;
}

class NotARegularFile : public FixtureSession, public ::testing::WithParamInterface<NotAFileCase> {};

// A pipe whose writer never writes would hold start-up up for ever; like a
// folder, it is refused at once for what it is, and start-up ends as for a
// missing file.
TEST_P(NotARegularFile, EndsStartUpSayingSo) {
    LevelFixture{}.Write(folder);
    testing_support::NotAFileOnDisk standIn(GetParam().what, folder.Path() / GetParam().file);
    const Ended ended = standIn.WithinDeadline(RunCapturingStandardError);
    ExpectCleanStartupFailure(ended, GetParam().file);
    EXPECT_EQ(ended.written, "glomper: " + GetParam().file + ": not a regular file\n");
}

INSTANTIATE_TEST_SUITE_P(DataFiles, NotARegularFile, ::testing::ValuesIn(NotFiles()),
                         [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace shell_testing
