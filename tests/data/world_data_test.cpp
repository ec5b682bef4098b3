// The generated "objects.dat" and "dots.dat", loaded by the game's own
// readers on the generated maze: every actor where play needs it, and a
// level the player can clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "data_folder.h"
#include "world/game_world.h"
#include "world/load_objects.h"

namespace {

using data_testing::IndexOf;
using data_testing::Segment;

class WorldData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadMaze());
        ASSERT_TRUE(LoadObjects());
        nodes = data_testing::LoadedNodes();
        ASSERT_GE(g_World.GetActorCount(), kFirstDotIndex);
        segments = data_testing::PlayerSegments(nodes, g_World.GetActor(kPlayerIndex));
        home = data_testing::HomeNode(nodes);
        ASSERT_NE(home, nullptr);
    }

    bool OnPlayerCorridor(int x, int y) const {
        for (const Segment& segment : segments) {
            if (segment.Holds(x, y)) {
                return true;
            }
        }
        return false;
    }

    bool PlayerReaches(MazeNode* node) const {
        for (const Segment& segment : segments) {
            if (segment.from == node || segment.to == node) {
                return true;
            }
        }
        return false;
    }

    data_testing::InDataFolder folder;
    std::vector<MazeNode*> nodes;
    std::vector<Segment> segments;
    MazeNode* home = nullptr;
};

TEST_F(WorldData, ObjectsFileHoldsItsEightySixValues) {
    const data_testing::Integers file = data_testing::ReadIntegers("objects.dat");
    EXPECT_TRUE(file.onlyIntegers);
    EXPECT_EQ(file.values.size(), 86u);
    EXPECT_EQ(g_World.GetLifeIconCount(), kLifeIconCount);
    EXPECT_EQ(g_World.GetBannerCount(), kBannerCount);
}

TEST_F(WorldData, PlayerStartsOnANodeBelowThePen) {
    Actor* player = g_World.GetActor(kPlayerIndex);
    MazeNode* start = player->GetTargetNode();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(player->GetMode(), ModeNone);
    EXPECT_EQ(player->GetX(), start->GetX());
    EXPECT_EQ(player->GetY(), start->GetY());
    EXPECT_GT(start->GetY(), home->GetY());
    EXPECT_FALSE(start->IsDoor());
}

// Each chaser starts at the door or inside the pen, moving one pixel along a
// way open to it there, so that it decides at the first step of play; a
// chaser standing still would never move.
TEST_F(WorldData, ChasersStartInThePenMovingAlongAnOpenWay) {
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        SCOPED_TRACE("chaser " + std::to_string(i));
        Actor* chaser = g_World.GetActor(i);
        MazeNode* start = chaser->GetTargetNode();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(chaser->GetMode(), ModeChase);
        EXPECT_TRUE(start->IsDoor() || !PlayerReaches(start)) << "starts outside the pen";
        EXPECT_EQ(chaser->GetX(), start->GetX());
        EXPECT_EQ(chaser->GetY(), start->GetY());
        EXPECT_EQ(std::abs(chaser->GetDX()) + std::abs(chaser->GetDY()), 1);
        EXPECT_TRUE(start->CanMove(chaser->GetDirection(), chaser));
    }
}

TEST_F(WorldData, FurtherObjectsHaveNoNode) {
    for (int i = kLastChaserIndex + 1; i < kFirstPowerPillIndex; ++i) {
        EXPECT_EQ(g_World.GetActor(i)->GetTargetNode(), nullptr) << "actor " << i;
        EXPECT_EQ(g_World.GetActor(i)->GetMode(), ModeNone) << "actor " << i;
    }
}

