#include "maze/load_maze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_limits.h"
#include "common/failure_reason.h"
#include "common/game_types.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "not_a_file.h"
#include "temp_folder.h"
#include "world/actor.h"
#include "world/game_world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The allocations that may fail, which is how the maze reader makes its
// nodes: once armed, the one of that number (counted from the arming)
// answers null, as it would when memory runs out; and the first few made
// since the arming are remembered, to see that a refused file gives them
// all back.
int g_failingAllocation = 0;
int g_allocationsSinceArmed = 0;
void* g_madeSinceArmed[64];

void ArmAllocations(int failing) {
    g_failingAllocation = failing;
    g_allocationsSinceArmed = 0;
}

// Freed memory stays poisoned while the address checker holds it back from
// reuse; without the checker there is nothing to look at.
bool AllMadeSinceArmedAreFreed() {
#if defined(__SANITIZE_ADDRESS__)
    const int made = std::min(g_allocationsSinceArmed, static_cast<int>(std::size(g_madeSinceArmed)));
    for (int i = 0; i < made; ++i) {
        if (g_madeSinceArmed[i] != nullptr && !__asan_address_is_poisoned(g_madeSinceArmed[i])) {
            return false;
        }
    }
#endif
    return true;
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const int number = ++g_allocationsSinceArmed;
    void* memory = nullptr;
    if (number != g_failingAllocation) {
        try {
            memory = ::operator new(size);
        } catch (...) {
            memory = nullptr;
        }
    }
    if (number <= static_cast<int>(std::size(g_madeSinceArmed))) {
        g_madeSinceArmed[number - 1] = memory;
    }
    return memory;
}

namespace {

// A row of `count` nodes `spacing` pixels apart from x = `first`, each
// linked to its left and right neighbours, with home to the left.
std::string RowMaze(int count, int spacing = 16, int first = 0) {
    std::ostringstream text;
    text << count << "\n";
    for (int i = 0; i < count; ++i) {
        text << first + spacing * i << " " << 100 << " " << DirLeft << "\n";
    }
    for (int i = 0; i < count; ++i) {
        text << "-1 -1 " << (i > 0 ? i - 1 : -1) << " " << (i + 1 < count ? i + 1 : -1) << "\n";
    }
    return text.str();
}

int NodeCount() {
    int count = 0;
    while (g_Navigator.GetNode(count) != nullptr) {
        ++count;
    }
    return count;
}

class LoadMazeTest : public ::testing::Test {
protected:
    void TearDown() override { ArmAllocations(0); }

    // The game keeps its nodes to the end; a test that loads twice gives
    // the first ones back.
    static void ReleaseNodes() {
        const int count = NodeCount();
        for (int i = 0; i < count; ++i) {
            delete g_Navigator.GetNode(i);
        }
        g_Navigator.Init({}, nullptr);
    }

    testing_support::TempFolder folder;
};

TEST_F(LoadMazeTest, ReadsEveryRecordInOrderWithItsLinks) {
    folder.WriteText("maze.dat", RowMaze(23));
    ASSERT_TRUE(LoadMaze());
    ASSERT_EQ(NodeCount(), 23);
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(i);
        MazeNode* node = g_Navigator.GetNode(i);
        EXPECT_EQ(node->GetId(), i + 1);
        EXPECT_EQ(node->GetX(), 16 * i);
        EXPECT_EQ(node->GetY(), 100);
        EXPECT_EQ(node->GetHomeDirection(), DirLeft);
        EXPECT_EQ(node->GetNeighbor(DirUp), nullptr);
        EXPECT_EQ(node->GetNeighbor(DirDown), nullptr);
        EXPECT_EQ(node->GetNeighbor(DirLeft), g_Navigator.GetNode(i - 1));
        // A link may name a node further on in the file.
        EXPECT_EQ(node->GetNeighbor(DirRight), g_Navigator.GetNode(i + 1));
        // The 23rd record is the pen's door.
        EXPECT_EQ(node->IsDoor(), i == kDoorNodeIndex);
    }
}

TEST_F(LoadMazeTest, AMazeOfTwentyTwoNodesHasNoDoor) {
    folder.WriteText("maze.dat", RowMaze(22));
    ASSERT_TRUE(LoadMaze());
    ASSERT_EQ(NodeCount(), 22);
    for (int i = 0; i < 22; ++i) {
        EXPECT_FALSE(g_Navigator.GetNode(i)->IsDoor()) << i;
    }
}

