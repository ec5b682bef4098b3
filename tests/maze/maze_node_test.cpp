/*
 * Checks MazeNode on hand-built crossings: a centre node with up to four outer neighbours, plus a
 * door flag that decides who may go down. The table tests ask CanMove in every direction, either
 * as a plain Actor or as a Chaser in the row's mode, which pins the door rule down mode by mode.
 * The other tests check that a node keeps its constructor values, refuses ways outside its four
 * links, and leaves its neighbours alone when it is deleted.
 */
#include "maze/maze_node.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_types.h"
#include "world/chaser.h"

namespace {

// Four nodes around a centre, linked in Direction order.
struct Crossing {
    // Each outer node sits 16 pixels off the centre, and its last argument points back at it; only
    // the centre's is ever read.
    MazeNode up{100, 84, 2, DirDown};
    MazeNode down{100, 116, 3, DirUp};
    MazeNode left{84, 100, 4, DirRight};
    MazeNode right{116, 100, 5, DirLeft};
    MazeNode centre{100, 100, 1, DirUp};

    void Link(bool withUp, bool withDown, bool withLeft, bool withRight) {
        // The list runs Up, Down, Left, Right, so slot i is direction i; a null slot is a missing
        // link.
        centre.SetNeighbors({withUp ? &up : nullptr, withDown ? &down : nullptr,
                             withLeft ? &left : nullptr, withRight ? &right : nullptr});
    }
};

// The answers of one actor for DirUp, DirDown, DirLeft, DirRight.
struct DoorCase {
    const char* what;
    int mode;
    bool door;
    bool linked;
    bool open[4];
};

TEST(MazeNodeTest, DoorRuleAsItsTable) {
    // On a door, down is shut to every actor but an eaten chaser. That chaser may go down even
    // with no links at all, while its other ways still need a link.
    const DoorCase cases[] = {
        {"player, door, all links", ModeNone, true, true, {true, false, true, true}},
        {"chasing, door, all links", ModeChase, true, true, {true, false, true, true}},
        {"frightened, door, all links", ModeFrightened, true, true, {true, false, true, true}},
        {"at home, door, all links", ModeAtHome, true, true, {true, false, true, true}},
        {"eaten, door, all links", ModeEaten, true, true, {true, true, true, true}},
        {"player, door, no links", ModeNone, true, false, {false, false, false, false}},
        {"chasing, door, no links", ModeChase, true, false, {false, false, false, false}},
        {"frightened, door, no links", ModeFrightened, true, false, {false, false, false, false}},
        {"at home, door, no links", ModeAtHome, true, false, {false, false, false, false}},
        {"eaten, door, no links", ModeEaten, true, false, {false, true, false, false}},
        {"player, plain node, all links", ModeNone, false, true, {true, true, true, true}},
        {"chasing, plain node, all links", ModeChase, false, true, {true, true, true, true}},
        {"eaten, plain node, all links", ModeEaten, false, true, {true, true, true, true}},
        {"player, plain node, no links", ModeNone, false, false, {false, false, false, false}},
        {"eaten, plain node, no links", ModeEaten, false, false, {false, false, false, false}},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Crossing crossing;
        // A row has either all four links or none; the partly linked door has its own test below.
        crossing.Link(c.linked, c.linked, c.linked, c.linked);
        crossing.centre.SetDoor(c.door);
        Chaser chaser(100, 100, 0, 0, 0, c.mode, nullptr);
        Actor player(100, 100, 0, 0, 0);
        // ModeNone stands for the player, so that row asks a plain Actor; every other mode asks a
        // Chaser built with that mode.
        Actor* actor = c.mode == ModeNone ? &player : static_cast<Actor*>(&chaser);
        for (int dir = DirUp; dir <= DirRight; ++dir) {
            // open[] is indexed by the direction value itself, which the Up-to-Right order of Link
            // makes line up.
            EXPECT_EQ(crossing.centre.CanMove(dir, actor), c.open[dir]) << "direction " << dir;
        }
    }
}

TEST(MazeNodeTest, DoorWithSomeLinksOpensOnlyThoseToAnEatenChaser) {
    Crossing crossing;
    crossing.Link(true, false, false, true);
    crossing.centre.SetDoor(true);
    Chaser eaten(100, 100, 0, 0, 0, ModeEaten, nullptr);
    EXPECT_TRUE(crossing.centre.CanMove(DirUp, &eaten));
    // Down has no link here and is still open, because the door lets an eaten chaser through; left
    // stays shut because it is unlinked.
    EXPECT_TRUE(crossing.centre.CanMove(DirDown, &eaten));
    EXPECT_FALSE(crossing.centre.CanMove(DirLeft, &eaten));
    EXPECT_TRUE(crossing.centre.CanMove(DirRight, &eaten));
}

TEST(MazeNodeTest, KeepsWhatTheReaderGaveIt) {
    Crossing crossing;
    crossing.Link(false, true, true, false);
    MazeNode& node = crossing.centre;
    EXPECT_EQ(node.GetX(), 100);
    EXPECT_EQ(node.GetY(), 100);
    EXPECT_EQ(node.GetId(), 1);
    EXPECT_EQ(node.GetHomeDirection(), DirUp);
    EXPECT_FALSE(node.IsDoor());
    EXPECT_EQ(node.GetNeighbor(DirUp), nullptr);
    EXPECT_EQ(node.GetNeighbor(DirDown), &crossing.down);
    EXPECT_EQ(node.GetNeighbor(DirLeft), &crossing.left);
    EXPECT_EQ(node.GetNeighbor(DirRight), nullptr);

    MazeNode home(200, 200, 7, kHomeMarker);
    // The home direction is stored as given, even when it is kHomeMarker rather than one of the
    // four ways.
    EXPECT_EQ(home.GetHomeDirection(), kHomeMarker);
    home.SetDoor(true);
    EXPECT_TRUE(home.IsDoor());
    home.SetDoor(false);
    EXPECT_FALSE(home.IsDoor());
}

TEST(MazeNodeTest, NoWayOutsideTheFourLinks) {
    Crossing crossing;
    crossing.Link(true, true, true, true);
    Actor player(100, 100, 0, 0, 0);
    // Out-of-range directions must neither index the link list nor count as open.
    for (int dir : {static_cast<int>(DirNone), 4, kNoOpenDirection}) {
        SCOPED_TRACE(dir);
        EXPECT_EQ(crossing.centre.GetNeighbor(dir), nullptr);
        EXPECT_FALSE(crossing.centre.CanMove(dir, &player));
    }
    // A node that was never given neighbours answers like one with every slot null.
    MazeNode unlinked(0, 0, 9, DirUp);
    EXPECT_EQ(unlinked.GetNeighbor(DirUp), nullptr);
    EXPECT_FALSE(unlinked.CanMove(DirUp, &player));
}

TEST(MazeNodeTest, DestroyingANodeLeavesItsNeighbours) {
    Crossing crossing;
    auto* node = new MazeNode(10, 10, 1, DirUp);
    node->SetNeighbors({&crossing.up, nullptr, nullptr, &crossing.right});
    // The centre's neighbours live in the Crossing, so the node must not own the nodes it links
    // to.
    delete node;
    EXPECT_EQ(crossing.up.GetX(), 100);
    EXPECT_EQ(crossing.right.GetY(), 100);
}

}  // namespace
