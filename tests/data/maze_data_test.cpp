// The generated "maze.dat", loaded by the game's own reader: a graph the
// navigator and the chasers can move on without ever losing their way.

#include <gtest/gtest.h>

#include <set>

#include "data_folder.h"
#include "world/chaser.h"
#include "world/game_world.h"

namespace {

using data_testing::IndexOf;

class MazeData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadMaze());
        nodes = data_testing::LoadedNodes();
        ASSERT_GT(nodes.size(), static_cast<std::size_t>(kDoorNodeIndex));
    }

    MazeNode* Home() const { return data_testing::HomeNode(nodes); }

    data_testing::InDataFolder folder;
    std::vector<MazeNode*> nodes;
};

TEST_F(MazeData, FileHoldsItsRecordsAndNothingMore) {
    const data_testing::Integers file = data_testing::ReadIntegers("maze.dat");
    ASSERT_TRUE(file.onlyIntegers);
    ASSERT_FALSE(file.values.empty());
    const int n = file.values.front();
    EXPECT_EQ(static_cast<int>(nodes.size()), n);
    EXPECT_EQ(file.values.size(), static_cast<std::size_t>(1 + 7 * n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(nodes[static_cast<std::size_t>(i)]->GetId(), i + 1);
    }
}

TEST_F(MazeData, LinksRunTheWayTheyAreFiledAndBothWays) {
    for (MazeNode* node : nodes) {
        for (int d = DirUp; d <= DirRight; ++d) {
            MazeNode* next = node->GetNeighbor(d);
            if (next == nullptr) {
                continue;
            }
            SCOPED_TRACE("node " + std::to_string(IndexOf(nodes, node)) + ", way " + std::to_string(d));
            const bool vertical = d == DirUp || d == DirDown;
            if (vertical) {
                EXPECT_EQ(next->GetX(), node->GetX());
                EXPECT_EQ(next->GetY() < node->GetY(), d == DirUp);
                EXPECT_NE(next->GetY(), node->GetY());
            } else {
                EXPECT_EQ(next->GetY(), node->GetY());
                EXPECT_EQ(next->GetX() < node->GetX(), d == DirLeft);
                EXPECT_NE(next->GetX(), node->GetX());
            }
            EXPECT_EQ(next->GetNeighbor(d ^ 1), node) << "a link with no way back";
        }
    }
}

TEST_F(MazeData, DoorStandsAboveHomeWithARealLinkDown) {
    MazeNode* door = nodes[kDoorNodeIndex];
    MazeNode* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(door->IsDoor());
    EXPECT_EQ(door->GetNeighbor(DirDown), home);
    EXPECT_NE(home->GetNeighbor(DirLeft), nullptr) << "an eaten chaser leaves home to the left";
    int homes = 0;
    for (MazeNode* node : nodes) {
        homes += node->GetHomeDirection() == kHomeMarker ? 1 : 0;
        if (node != door) {
            EXPECT_FALSE(node->IsDoor());
        }
    }
    EXPECT_EQ(homes, 1);
}

TEST_F(MazeData, HomeDirectionsLeadHomeFromEveryNode) {
    for (MazeNode* start : nodes) {
        SCOPED_TRACE("from node " + std::to_string(IndexOf(nodes, start)));
        MazeNode* node = start;
        std::size_t steps = 0;
        while (node->GetHomeDirection() != kHomeMarker && steps <= nodes.size()) {
            const int way = node->GetHomeDirection();
            ASSERT_GE(way, DirUp);
            ASSERT_LE(way, DirRight);
            ASSERT_NE(node->GetNeighbor(way), nullptr) << "a home direction without a link";
            node = node->GetNeighbor(way);
            ++steps;
        }
        EXPECT_EQ(node->GetHomeDirection(), kHomeMarker) << "the way home goes round in circles";
    }
}

// Chasers reach every node of the maze: they leave the pen through the
// door, and once eaten they come back in through it. In every mode each
// node must leave a chaser at least one way to go.
TEST_F(MazeData, EveryNodeLeavesAChaserAWayInEveryMode) {
    Chaser chaser(0, 0, 0, 0, 0, ModeChase, &g_World);
    for (int mode : {ModeChase, ModeFrightened, ModeEaten, ModeAtHome}) {
        chaser.SetMode(mode);
        for (MazeNode* node : nodes) {
            bool open = false;
            for (int d = DirUp; d <= DirRight; ++d) {
                open = open || node->CanMove(d, &chaser);
            }
            EXPECT_TRUE(open) << "node " << IndexOf(nodes, node) << " in mode " << mode;
        }
    }
}

// A chaser at home only turns left or right, so every node it can get to
// that way must have a way left or right open to it.
TEST_F(MazeData, ChasersAtHomeAlwaysFindAWaySideways) {
    Chaser chaser(0, 0, 0, 0, 0, ModeAtHome, &g_World);
    std::set<MazeNode*> reached{Home()};
    std::vector<MazeNode*> waiting{Home()};
    while (!waiting.empty()) {
        MazeNode* node = waiting.back();
        waiting.pop_back();
        bool sideways = false;
        for (int d : {DirLeft, DirRight}) {
            if (node->CanMove(d, &chaser)) {
                sideways = true;
                if (reached.insert(node->GetNeighbor(d)).second) {
                    waiting.push_back(node->GetNeighbor(d));
                }
            }
        }
        EXPECT_TRUE(sideways) << "node " << IndexOf(nodes, node);
    }
    EXPECT_GE(reached.size(), 2u);
}

}  // namespace