TEST_F(LoadMazeTest, ReadsLinksAnyWayRoundAndNodesWithNoWay) {
    // Node 0 goes down to 2 and right to 1; node 1 has no way at all;
    // line breaks mean nothing, and nothing after the last link is read.
    folder.WriteText("maze.dat",
                     "3  10 10 -100  20 10 0\n10 40 1\n"
                     "-1 2 -1 1   -1 -1 -1 -1   0 -1 -1 -1 trailing words are never read");
    ASSERT_TRUE(LoadMaze());
    MazeNode* first = g_Navigator.GetNode(0);
    EXPECT_EQ(first->GetHomeDirection(), kHomeMarker);
    EXPECT_EQ(first->GetNeighbor(DirDown), g_Navigator.GetNode(2));
    EXPECT_EQ(first->GetNeighbor(DirRight), g_Navigator.GetNode(1));
    for (int dir = DirUp; dir <= DirRight; ++dir) {
        EXPECT_EQ(g_Navigator.GetNode(1)->GetNeighbor(dir), nullptr);
    }
    EXPECT_EQ(g_Navigator.GetNode(2)->GetNeighbor(DirUp), first);
}

TEST_F(LoadMazeTest, ReadsTheLargestAndTheEmptyMaze) {
    for (int count : {kMaxMazeNodes, 0}) {
        SCOPED_TRACE(count);
        // Two pixels apart, the largest maze spans the bounds.
        folder.WriteText("maze.dat", RowMaze(count, 2, -kMaxNodePosition));
        ASSERT_TRUE(LoadMaze());
        EXPECT_EQ(NodeCount(), count);
        ReleaseNodes();
    }
}

std::string OneNodeAt(long long x, long long y) {
    return "1  " + std::to_string(x) + " " + std::to_string(y) + " 0  -1 -1 -1 -1";
}

std::string OutsideTheBounds(long long x, long long y) {
    return "node 0 stands at (" + std::to_string(x) + ", " + std::to_string(y) +
           "), outside -10,000 to 10,000";
}

