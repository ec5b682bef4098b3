#include "world/load_objects.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "case_name.h"
#include "common/data_limits.h"
#include "common/failure_reason.h"
#include "common/game_types.h"
#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "not_a_file.h"
#include "temp_folder.h"
#include "tidy_world.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

// Once armed, the allocation-that-may-fail of that number (counted from
// the arming) answers null, as it would when memory runs out.
int g_failingAllocation = 0;
int g_allocationsSinceArmed = 0;

void FailAllocationNumber(int number) {
    g_failingAllocation = number;
    g_allocationsSinceArmed = 0;
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_failingAllocation > 0 && ++g_allocationsSinceArmed == g_failingAllocation) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

constexpr int kMazeNodes = 3;

// A well-formed "objects.dat", to be spoilt by the tests. The player stands
// on node 0, the chasers on nodes 1 and 2; actors 5 to 9 are of kinds 0, 2,
// 7 and 1 (a chaser though not at a chaser's index), the last one on node 2.
struct ObjectsFile {
    std::vector<std::array<int, 7>> actors = {
        {0, 10, 20, 1, 0, 40, 0},  {1, 11, 21, 0, 1, 50, 1},  {1, 12, 22, -1, 0, 60, 2},
        {1, 13, 23, 0, -1, 70, 1}, {1, 14, 24, 2, 0, 80, 2},  {0, 15, 25, 0, 0, 0, -1},
        {2, 16, 26, 0, 0, 0, -1},  {7, 17, 27, 0, 0, 0, -1},  {1, 18, 28, 0, 0, 0, -1},
        {0, 19, 29, 0, 0, 0, 2},
    };
    std::vector<std::array<int, 2>> pills = {{30, 31}, {32, 33}, {34, 35}, {36, 37}};
    std::vector<std::array<int, 2>> icons = {{40, 41}, {42, 43}, {44, 45}};
    std::array<int, 2> banner = {400, 300};

    std::string Text() const {
        std::ostringstream text;
        for (const auto& record : actors) {
            for (int value : record) {
                text << value << " ";
            }
            text << "\n";
        }
        for (const auto& list : {pills, icons}) {
            for (const auto& position : list) {
                text << position[0] << " " << position[1] << "\n";
            }
        }
        text << banner[0] << " " << banner[1] << "\n";
        return text.str();
    }
};

// Each test loads into a world of its own, with a maze of its own in the
// game's navigator, so that the tests may run one after another in one
// process.
class LoadObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.WriteText("maze.dat",
                         "3  100 100 0  116 100 0  132 100 0\n"
                         "-1 -1 -1 1  -1 -1 0 2  -1 -1 1 -1\n");
        ASSERT_TRUE(LoadMaze());
        world.BuildAnimationSets();
        sets = world.GetAnimationSets();
    }

    void TearDown() override {
        FailAllocationNumber(0);
        for (int i = 0; g_Navigator.GetNode(i) != nullptr; ++i) {
            delete g_Navigator.GetNode(i);
        }
        g_Navigator.Init({}, nullptr);
    }

    bool Load(const std::string& objects, const std::string& dots) {
        folder.WriteText("objects.dat", objects);
        folder.WriteText("dots.dat", dots);
        return LoadObjects(world, g_Navigator);
    }

    // Where the dots stand, in list order.
    std::vector<std::pair<int, int>> Dots() {
        std::vector<std::pair<int, int>> dots;
        for (int i = kFirstDotIndex; i < world.GetActorCount(); ++i) {
            dots.emplace_back(world.GetActor(i)->GetX(), world.GetActor(i)->GetY());
        }
        return dots;
    }

    testing_support::TempFolder folder;
    world_testing::TidyWorld world;
    std::vector<AnimationSet> sets;
};

