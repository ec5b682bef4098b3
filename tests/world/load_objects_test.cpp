#include "world/load_objects.h"

#include <gtest/gtest.h>


#include <array>
#include <climits>
#include <filesystem>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/data_limits.h"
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
// which tells where the reader stopped.
struct RefusedCase {
    std::string name;
    std::string objects;
    std::string dots;
    int actors;  // left in the actor list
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

constexpr int kXField = 1;
constexpr int kYField = 2;
constexpr int kDxField = 3;
constexpr int kDyField = 4;
constexpr int kNodeField = 6;
const std::string kGoodObjects = ObjectsFile().Text();
const std::string kNoDots = "0 0";
constexpr int kAllActors = kFirstDotIndex;

INSTANTIATE_TEST_SUITE_P(
    ObjectsFile, RefusedFilesTest,
    ::testing::Values(
        RefusedCase{"empty", "", kNoDots, 0},
        RefusedCase{"ends_in_the_actors", Truncated(kGoodObjects, 69), kNoDots, 9},
        RefusedCase{"ends_in_the_power_pills", Truncated(kGoodObjects, 77), kNoDots, 13},
        RefusedCase{"ends_in_the_life_icons", Truncated(kGoodObjects, 83), kNoDots, kAllActors, 2},
        RefusedCase{"ends_in_the_banner", Truncated(kGoodObjects, 85), kNoDots, kAllActors, 3},
        RefusedCase{"a_word", "zero " + kGoodObjects, kNoDots, 0},
        RefusedCase{"a_fraction", Truncated(kGoodObjects, 20) + "0.5", kNoDots, 2},
        RefusedCase{"too_big_for_an_int", Truncated(kGoodObjects, 3) + "99999999999", kNoDots, 0},
        RefusedCase{"letters_on_the_last_value",
                    kGoodObjects.substr(0, kGoodObjects.size() - 1) + "x", kNoDots, kAllActors, 3},
        RefusedCase{"node_past_the_maze", ObjectsWith(7, kMazeNodes, kNodeField), kNoDots, 7},
        RefusedCase{"node_below_minus_one", ObjectsWith(9, -2, kNodeField), kNoDots, 9},
        RefusedCase{"player_without_a_node", ObjectsWith(0, -1, kNodeField), kNoDots, 0},
        RefusedCase{"last_chaser_without_a_node", ObjectsWith(kLastChaserIndex, -1, kNodeField),
                    kNoDots, kLastChaserIndex}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Every position and step field of "objects.dat" with values past the
// bounds, out to the ends of the int range: the record that holds one is
// the first one refused.
std::vector<RefusedCase> ValuesPastTheBounds() {
    struct Value {
        const char* name;
        int value;
    };
    const Value positions[] = {{"int_min", INT_MIN},
                               {"below", -kMaxDataPosition - 1},
                               {"above", kMaxDataPosition + 1},
                               {"int_max", INT_MAX}};
    const Value steps[] = {{"int_min", INT_MIN},
                           {"below", -kMaxDataStep - 1},
                           {"above", kMaxDataStep + 1},
                           {"int_max", INT_MAX}};
    std::vector<RefusedCase> rows;
    auto add = [&](const std::string& name, const std::string& objects, int actors, int icons) {
        rows.push_back({name, objects, kNoDots, actors, icons, 0});
    };
    // The player and a chaser are moved; actor 7 never is.
    for (int record : {kPlayerIndex, kLastChaserIndex, 7}) {
        const std::string actor = "actor" + std::to_string(record);
        for (const Value& v : positions) {
            add(actor + "_x_" + v.name, ObjectsWith(record, v.value, kXField), record, 0);
            add(actor + "_y_" + v.name, ObjectsWith(record, v.value, kYField), record, 0);
        }
        for (const Value& v : steps) {
            add(actor + "_dx_" + v.name, ObjectsWith(record, v.value, kDxField), record, 0);
            add(actor + "_dy_" + v.name, ObjectsWith(record, v.value, kDyField), record, 0);
        }
    }
    for (const Value& v : positions) {
        for (int axis = 0; axis < 2; ++axis) {
            const std::string along = axis == 0 ? "_x_" : "_y_";
            ObjectsFile pill;
            pill.pills[3][axis] = v.value;
            add(std::string("pill") + along + v.name, pill.Text(), kLastPowerPillIndex, 0);
            ObjectsFile icon;
            icon.icons[1][axis] = v.value;
            add(std::string("life_icon") + along + v.name, icon.Text(), kAllActors, 1);
            ObjectsFile banner;
            banner.banner[axis] = v.value;
            add(std::string("banner") + along + v.name, banner.Text(), kAllActors, 3);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RefusedFilesTest, ::testing::ValuesIn(ValuesPastTheBounds()),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

std::string PlayerStep(int dx, int dy) {
    ObjectsFile file;
    file.actors[kPlayerIndex][kDxField] = dx;
    file.actors[kPlayerIndex][kDyField] = dy;
    return file.Text();
}

// The player and the chasers are moved by their step until they arrive,
// judged along the way the step counts for: a start step that points
// elsewhere would carry them away from their node for ever.
INSTANTIATE_TEST_SUITE_P(
    StartSteps, RefusedFilesTest,
    ::testing::Values(RefusedCase{"left_by_two_counts_as_right", PlayerStep(-2, 0), kNoDots, 0},
                      RefusedCase{"down_by_two_counts_as_right", PlayerStep(0, 2), kNoDots, 0},
                      RefusedCase{"up_by_two_counts_as_right", PlayerStep(0, -2), kNoDots, 0},
                      RefusedCase{"right_and_down", PlayerStep(1, 1), kNoDots, 0},
                      RefusedCase{"up_and_right", PlayerStep(1, -1), kNoDots, 0},
                      RefusedCase{"left_and_up", PlayerStep(-1, -1), kNoDots, 0},
                      RefusedCase{"a_chasers_step_aside",
                                  ObjectsWith(2, 3, kDyField), kNoDots, 2}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    DotsFile, RefusedFilesTest,
    ::testing::Values(
        RefusedCase{"empty", kGoodObjects, "", kAllActors, 3, 3},
        RefusedCase{"no_vertical_count", kGoodObjects, "0", kAllActors, 3, 3},
        RefusedCase{"ends_in_a_group", kGoodObjects, "1 1", kAllActors, 3, 3},
        RefusedCase{"ends_in_a_run", kGoodObjects, "1 2 50 100 132 150", kAllActors + 3, 3, 3},
        RefusedCase{"a_word", kGoodObjects, "1 one 50 100 132 0", kAllActors, 3, 3},
        RefusedCase{"too_big_for_an_int", kGoodObjects, "1 1 50 100 99999999999 0", kAllActors, 3, 3},
        RefusedCase{"letters_on_the_last_value", kGoodObjects, "0 0x", kAllActors, 3, 3},
        RefusedCase{"one_dot_too_many", kGoodObjects,
                    "1 2 50 0 " + std::to_string(16 * 4999) + " 0 " + std::to_string(16 * 5000) +
                        " 0",
                    kAllActors + 5000, 3, 3},
        // The whole int range in one run must neither wrap nor run for ever.
        RefusedCase{"run_to_the_end_of_int", kGoodObjects, "1 1 50 0 2147483647 0", kAllActors, 3, 3},
        RefusedCase{"run_over_all_of_int", kGoodObjects, "0 1 1 50 -2147483648 2147483647",
                    kAllActors, 3, 3},
        RefusedCase{"a_huge_group_count", kGoodObjects, "2147483647 1 50 100 100", kAllActors + 1,
                    3, 3},
        // A run is checked at its line, its first dot and its last dot.
        RefusedCase{"line_past_the_bounds", kGoodObjects, "1 1 1000001 0 0 0", kAllActors, 3, 3},
        RefusedCase{"line_at_int_min", kGoodObjects, "0 1 1 -2147483648 0 16", kAllActors, 3, 3},
        RefusedCase{"first_dot_past_the_bounds", kGoodObjects, "0 1 1 50 -1000001 -999990",
                    kAllActors, 3, 3},
        RefusedCase{"last_dot_past_the_bounds", kGoodObjects,
                    "1 2 50 0 16 999990 1000006 0", kAllActors + 2, 3, 3},
        RefusedCase{"run_at_the_end_of_int", kGoodObjects, "1 1 50 2147483632 2147483647 0",
                    kAllActors, 3, 3}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(LoadObjectsTest, TakesValuesAtTheBounds) {
    ObjectsFile file;
    file.actors[kPlayerIndex] = {0, -kMaxDataPosition, kMaxDataPosition, kMaxDataStep, 0, 0, 0};
    // Actor 7 is never moved: any step within the bounds will do.
    file.actors[7] = {0, kMaxDataPosition, -kMaxDataPosition, -kMaxDataStep, kMaxDataStep, 0, -1};
    file.pills[0] = {-kMaxDataPosition, -kMaxDataPosition};
    file.icons[2] = {kMaxDataPosition, kMaxDataPosition};
    file.banner = {kMaxDataPosition, -kMaxDataPosition};
    // The last run's end lies past the bounds, but its last dot does not;
    // a run that holds no dot places nothing.
    ASSERT_TRUE(Load(file.Text(), "2  1 1000000 -1000000 -999984  1 50 999990 1000005\n"
                                  "1  1 -2147483648 5 0"));
    EXPECT_EQ(world.GetActor(kPlayerIndex)->GetX(), -kMaxDataPosition);
    EXPECT_EQ(world.GetActor(kPlayerIndex)->GetDX(), kMaxDataStep);
    EXPECT_EQ(world.GetActor(7)->GetDY(), kMaxDataStep);
    EXPECT_EQ(Dots(), (std::vector<std::pair<int, int>>{
                          {-1000000, 1000000}, {-999984, 1000000}, {999990, 50}}));
}

// A missing file, a folder or a pipe under a file's name is refused at
// once, and the load stops there.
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
            const std::filesystem::path path = folder.Path() / file.file;
            std::filesystem::remove(path);
            row.make(path);
            EXPECT_FALSE(LoadObjects(fresh, g_Navigator));
            EXPECT_EQ(fresh.GetActorCount(), file.actors);
            std::filesystem::remove(path);
        }
    }
}

class FailedAllocationTest : public LoadObjectsTest, public ::testing::WithParamInterface<int> {};

// Allocations are counted in the order of the load: actors 0 to 9, the
// power pills, the life icons, the banners, then the dots.
TEST_P(FailedAllocationTest, RefusesTheFiles) {
    FailAllocationNumber(GetParam());
    EXPECT_FALSE(Load(kGoodObjects, "1 1 50 100 132 0"));
}

INSTANTIATE_TEST_SUITE_P(Allocations, FailedAllocationTest,
                         ::testing::Values(1, 3, 10, 14, 15, 17, 18, 20, 21, 23));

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