// Whatever the fault, no node is left behind, and the reason names it.
TEST_F(LoadMazeTest, RefusesAMalformedFileAndKeepsNoNode) {
    const std::string good = RowMaze(3);
    constexpr long long kPast = kMaxNodePosition + 1;
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "holds no values"},
        {"not a number", "three", "value 1, \"three\", is not a whole number"},
        {"negative count", "-1", "a node count of -1"},
        {"too many nodes", RowMaze(kMaxMazeNodes + 1), "more than 10,000 nodes (10001)"},
        {"count too big for an int", "99999999999", "value 1, \"99999999999\", does not fit in 32 bits"},
        {"letters on the count", "2x 0 0 0 16 0 0  -1 -1 -1 1  -1 -1 0 -1",
         "value 1, \"2x\", is not a whole number"},
        {"ends in the node records", "3 0 0 0 16 0 0 32", "ends after 8 of its 22 values"},
        {"ends in the link records", good.substr(0, good.rfind("-1")), "ends after 21 of its 22 values"},
        {"link past the last node", "2 0 0 0 16 0 0  -1 -1 -1 1  -1 -1 2 -1",
         "node 1 links left to 2, which is no node (a link is -1 or 0 to 1)"},
        {"link below -1", "2 0 0 0 16 0 0  -1 -1 -1 1  -1 -1 -2 -1",
         "node 1 links left to -2, which is no node (a link is -1 or 0 to 1)"},
        {"a fraction", "2 0 0 0 16.5 0 0  -1 -1 -1 1  -1 -1 0 -1",
         "value 5, \"16.5\", is not a whole number"},
        {"a word among the values", "2 0 0 0 16 0 left  -1 -1 -1 1  -1 -1 0 -1",
         "value 7, \"left\", is not a whole number"},
        {"a value too big for an int", "2 0 0 0 99999999999 0 0  -1 -1 -1 1  -1 -1 0 -1",
         "value 5, \"99999999999\", does not fit in 32 bits"},
        // Only the last value is never looked past.
        {"letters on the value before the last", "2 0 0 0 16 0 0  -1 -1 -1 1  -1 -1 0x -1",
         "value 14, \"0x\", is not a whole number"},
        {"letters on an earlier record's last link", "2 0 0 0 16 0 0  -1 -1 -1 1x  -1 -1 0 -1",
         "value 11, \"1x\", is not a whole number"},
        // Positions past the bounds, out to the ends of the int range.
        {"x below the bounds", OneNodeAt(-kPast, 0), OutsideTheBounds(-kPast, 0)},
        {"x above the bounds", OneNodeAt(kPast, 0), OutsideTheBounds(kPast, 0)},
        {"y below the bounds", OneNodeAt(0, -kPast), OutsideTheBounds(0, -kPast)},
        {"y above the bounds", OneNodeAt(0, kPast), OutsideTheBounds(0, kPast)},
        {"x at int min", OneNodeAt(INT_MIN, 0), OutsideTheBounds(INT_MIN, 0)},
        {"x at int max", OneNodeAt(INT_MAX, 0), OutsideTheBounds(INT_MAX, 0)},
        {"y at int min", OneNodeAt(0, INT_MIN), OutsideTheBounds(0, INT_MIN)},
        {"y at int max", OneNodeAt(0, INT_MAX), OutsideTheBounds(0, INT_MAX)},
        // A link must lead the way it is filed under, along a row or column.
        {"right to a node on the left", "2 16 0 0 0 0 0  -1 -1 -1 1  -1 -1 -1 0",
         "node 0 links right to node 1, which is not to its right"},
        {"left to a node on the right", "2 0 0 0 16 0 0  -1 -1 1 -1  -1 -1 -1 -1",
         "node 0 links left to node 1, which is not to its left"},
        {"up to a node below", "2 0 0 0 0 16 0  1 -1 -1 -1  -1 -1 -1 -1",
         "node 0 links up to node 1, which is not above it"},
        {"down to a node above", "2 0 16 0 0 0 0  -1 1 -1 -1  -1 -1 -1 -1",
         "node 0 links down to node 1, which is not below it"},
        {"up to a node off the column", "2 0 16 0 1 0 0  1 -1 -1 -1  -1 -1 -1 -1",
         "node 0 links up to node 1, which is not on its column"},
        {"down to a node off the column", "2 0 0 0 1 16 0  -1 1 -1 -1  -1 -1 -1 -1",
         "node 0 links down to node 1, which is not on its column"},
        {"left to a node off the row", "2 16 0 0 0 1 0  -1 -1 1 -1  -1 -1 -1 -1",
         "node 0 links left to node 1, which is not on its row"},
        {"right to a node off the row", "2 0 0 0 16 1 0  -1 -1 -1 1  -1 -1 -1 -1",
         "node 0 links right to node 1, which is not on its row"},
        {"a node its own neighbour", "1 0 0 0  -1 -1 -1 0",
         "node 0 links right to node 0, which is not to its right"},
        {"a node on top of its neighbour", "2 0 0 0 0 0 0  -1 1 -1 -1  -1 -1 -1 -1",
         "node 0 links down to node 1, which is not below it"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        folder.WriteText("maze.dat", row.text);
        ArmAllocations(0);
        ClearFailureReason();
        EXPECT_FALSE(LoadMaze());
        EXPECT_EQ(NodeCount(), 0);
        EXPECT_TRUE(AllMadeSinceArmedAreFreed());
        EXPECT_EQ(FailureReason(), "maze.dat: " + row.reason);
    }
}

// An eaten chaser takes a node's home direction without asking whether
// that way is open, so anything but a way or the home node's marker is
// refused; whether the way has a link is left to the maze's author.
TEST_F(LoadMazeTest, TakesOnlyAWayOrTheHomeMarkerAsAHomeDirection) {
    struct Case {
        int home;
        bool taken;
    };
    const Case cases[] = {
        {DirUp, true}, {DirDown, true}, {DirLeft, true}, {DirRight, true}, {kHomeMarker, true},
        {7, false},    {4, false},      {-1, false},     {-99, false},     {-101, false},
        {INT_MIN, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.home);
        // The second node carries it, and has no link up or down.
        folder.WriteText("maze.dat", "2  0 0 3  16 0 " + std::to_string(row.home) +
                                         "  -1 -1 -1 1  -1 -1 0 -1");
        ArmAllocations(0);
        ClearFailureReason();
        ASSERT_EQ(LoadMaze(), row.taken);
        if (row.taken) {
            EXPECT_EQ(g_Navigator.GetNode(1)->GetHomeDirection(), row.home);
            ReleaseNodes();
        } else {
            EXPECT_EQ(NodeCount(), 0);
            EXPECT_TRUE(AllMadeSinceArmedAreFreed());
            EXPECT_EQ(FailureReason(), "maze.dat: node 1's home direction, " + std::to_string(row.home) +
                                           ", is neither 0 to 3 nor -100");
        }
    }
}