TEST_F(LoadObjectsTest, PutsEveryObjectAtItsIndexWithItsLooksAndNodes) {
    const ObjectsFile file;
    ASSERT_TRUE(Load(file.Text(), "0 0"));
    ASSERT_EQ(world.GetActorCount(), kFirstDotIndex);

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("actor " + std::to_string(i));
        const auto& record = file.actors[i];
        Actor* actor = world.GetActor(i);
        EXPECT_EQ(actor->GetMode(), record[0] == KindChaser ? ModeChase : ModeNone);
        EXPECT_EQ(actor->GetX(), record[1]);
        EXPECT_EQ(actor->GetY(), record[2]);
        EXPECT_EQ(actor->GetDX(), record[3]);
        EXPECT_EQ(actor->GetDY(), record[4]);
        EXPECT_EQ(actor->GetCurrentAnimation(), sets[i][0]);
        EXPECT_TRUE(actor->IsActive());
        EXPECT_FALSE(actor->IsFrozen());
        MazeNode* node = record[6] == -1 ? nullptr : g_Navigator.GetNode(record[6]);
        EXPECT_EQ(actor->GetTargetNode(), node);
        EXPECT_EQ(actor->GetStartNode(), node);
        EXPECT_EQ(actor->GetPreviousNode(), nullptr);
    }
    for (int j = 0; j < kPowerPillCount; ++j) {
        SCOPED_TRACE("power pill " + std::to_string(j));
        Actor* pill = world.GetActor(kFirstPowerPillIndex + j);
        EXPECT_EQ(pill->GetX(), file.pills[j][0]);
        EXPECT_EQ(pill->GetY(), file.pills[j][1]);
        EXPECT_EQ(pill->GetDirection(), DirNone);
        EXPECT_EQ(pill->GetMode(), ModeNone);
        EXPECT_EQ(pill->GetTargetNode(), nullptr);
        EXPECT_EQ(pill->GetCurrentAnimation(), sets[AnimSetPowerPill][0]);
    }
    ASSERT_EQ(world.GetLifeIconCount(), kLifeIconCount);
    for (int j = 0; j < kLifeIconCount; ++j) {
        SCOPED_TRACE("life icon " + std::to_string(j));
        Actor* icon = world.GetLifeIcon(j);
        EXPECT_EQ(icon->GetX(), file.icons[j][0]);
        EXPECT_EQ(icon->GetY(), file.icons[j][1]);
        EXPECT_TRUE(icon->IsActive());
        EXPECT_EQ(icon->GetCurrentAnimation(), sets[AnimSetLifeIcon][0]);
    }
    ASSERT_EQ(world.GetBannerCount(), kBannerCount);
    for (int j = 0; j < kBannerCount; ++j) {
        SCOPED_TRACE("banner " + std::to_string(j));
        Actor* banner = world.GetBanner(j);
        EXPECT_EQ(banner->GetX(), 400);
        EXPECT_EQ(banner->GetY(), 300);
        EXPECT_FALSE(banner->IsActive());
        EXPECT_EQ(banner->GetCurrentAnimation(), sets[AnimSetBanner0 + j][0]);
    }
}

TEST_F(LoadObjectsTest, NoDotsMakeALevelThatIsClearedAtOnce) {
    ASSERT_TRUE(Load(ObjectsFile().Text(), "0\n0\n"));
    EXPECT_EQ(world.GetActorCount(), kFirstDotIndex);
    EXPECT_TRUE(world.IsLevelCleared());
}

struct DotsCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, int>> dots;
};

void PrintTo(const DotsCase& row, std::ostream* out) {
    *out << row.name;
}