TEST_F(WorldData, PowerPillsLieOnCorridorsNearTheFourCorners) {
    std::set<std::pair<bool, bool>> corners;
    for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
        Actor* pill = g_World.GetActor(i);
        EXPECT_TRUE(OnPlayerCorridor(pill->GetX(), pill->GetY())) << "pill " << i;
        const bool right = pill->GetX() > data_testing::kScreenWidth / 2;
        const bool low = pill->GetY() > data_testing::kScreenHeight / 2;
        const int cornerX = right ? data_testing::kScreenWidth : 0;
        const int cornerY = low ? data_testing::kScreenHeight : 0;
        EXPECT_LT(std::abs(pill->GetX() - cornerX) + std::abs(pill->GetY() - cornerY), 160) << "pill " << i;
        corners.insert({right, low});
    }
    EXPECT_EQ(corners.size(), 4u);
}

// The life icons sit in the bottom row, clear of the maze and of the
// score's box; the banner stands over the pen's door, between the door and
// home.
TEST_F(WorldData, LifeIconsAndBannerStandClearOfPlay) {
    int lowestNode = 0;
    for (MazeNode* node : nodes) {
        lowestNode = std::max(lowestNode, node->GetY());
    }
    const RECT score{144, 564, 207, 579};
    for (int i = 0; i < kLifeIconCount; ++i) {
        Actor* icon = g_World.GetLifeIcon(i);
        const int left = icon->GetX() - data_testing::kSpriteSize / 2;
        const int top = icon->GetY() - data_testing::kSpriteSize;
        SCOPED_TRACE("life icon " + std::to_string(i));
        EXPECT_GE(top, lowestNode);
        EXPECT_GE(left, 0);
        EXPECT_LE(icon->GetY(), data_testing::kScreenHeight);
        EXPECT_LE(left + data_testing::kSpriteSize, data_testing::kScreenWidth);
        EXPECT_TRUE(left >= score.right || left + data_testing::kSpriteSize <= score.left);
        if (i > 0) {
            EXPECT_GE(left, g_World.GetLifeIcon(i - 1)->GetX() + data_testing::kSpriteSize / 2);
        }
    }
    MazeNode* door = nodes[kDoorNodeIndex];
    for (int i = 0; i < kBannerCount; ++i) {
        Actor* banner = g_World.GetBanner(i);
        EXPECT_FALSE(banner->IsActive());
        EXPECT_EQ(banner->GetX(), door->GetX());
        EXPECT_GT(banner->GetY(), door->GetY());
        EXPECT_LT(banner->GetY(), home->GetY());
    }
}

TEST_F(WorldData, EveryDotLiesOnACorridorThePlayerWalks) {
    std::set<std::pair<int, int>> places;
    for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
        places.insert({g_World.GetActor(i)->GetX(), g_World.GetActor(i)->GetY()});
    }
    for (int i = kFirstDotIndex; i < g_World.GetActorCount(); ++i) {
        Actor* dot = g_World.GetActor(i);
        EXPECT_TRUE(OnPlayerCorridor(dot->GetX(), dot->GetY())) << "dot " << i << " out of the player's reach";
        EXPECT_TRUE(places.insert({dot->GetX(), dot->GetY()}).second)
            << "dot " << i << " shares its place with a dot or a pill";
    }
    EXPECT_FALSE(g_World.IsLevelCleared());
}

TEST_F(WorldData, EveryCorridorOfThePlayerHoldsADotEverySixteenPixels) {
    std::set<std::pair<int, int>> places;
    for (int i = kFirstPowerPillIndex; i < g_World.GetActorCount(); ++i) {
        places.insert({g_World.GetActor(i)->GetX(), g_World.GetActor(i)->GetY()});
    }
    for (const Segment& segment : segments) {
        const int length = segment.to->GetX() - segment.from->GetX() + segment.to->GetY() - segment.from->GetY();
        ASSERT_EQ(length % data_testing::kDotStep, 0);
        const int stepX = segment.to->GetX() > segment.from->GetX() ? data_testing::kDotStep : 0;
        const int stepY = segment.to->GetY() > segment.from->GetY() ? data_testing::kDotStep : 0;
        for (int k = 0; k <= length / data_testing::kDotStep; ++k) {
            const int x = segment.from->GetX() + k * stepX;
            const int y = segment.from->GetY() + k * stepY;
            EXPECT_EQ(places.count({x, y}), 1u) << "nothing to eat at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