// Nothing after the last link is read: a byte run together with it (a DOS
// end-of-file mark, say) is not looked at. With no nodes, the count is
// the last value.
TEST_F(LoadMazeTest, ReadsNothingAfterTheLastValue) {
    struct Case {
        const char* name;
        std::string text;
        int nodes;
    };
    const Case cases[] = {
        {"an end-of-file mark", RowMaze(3) + "\x1A", 3},
        {"letters", RowMaze(3).substr(0, RowMaze(3).size() - 1) + "garbage", 3},
        {"the count of no nodes", "0\x1A", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        folder.WriteText("maze.dat", row.text);
        ASSERT_TRUE(LoadMaze()) << FailureReason();
        EXPECT_EQ(NodeCount(), row.nodes);
        ReleaseNodes();
    }
}

TEST_F(LoadMazeTest, TakesPositionsAtTheBounds) {
    // A corridor across the whole of the bounds each way.
    folder.WriteText("maze.dat",
                     "3  -10000 -10000 3  10000 -10000 1  10000 10000 -100\n"
                     "-1 -1 -1 1  -1 2 0 -1  1 -1 -1 -1");
    ASSERT_TRUE(LoadMaze());
    EXPECT_EQ(g_Navigator.GetNode(0)->GetX(), -kMaxNodePosition);
    EXPECT_EQ(g_Navigator.GetNode(1)->GetNeighbor(DirDown), g_Navigator.GetNode(2));
    EXPECT_EQ(g_Navigator.GetNode(2)->GetY(), kMaxNodePosition);
}

// A missing file, a folder or a pipe named "maze.dat" is refused at once,
// each for what it is: a pipe whose writer never writes must not hold
// start-up up.
TEST_F(LoadMazeTest, RefusesWhatIsNotARegularFile) {
    for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
        SCOPED_TRACE(row.name);
        testing_support::NotAFileOnDisk standIn(row, folder.Path() / "maze.dat");
        EXPECT_FALSE(standIn.WithinDeadline([] { return LoadMaze(); }));
        EXPECT_EQ(NodeCount(), 0);
        EXPECT_EQ(FailureReason(), std::string("maze.dat: ") + row.reason);
    }
}

TEST_F(LoadMazeTest, RefusesTheFileWhenANodeCannotBeMade) {
    folder.WriteText("maze.dat", RowMaze(23));
    for (int failing : {1, 5, 23}) {
        SCOPED_TRACE(failing);
        ArmAllocations(failing);
        EXPECT_FALSE(LoadMaze());
        EXPECT_EQ(NodeCount(), 0);
        EXPECT_TRUE(AllMadeSinceArmedAreFreed());
        EXPECT_EQ(FailureReason(), "maze.dat: not enough memory for node " + std::to_string(failing - 1));
    }
    // The same file loads once memory is there.
    ArmAllocations(0);
    EXPECT_TRUE(LoadMaze());
    EXPECT_EQ(NodeCount(), 23);
}

TEST_F(LoadMazeTest, GivesTheNavigatorTheGameWorld) {
    folder.WriteText("maze.dat", RowMaze(2));
    ASSERT_TRUE(LoadMaze());
    // The world's first actor, moving right on node 0, is turned on to node 1.
    ASSERT_EQ(g_World.AddActor(0, 0, 100, 1, 0, 0), 1);
    Actor* player = g_World.GetActor(kPlayerIndex);
    player->SetTargetNode(g_Navigator.GetNode(0));
    g_Navigator.UpdateActor(kPlayerIndex);
    EXPECT_EQ(player->GetTargetNode(), g_Navigator.GetNode(1));
    EXPECT_EQ(player->GetX(), 1);
}

}  // namespace