class DotRunsTest : public LoadObjectsTest, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(DotRunsTest, MakesADotEverySixteenPixelsOfARun) {
    ASSERT_TRUE(Load(ObjectsFile().Text(), GetParam().text));
    EXPECT_EQ(Dots(), GetParam().dots);
    for (int i = kFirstDotIndex; i < world.GetActorCount(); ++i) {
        EXPECT_EQ(world.GetActor(i)->GetCurrentAnimation(), sets[AnimSetDot][0]);
        EXPECT_EQ(world.GetActor(i)->GetDirection(), DirNone);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DotRunsTest,
    ::testing::Values(
        DotsCase{"to_132", "1 1 50 100 132 0", {{100, 50}, {116, 50}, {132, 50}}},
        DotsCase{"to_131", "1 1 50 100 131 0", {{100, 50}, {116, 50}}},
        DotsCase{"to_itself", "1 1 50 100 100 0", {{100, 50}}},
        DotsCase{"backwards", "1 1 50 132 100 0", {}},
        DotsCase{"vertical", "0 1 1 70 -20 0", {{70, -20}, {70, -4}}},
        // Dots are not merged: the crossing at (116, 50) holds two.
        DotsCase{"crossing",
                 "1 1 50 100 132  1 1 116 34 50",
                 {{100, 50}, {116, 50}, {132, 50}, {116, 34}, {116, 50}}},
        DotsCase{"groups_and_runs_in_file_order",
                 "2  2 50 100 116 200 200  1 60 0 0\n1  1 10 5 5",
                 {{100, 50}, {116, 50}, {200, 50}, {0, 60}, {10, 5}}},
        // A count of zero or below gives nothing, and the rest is read on.
        DotsCase{"no_groups_below_zero", "-3  1 1 10 5 21", {{10, 5}, {10, 21}}},
        DotsCase{"no_runs_in_a_group", "2  0 50  -1 60  1 1 10 5 5", {{10, 5}}}),
    [](const ::testing::TestParamInfo<DotsCase>& info) { return std::string(info.param.name); });

TEST_F(LoadObjectsTest, TakesTheLargestNumberOfDots) {
    // Two runs of 5000 dots each.
    const std::string run = std::to_string(16 * 4999);
    ASSERT_TRUE(Load(ObjectsFile().Text(), "1 2 50 0 " + run + " 0 " + run + " 0"));
    EXPECT_EQ(world.GetActorCount(), kFirstDotIndex + kMaxDots);
}

// A refused file leaves in the world what was appended before the fault,
// which tells where the reader stopped, and the reason names the fault.
struct RefusedCase {
    std::string name;
    std::string objects;
    std::string dots;
    std::string reason;  // after the file's name
    int actors;          // left in the actor list
    int lifeIcons = 0;
    int banners = 0;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedFilesTest : public LoadObjectsTest, public ::testing::WithParamInterface<RefusedCase> {};

// Whatever the fault, the load says so and nothing reads or writes out of
// bounds, hangs or leaks.
TEST_P(RefusedFilesTest, RefusesTheFilesWhereTheFaultIs) {
    const RefusedCase& row = GetParam();
    EXPECT_FALSE(Load(row.objects, row.dots));
    EXPECT_EQ(FailureReason(), row.reason);
    EXPECT_EQ(world.GetActorCount(), row.actors);
    EXPECT_EQ(world.GetLifeIconCount(), row.lifeIcons);
    EXPECT_EQ(world.GetBannerCount(), row.banners);
}

std::string ObjectsWith(int record, int value, int field) {
    ObjectsFile file;
    file.actors[record][field] = value;
    return file.Text();
}

std::string Truncated(const std::string& text, int values) {
    std::istringstream in(text);
    std::ostringstream out;
    std::string word;
    for (int i = 0; i < values && in >> word; ++i) {
        out << word << " ";
    }
    return out.str();
}

std::string Pair(long long a, long long b) {
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

constexpr int kXField = 1;
constexpr int kYField = 2;
constexpr int kDxField = 3;
constexpr int kDyField = 4;
constexpr int kNodeField = 6;
const std::string kGoodObjects = ObjectsFile().Text();
const std::string kNoDots = "0 0";
constexpr int kAllActors = kFirstDotIndex;
const std::string kObjects = "objects.dat: ";
const std::string kDots = "dots.dat: ";

INSTANTIATE_TEST_SUITE_P(
    ObjectsFile, RefusedFilesTest,
    ::testing::Values(
        RefusedCase{"empty", "", kNoDots, kObjects + "holds no values", 0},
        RefusedCase{"ends_in_the_actors", Truncated(kGoodObjects, 69), kNoDots,
                    kObjects + "ends after 69 of its 86 values", 9},
        RefusedCase{"ends_in_the_power_pills", Truncated(kGoodObjects, 77), kNoDots,
                    kObjects + "ends after 77 of its 86 values", 13},
        RefusedCase{"ends_in_the_life_icons", Truncated(kGoodObjects, 83), kNoDots,
                    kObjects + "ends after 83 of its 86 values", kAllActors, 2},
        RefusedCase{"ends_in_the_banner", Truncated(kGoodObjects, 85), kNoDots,
                    kObjects + "ends after 85 of its 86 values", kAllActors, 3},
        RefusedCase{"a_word", "zero " + kGoodObjects, kNoDots,
                    kObjects + "value 1, \"zero\", is not a whole number", 0},
        RefusedCase{"a_fraction", Truncated(kGoodObjects, 20) + "0.5", kNoDots,
                    kObjects + "value 21, \"0.5\", is not a whole number", 2},
        RefusedCase{"too_big_for_an_int", Truncated(kGoodObjects, 3) + "99999999999", kNoDots,
                    kObjects + "value 4, \"99999999999\", does not fit in 32 bits", 0},
        // Only the last value is never looked past.
        RefusedCase{"letters_on_the_value_before_the_last",
                    Truncated(kGoodObjects, 84) + "400x 300", kNoDots,
                    kObjects + "value 85, \"400x\", is not a whole number", kAllActors, 3},
        RefusedCase{"node_past_the_maze", ObjectsWith(7, kMazeNodes, kNodeField), kNoDots,
                    kObjects + "actor 7's node, 3, is neither -1 nor a node of the maze", 7},
        RefusedCase{"node_below_minus_one", ObjectsWith(9, -2, kNodeField), kNoDots,
                    kObjects + "actor 9's node, -2, is neither -1 nor a node of the maze", 9},
        RefusedCase{"player_without_a_node", ObjectsWith(0, -1, kNodeField), kNoDots,
                    kObjects + "the player has no node (-1); the player and the chasers need one", 0},
        RefusedCase{"last_chaser_without_a_node", ObjectsWith(kLastChaserIndex, -1, kNodeField),
                    kNoDots,
                    kObjects + "chaser 4 has no node (-1); the player and the chasers need one",
                    kLastChaserIndex}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// What the reasons call record i of "objects.dat".
std::string RecordName(int i) {
    return i == kPlayerIndex ? "the player" : (i <= kLastChaserIndex ? "chaser " : "actor ") + std::to_string(i);
}

// Every position and step field of "objects.dat" with values past the
// bounds, out to the ends of the int range: the record that holds one is
// the first one refused. The player's record must lie within the nodes'
// bound, every other position within the far wider one.
std::vector<RefusedCase> ValuesPastTheBounds() {
    struct Value {
        const char* name;
        int value;
    };
    auto past = [](int bound) {
        return std::vector<Value>{{"int_min", INT_MIN}, {"below", -bound - 1}, {"above", bound + 1},
                                  {"int_max", INT_MAX}};
    };
    const std::string nodeRange = " outside -10,000 to 10,000";
    const std::string dataRange = " outside -1,000,000 to 1,000,000";
    std::vector<RefusedCase> rows;
    auto add = [&](const std::string& name, const std::string& objects, const std::string& reason,
                   int actors, int icons, int banners) {
        rows.push_back({name, objects, kNoDots, kObjects + reason, actors, icons, banners});
    };
    // The player and a chaser are moved; actor 7 never is.
    for (int record : {kPlayerIndex, kLastChaserIndex, 7}) {
        const std::string actor = "actor" + std::to_string(record);
        const std::string who = RecordName(record);
        const std::array<int, 7> values = ObjectsFile().actors[record];
        const int bound = record == kPlayerIndex ? kMaxNodePosition : kMaxDataPosition;
        const std::string range = record == kPlayerIndex ? nodeRange : dataRange;
        for (const Value& v : past(bound)) {
            add(actor + "_x_" + v.name, ObjectsWith(record, v.value, kXField),
                who + " stands at " + Pair(v.value, values[kYField]) + "," + range, record, 0, 0);
            add(actor + "_y_" + v.name, ObjectsWith(record, v.value, kYField),
                who + " stands at " + Pair(values[kXField], v.value) + "," + range, record, 0, 0);
        }
        for (const Value& v : past(kMaxDataStep)) {
            const std::string step = who + "'s step ";
            add(actor + "_dx_" + v.name, ObjectsWith(record, v.value, kDxField),
                step + Pair(v.value, values[kDyField]) + " lies outside -1,000 to 1,000", record, 0, 0);
            add(actor + "_dy_" + v.name, ObjectsWith(record, v.value, kDyField),
                step + Pair(values[kDxField], v.value) + " lies outside -1,000 to 1,000", record, 0, 0);
        }
    }
    for (const Value& v : past(kMaxDataPosition)) {
        for (int axis = 0; axis < 2; ++axis) {
            const std::string along = axis == 0 ? "_x_" : "_y_";
            ObjectsFile pill;
            pill.pills[3][axis] = v.value;
            add(std::string("pill") + along + v.name, pill.Text(),
                "power pill 4 stands at " + Pair(pill.pills[3][0], pill.pills[3][1]) + "," + dataRange,
                kLastPowerPillIndex, 0, 0);
            ObjectsFile icon;
            icon.icons[1][axis] = v.value;
            add(std::string("life_icon") + along + v.name, icon.Text(),
                "life icon 2 stands at " + Pair(icon.icons[1][0], icon.icons[1][1]) + "," + dataRange,
                kAllActors, 1, 0);
            ObjectsFile banner;
            banner.banner[axis] = v.value;
            add(std::string("banner") + along + v.name, banner.Text(),
                "the banners stand at " + Pair(banner.banner[0], banner.banner[1]) + "," + dataRange,
                kAllActors, 3, 0);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RefusedFilesTest, ::testing::ValuesIn(ValuesPastTheBounds()),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The player and the chasers are moved by their step until they arrive,
// judged along the way the step counts for: a start step that points
// elsewhere would carry one that starts off its node away from it for
// ever. One that starts exactly on its node counts as arrived at once and
// turns before it moves, whatever its step.
struct StartStepCase {
    const char* name;
    int dx;
    int dy;
};

void PrintTo(const StartStepCase& row, std::ostream* out) {
    *out << row.name;
}

class StartStepTest : public LoadObjectsTest,
                      public ::testing::WithParamInterface<std::tuple<int, StartStepCase>> {};

TEST_P(StartStepTest, IsRefusedOffTheNodeAndTakenOnIt) {
    const auto& [record, step] = GetParam();
    ObjectsFile file;
    file.actors[record][kDxField] = step.dx;
    file.actors[record][kDyField] = step.dy;
    MazeNode* node = g_Navigator.GetNode(file.actors[record][kNodeField]);
    // Where the file puts it, then a pixel off its node along its row and
    // along its column.
    const std::pair<int, int> offItsNode[] = {{file.actors[record][kXField], file.actors[record][kYField]},
                                              {node->GetX() + 1, node->GetY()},
                                              {node->GetX(), node->GetY() - 1}};
    for (const auto& [x, y] : offItsNode) {
        SCOPED_TRACE(Pair(x, y));
        world_testing::TidyWorld offNode;
        offNode.BuildAnimationSets();
        file.actors[record][kXField] = x;
        file.actors[record][kYField] = y;
        folder.WriteText("objects.dat", file.Text());
        EXPECT_FALSE(LoadObjects(offNode, g_Navigator));
        EXPECT_EQ(FailureReason(),
                  kObjects + RecordName(record) + " starts off its node with a step of " +
                      Pair(step.dx, step.dy) +
                      ": off its node a step must be (0, 0), (0, -1), (0, 1), (-1, 0) or (n, 0) "
                      "with n above 0");
        EXPECT_EQ(offNode.GetActorCount(), record);
    }

    file.actors[record][kXField] = node->GetX();
    file.actors[record][kYField] = node->GetY();
    ASSERT_TRUE(Load(file.Text(), kNoDots)) << FailureReason();
    EXPECT_EQ(world.GetActor(record)->GetDX(), step.dx);
    EXPECT_EQ(world.GetActor(record)->GetDY(), step.dy);
}

INSTANTIATE_TEST_SUITE_P(
    MovedActors, StartStepTest,
    ::testing::Combine(::testing::Range(kPlayerIndex, kLastChaserIndex + 1),
                       ::testing::Values(StartStepCase{"left_by_two_counts_as_right", -2, 0},
                                         StartStepCase{"down_by_two_counts_as_right", 0, 2},
                                         StartStepCase{"up_by_two_counts_as_right", 0, -2},
                                         StartStepCase{"right_and_down", 1, 1},
                                         StartStepCase{"left_and_far_down", -1, kMaxDataStep},
                                         StartStepCase{"the_largest_back", -kMaxDataStep, -kMaxDataStep})),
    [](const ::testing::TestParamInfo<std::tuple<int, StartStepCase>>& info) {
        const int record = std::get<0>(info.param);
        return (record == kPlayerIndex ? std::string("player") : "chaser" + std::to_string(record)) +
               "_" + std::get<1>(info.param).name;
    });

INSTANTIATE_TEST_SUITE_P(
    DotsFile, RefusedFilesTest,
    ::testing::Values(
        RefusedCase{"empty", kGoodObjects, "", kDots + "holds no values", kAllActors, 3, 3},
        RefusedCase{"no_vertical_count", kGoodObjects, "0", kDots + "ends after 1 value", kAllActors, 3, 3},
        RefusedCase{"ends_in_a_group", kGoodObjects, "1 1", kDots + "ends after 2 values", kAllActors, 3, 3},
        RefusedCase{"ends_in_a_run", kGoodObjects, "1 2 50 100 132 150", kDots + "ends after 6 values",
                    kAllActors + 3, 3, 3},
        RefusedCase{"a_word", kGoodObjects, "1 one 50 100 132 0",
                    kDots + "value 2, \"one\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"too_big_for_an_int", kGoodObjects, "1 1 50 100 99999999999 0",
                    kDots + "value 5, \"99999999999\", does not fit in 32 bits", kAllActors, 3, 3},
        // Only the last value is never looked past: not the first count,
        // nor the count of vertical groups when there are any.
        RefusedCase{"letters_on_the_first_count", kGoodObjects, "0x 0",
                    kDots + "value 1, \"0x\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"letters_on_the_vertical_count", kGoodObjects, "0 1x 0 50",
                    kDots + "value 2, \"1x\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"letters_on_the_last_groups_line", kGoodObjects, "0 1 1 50x 10 42",
                    kDots + "value 4, \"50x\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"letters_on_a_run_count", kGoodObjects, "0 1 0x 50",
                    kDots + "value 3, \"0x\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"letters_on_a_run_before_the_last", kGoodObjects, "0 1 2 50 10 42x 60 60",
                    kDots + "value 6, \"42x\", is not a whole number", kAllActors, 3, 3},
        RefusedCase{"one_dot_too_many", kGoodObjects,
                    "1 2 50 0 " + std::to_string(16 * 4999) + " 0 " + std::to_string(16 * 5000) +
                        " 0",
                    kDots + "more than 10,000 dots", kAllActors + 5000, 3, 3},
        // The whole int range in one run must neither wrap nor run for ever.
        RefusedCase{"run_to_the_end_of_int", kGoodObjects, "1 1 50 0 2147483647 0",
                    kDots + "more than 10,000 dots", kAllActors, 3, 3},
        RefusedCase{"run_over_all_of_int", kGoodObjects, "0 1 1 50 -2147483648 2147483647",
                    kDots + "more than 10,000 dots", kAllActors, 3, 3},
        RefusedCase{"a_huge_group_count", kGoodObjects, "2147483647 1 50 100 100",
                    kDots + "ends after 5 values", kAllActors + 1, 3, 3},
        // A run is checked at its line, its first dot and its last dot.
        RefusedCase{"line_past_the_bounds", kGoodObjects, "1 1 1000001 0 0 0",
                    kDots + "horizontal group 1 lies at y 1000001, outside -1,000,000 to 1,000,000",
                    kAllActors, 3, 3},
        RefusedCase{"line_at_int_min", kGoodObjects, "0 1 1 -2147483648 0 16",
                    kDots + "vertical group 1 lies at x -2147483648, outside -1,000,000 to 1,000,000",
                    kAllActors, 3, 3},
        RefusedCase{"first_dot_past_the_bounds", kGoodObjects, "0 1 1 50 -1000001 -999969",
                    kDots + "run 1 of vertical group 1 places dots from y -1000001 to -999969, "
                            "outside -1,000,000 to 1,000,000",
                    kAllActors, 3, 3},
        RefusedCase{"last_dot_past_the_bounds", kGoodObjects, "1 2 50 0 16 999990 1000006 0",
                    kDots + "run 2 of horizontal group 1 places dots from x 999990 to 1000006, "
                            "outside -1,000,000 to 1,000,000",
                    kAllActors + 2, 3, 3},
        RefusedCase{"run_at_the_end_of_int", kGoodObjects, "1 1 50 2147483632 2147483647 0",
                    kDots + "run 1 of horizontal group 1 places a dot at x 2147483632, "
                            "outside -1,000,000 to 1,000,000",
                    kAllActors, 3, 3}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(LoadObjectsTest, TakesValuesAtTheBounds) {
    ObjectsFile file;
    file.actors[kPlayerIndex] = {0, -kMaxNodePosition, kMaxNodePosition, kMaxDataStep, 0, 0, 0};
    // A chaser's record may lie as far off as any other position.
    file.actors[kLastChaserIndex] = {1, kMaxDataPosition, -kMaxDataPosition, -1, 0, 0, 2};
    // Actor 7 is never moved: any step within the bounds will do.
    file.actors[7] = {0, kMaxDataPosition, -kMaxDataPosition, -kMaxDataStep, kMaxDataStep, 0, -1};
    file.pills[0] = {-kMaxDataPosition, -kMaxDataPosition};
    file.icons[2] = {kMaxDataPosition, kMaxDataPosition};
    file.banner = {kMaxDataPosition, -kMaxDataPosition};
    // The last run's end lies past the bounds, but its last dot does not;
    // a run that holds no dot places nothing.
    ASSERT_TRUE(Load(file.Text(), "2  1 1000000 -1000000 -999984  1 50 999990 1000005\n"
                                  "1  1 -2147483648 5 0"))
        << FailureReason();
    EXPECT_EQ(world.GetActor(kPlayerIndex)->GetX(), -kMaxNodePosition);
    EXPECT_EQ(world.GetActor(kPlayerIndex)->GetDX(), kMaxDataStep);
    EXPECT_EQ(world.GetActor(kLastChaserIndex)->GetX(), kMaxDataPosition);
    EXPECT_EQ(world.GetActor(7)->GetDY(), kMaxDataStep);
    EXPECT_EQ(Dots(), (std::vector<std::pair<int, int>>{
                          {-1000000, 1000000}, {-999984, 1000000}, {999990, 50}}));
}

// The chasers' greedy choice measures the player's distance from a probe
// one pixel from the chaser's node, and only a way strictly nearer than
// 30000 pixels is taken. The bounds keep every such distance below it: a
// chaser on a corner node of the bounds, deciding while the player has just
// run past the opposite corner with the largest step, still goes for it.
TEST_F(LoadObjectsTest, AChaserAsFarFromThePlayerAsTheBoundsAllowStillGoesForIt) {
    constexpr int P = kMaxNodePosition;
    constexpr int S = kMaxDataStep;
    for (int i = 0; g_Navigator.GetNode(i) != nullptr; ++i) {
        delete g_Navigator.GetNode(i);
    }
    // The four corners of the bounds, linked round the square.
    const std::string near = std::to_string(-P) + " ";
    const std::string far = std::to_string(P) + " ";
    folder.WriteText("maze.dat", "4  " + near + near + "0  " + far + near + "0  " + near + far + "0  " +
                                     far + far + "0\n-1 2 -1 1  -1 3 0 -1  0 -1 -1 3  1 -1 2 -1\n");
    ASSERT_TRUE(LoadMaze()) << FailureReason();
    std::vector<MazeNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(g_Navigator.GetNode(i));
    }
    ASSERT_EQ(nodes[0]->GetX(), -P);
    ASSERT_EQ(nodes[3]->GetY(), P);
    g_Navigator.Init(nodes, &world);

    ObjectsFile file;
    // The player heads right for the far corner from a pixel before it.
    file.actors[kPlayerIndex] = {0, P - 1, P, S, 0, 0, 3};
    // Chaser 2, which throws no dice, reaches the near corner in one move;
    // the others stand still on their nodes, far from it.
    file.actors[1] = {1, P, -P, 0, 0, 0, 1};
    file.actors[2] = {1, -P, -P + 1, 0, -1, 0, 0};
    file.actors[3] = {1, -P, P, 0, 0, 0, 2};
    file.actors[4] = {1, P, -P, 0, 0, 0, 1};
    ASSERT_TRUE(Load(file.Text(), kNoDots)) << FailureReason();
    Actor* player = world.GetActor(kPlayerIndex);
    Actor* chaser = world.GetActor(2);

    auto frameStep = [] {
        for (int i = kLastChaserIndex; i >= kPlayerIndex; --i) {
            g_Navigator.UpdateActor(i);
        }
    };
    frameStep();
    ASSERT_EQ(chaser->GetX(), -P);
    ASSERT_EQ(chaser->GetY(), -P);
    // Past its node by its step less one: as far off as the player gets.
    ASSERT_EQ(player->GetX(), P + S - 1);
    ASSERT_EQ(player->GetY(), P);

    frameStep();
    EXPECT_NE(chaser->GetDirection(), DirNone) << "the chaser found no way toward the player";
    EXPECT_TRUE(chaser->GetTargetNode() == nodes[1] || chaser->GetTargetNode() == nodes[2]);
    EXPECT_EQ(std::abs(chaser->GetX() + P) + std::abs(chaser->GetY() + P), 1);
}

// Nothing after either file's last value is read: a byte run together with
// it (a DOS end-of-file mark, say) is not looked at. The last value of
// "dots.dat" is wherever its layout ends.
TEST_F(LoadObjectsTest, ReadsNothingAfterTheLastValue) {
    struct Case {
        const char* name;
        std::string objects;
        std::string dots;
        std::vector<std::pair<int, int>> placed;
    };
    const std::string objects = kGoodObjects.substr(0, kGoodObjects.size() - 1);
    const Case cases[] = {
        {"objects_end_of_file_mark", objects + "\x1A", kNoDots, {}},
        {"objects_letters", objects + "x", kNoDots, {}},
        {"no_vertical_groups", kGoodObjects, "0 0\x1A", {}},
        {"a_last_group_without_runs", kGoodObjects, "0 1 0 50\x1A", {}},
        {"a_last_group_with_no_runs_below_zero", kGoodObjects, "0 1 -4 50x", {}},
        {"the_last_run", kGoodObjects, "0 2 1 20 5 5 2 50 10 10 40 42garbage",
         {{20, 5}, {50, 10}, {50, 40}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        world_testing::TidyWorld fresh;
        fresh.BuildAnimationSets();
        folder.WriteText("objects.dat", row.objects);
        folder.WriteText("dots.dat", row.dots);
        ASSERT_TRUE(LoadObjects(fresh, g_Navigator)) << FailureReason();
        std::vector<std::pair<int, int>> placed;
        for (int i = kFirstDotIndex; i < fresh.GetActorCount(); ++i) {
            placed.emplace_back(fresh.GetActor(i)->GetX(), fresh.GetActor(i)->GetY());
        }
        EXPECT_EQ(placed, row.placed);
        EXPECT_EQ(fresh.GetBannerCount(), kBannerCount);
    }
}

// A missing file, a folder or a pipe under a file's name is refused at
// once, each for what it is, and the load stops there.
TEST_F(LoadObjectsTest, RefusesWhatIsNotARegularFile) {
    struct FileCase {
        const char* file;
        int actors;  // made before the refusal
    };
    for (const FileCase& file : {FileCase{"objects.dat", 0}, FileCase{"dots.dat", kAllActors}}) {
        for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
            SCOPED_TRACE(std::string(file.file) + " " + row.name);
            world_testing::TidyWorld fresh;
            fresh.BuildAnimationSets();
            folder.WriteText("objects.dat", kGoodObjects);
            folder.WriteText("dots.dat", kNoDots);
            testing_support::NotAFileOnDisk standIn(row, folder.Path() / file.file);
            EXPECT_FALSE(standIn.WithinDeadline([&] { return LoadObjects(fresh, g_Navigator); }));
            EXPECT_EQ(FailureReason(), std::string(file.file) + ": " + row.reason);
            EXPECT_EQ(fresh.GetActorCount(), file.actors);
        }
    }
}

struct FailedAllocation {
    int number;
    const char* what;  // that could not be made
};

void PrintTo(const FailedAllocation& row, std::ostream* out) {
    *out << row.number;
}

class FailedAllocationTest : public LoadObjectsTest,
                             public ::testing::WithParamInterface<FailedAllocation> {};

// Allocations are counted in the order of the load: actors 0 to 9, the
// power pills, the life icons, the banners, then the dots.
TEST_P(FailedAllocationTest, RefusesTheFiles) {
    FailAllocationNumber(GetParam().number);
    EXPECT_FALSE(Load(kGoodObjects, "1 1 50 100 132 0"));
    const std::string file = GetParam().number > 20 ? kDots : kObjects;
    EXPECT_EQ(FailureReason(), file + "not enough memory for " + GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Allocations, FailedAllocationTest,
    ::testing::Values(FailedAllocation{1, "the player"}, FailedAllocation{3, "chaser 2"},
                      FailedAllocation{10, "actor 9"}, FailedAllocation{14, "power pill 4"},
                      FailedAllocation{15, "life icon 1"}, FailedAllocation{17, "life icon 3"},
                      FailedAllocation{18, "banner 1"}, FailedAllocation{20, "banner 3"},
                      FailedAllocation{21, "dot 1"}, FailedAllocation{23, "dot 3"}),
    [](const ::testing::TestParamInfo<FailedAllocation>& info) {
        return testing_support::CaseName(info.param.what);
    });

TEST(GameWorldAddActor, AnswersTheLengthOfTheActorList) {
    GameWorld world;
    EXPECT_EQ(world.AddActor(KindChaser, 1, 2, 3, 4, 5), 1);
    EXPECT_EQ(world.AddActor(KindDot, 6, 7, 0, 0, 0), 2);
    EXPECT_EQ(world.GetActor(0)->GetMode(), ModeChase);
    EXPECT_EQ(world.GetActor(1)->GetMode(), ModeNone);

    // An actor that cannot be made leaves the list as it was.
    FailAllocationNumber(1);
    EXPECT_EQ(world.AddActor(KindChaser, 1, 2, 3, 4, 5), 2);
    FailAllocationNumber(1);
    world.AddLifeIcon(1, 2);
    FailAllocationNumber(1);
    world.AddBanner(1, 2);
    FailAllocationNumber(0);
    EXPECT_EQ(world.GetLifeIconCount(), 0);
    EXPECT_EQ(world.GetBannerCount(), 0);
}

}  // namespace
