#include "maze/maze_navigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "maze/maze_node.h"
#include "world/actor.h"
#include "world/chaser.h"
#include "world/game_world.h"

namespace {

// An actor whose decision at a node is whatever the test sets, and which
// remembers the node it stood on when it was asked.
class ScriptedActor : public Actor {
public:
    ScriptedActor() : Actor(0, 0, 0, 0, 0) {}

    int ChooseDirection(int) override {
        askedAt = GetTargetNode();
        ++decisions;
        return answer;
    }
    int GetMode() override { return mode; }

    void SetStep(int stepX, int stepY) {
        dx = stepX;
        dy = stepY;
    }

    int answer = DirUp;
    int mode = ModeNone;
    MazeNode* askedAt = nullptr;
    int decisions = 0;
};

class TestNavigator : public MazeNavigator {
public:
    int PendingTurn() const { return pendingTurn; }
};

int Opposite(int dir) {
    static const int opposite[] = {DirDown, DirUp, DirRight, DirLeft};
    return opposite[dir];
}

// Hand-built nodes, linked both ways.
class TestMaze {
public:
    MazeNode* Add(int x, int y) {
        owned.push_back(std::make_unique<MazeNode>(x, y, static_cast<int>(owned.size()) + 1, DirUp));
        links.emplace_back(4, nullptr);
        owned.back()->SetNeighbors(links.back());
        return owned.back().get();
    }
    void Link(MazeNode* a, int dir, MazeNode* b) {
        SetLink(a, dir, b);
        SetLink(b, Opposite(dir), a);
    }
    std::vector<MazeNode*> Nodes() const {
        std::vector<MazeNode*> nodes;
        for (const auto& node : owned) {
            nodes.push_back(node.get());
        }
        return nodes;
    }

private:
    void SetLink(MazeNode* node, int dir, MazeNode* to) {
        const int i = node->GetId() - 1;
        links[i][dir] = to;
        node->SetNeighbors(links[i]);
    }

    std::vector<std::unique_ptr<MazeNode>> owned;
    std::vector<std::vector<MazeNode*>> links;
};

// The maze of every test, corridors of 80 pixels; D is the pen's door.
//
//              U (100, 20)
//              |
//  L (20,100)--C (100,100)--R (180,100)
//              |
//  F (20,180)--D (100,180)
//              |
//              E (100,260)
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = maze.Add(100, 100);
        u = maze.Add(100, 20);
        l = maze.Add(20, 100);
        r = maze.Add(180, 100);
        d = maze.Add(100, 180);
        f = maze.Add(20, 180);
        e = maze.Add(100, 260);
        maze.Link(c, DirUp, u);
        maze.Link(c, DirLeft, l);
        maze.Link(c, DirRight, r);
        maze.Link(c, DirDown, d);
        maze.Link(d, DirLeft, f);
        maze.Link(d, DirDown, e);
        d->SetDoor(true);
        for (int i = 0; i <= kLastChaserIndex + 1; ++i) {
            actor.push_back(new ScriptedActor);
            world.AddToActors(actor.back());
        }
        actor[kFirstChaserIndex]->mode = ModeChase;
        nav.Init(maze.Nodes(), &world);
    }

    // Puts an actor at (x, y), moving one pixel a frame in dir (or still),
    // on its way from `from` to `to`.
    void Place(int index, int x, int y, int dir, MazeNode* to, MazeNode* from) {
        ScriptedActor* a = actor[index];
        a->SetPosition(x, y);
        a->SetStep(0, 0);
        a->SetDirection(dir);
        a->SetTargetNode(to);
        a->SetPreviousNode(from);
    }

    void Frames(int index, int count) {
        for (int i = 0; i < count; ++i) {
            nav.UpdateActor(index);
        }
    }

    void ExpectAt(int index, int x, int y) {
        EXPECT_EQ(actor[index]->GetX(), x);
        EXPECT_EQ(actor[index]->GetY(), y);
    }

    TestMaze maze;
    GameWorld world;
    TestNavigator nav;
    std::vector<ScriptedActor*> actor;  // owned by the world
    MazeNode *c, *u, *l, *r, *d, *f, *e;
};

// The player heads for C along each of the four ways in turn, from the
// neighbour on the far side; keys come while C lies `ahead` pixels off.
// It stands exactly on C after `ahead` frames, and turns there at the next.
TEST_F(NavigatorTest, KeysBeforeANodeAreBufferedWithinFortyPixelsEveryWay) {
    struct Approach {
        const char* name;
        int dir;
        int unitX, unitY;   // one pixel along dir
        MazeNode* from;     // the node it comes from
        int side, other;    // the two ways across dir
    };
    const Approach approaches[] = {
        {"up", DirUp, 0, -1, d, DirLeft, DirRight},
        {"down", DirDown, 0, 1, u, DirLeft, DirRight},
        {"left", DirLeft, -1, 0, r, DirUp, DirDown},
        {"right", DirRight, 1, 0, l, DirUp, DirDown},
    };
    enum Way { Straight, Side, Other };
    struct Case {
        const char* name;
        int ahead;
        std::vector<Way> keys;
        bool buffered;  // the last key is the buffered turn
        Way wayAfterC;
    };
    const Case cases[] = {
        {"41 pixels: dropped", 41, {Side}, false, Straight},
        {"40 pixels: buffered", 40, {Side}, true, Side},
        {"the later of two keys", 30, {Side, Other}, true, Other},
        {"no key goes straight on", 30, {}, false, Straight},
        {"a key one pixel off", 1, {Side}, true, Side},
    };
    for (const Approach& way : approaches) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + row.name);
            auto dirOf = [&](Way w) { return w == Side ? way.side : w == Other ? way.other : way.dir; };
            nav.Init(maze.Nodes(), &world);
            const int startX = 100 - way.unitX * row.ahead;
            const int startY = 100 - way.unitY * row.ahead;
            Place(kPlayerIndex, startX, startY, way.dir, c, way.from);
            for (Way key : row.keys) {
                nav.SteerActor(kPlayerIndex, dirOf(key));
            }
            EXPECT_EQ(nav.PendingTurn(), row.buffered ? dirOf(row.keys.back()) : DirNone);
            ExpectAt(kPlayerIndex, startX, startY);

            ScriptedActor* player = actor[kPlayerIndex];
            Frames(kPlayerIndex, row.ahead);
            ExpectAt(kPlayerIndex, 100, 100);
            EXPECT_EQ(player->GetTargetNode(), c);

            Frames(kPlayerIndex, 1);
            const int after = dirOf(row.wayAfterC);
            EXPECT_EQ(player->GetDirection(), after);
            EXPECT_EQ(player->GetTargetNode(), c->GetNeighbor(after));
            EXPECT_EQ(player->GetPreviousNode(), c);
            MazeNode* next = c->GetNeighbor(after);
            ExpectAt(kPlayerIndex, 100 + (next->GetX() > 100) - (next->GetX() < 100),
                     100 + (next->GetY() > 100) - (next->GetY() < 100));
            EXPECT_EQ(nav.PendingTurn(), DirNone);
        }
    }
}

TEST_F(NavigatorTest, ABufferedTurnTheNodeRefusesIsDroppedThere) {
    struct Case {
        const char* name;
        int startY;
        int dir;
        MazeNode* to;
        MazeNode* from;
        int key;
        int frames;
        MazeNode* target;  // the target node afterwards
        int x, y;
        int step;  // the way it moves afterwards
    };
    // Up from E with Right buffered for the door D: no way right, so it goes
    // on up, and the turn is not tried again at C, where right is open.
    // Down to E with Left buffered: E is a dead end, so it stops on E.
    const Case cases[] = {
        {"straight on, not tried later", 200, DirUp, d, e, DirRight, 20 + 1 + 79 + 1, u, 100, 99,
         DirUp},
        {"stops on the dead end", 230, DirDown, e, d, DirLeft, 30 + 1 + 5, e, 100, 260, DirNone},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        nav.Init(maze.Nodes(), &world);
        Place(kPlayerIndex, 100, row.startY, row.dir, row.to, row.from);
        nav.SteerActor(kPlayerIndex, row.key);
        EXPECT_EQ(nav.PendingTurn(), row.key);
        Frames(kPlayerIndex, row.frames);
        EXPECT_EQ(actor[kPlayerIndex]->GetTargetNode(), row.target);
        ExpectAt(kPlayerIndex, row.x, row.y);
        EXPECT_EQ(actor[kPlayerIndex]->GetDirection(), row.step);
        EXPECT_EQ(nav.PendingTurn(), DirNone);
    }
}

TEST_F(NavigatorTest, AReversalBetweenNodesKeepsTheBufferedTurn) {
    ScriptedActor* player = actor[kPlayerIndex];
    Place(kPlayerIndex, 100, 130, DirUp, c, d);
    nav.SteerActor(kPlayerIndex, DirLeft);
    nav.SteerActor(kPlayerIndex, DirDown);

    // Back at once, no link looked at; the left turn now waits for D.
    EXPECT_EQ(player->GetDirection(), DirDown);
    EXPECT_EQ(player->GetTargetNode(), d);
    EXPECT_EQ(player->GetPreviousNode(), c);
    ExpectAt(kPlayerIndex, 100, 130);
    EXPECT_EQ(nav.PendingTurn(), DirLeft);

    Frames(kPlayerIndex, 50 + 1);
    EXPECT_EQ(player->GetTargetNode(), f);
    EXPECT_EQ(player->GetPreviousNode(), d);
    ExpectAt(kPlayerIndex, 99, 180);
}

TEST_F(NavigatorTest, AKeyOnTheNodeIsTakenOnlyWhereTheNodeAllowsIt) {
    struct Case {
        const char* name;
        MazeNode* node;
        int dir;      // the way the player already moves, or none
        int key;
        MazeNode* target;
        int step;
    };
    const Case cases[] = {
        {"still, open way", c, DirNone, DirLeft, l, DirLeft},
        {"still, no link", e, DirNone, DirLeft, e, DirNone},
        {"still, down from the door", d, DirNone, DirDown, d, DirNone},
        {"still, left from the door", d, DirNone, DirLeft, f, DirLeft},
        {"moving, back where the node allows it", c, DirUp, DirDown, d, DirDown},
        {"moving, back down the door: straight on", d, DirUp, DirDown, c, DirUp},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        nav.Init(maze.Nodes(), &world);
        Place(kPlayerIndex, row.node->GetX(), row.node->GetY(), row.dir, row.node, nullptr);
        nav.SteerActor(kPlayerIndex, row.key);
        ScriptedActor* player = actor[kPlayerIndex];
        EXPECT_EQ(player->GetTargetNode(), row.target);
        EXPECT_EQ(player->GetPreviousNode(), row.target == row.node ? nullptr : row.node);
        EXPECT_EQ(player->GetDirection(), row.step);
        EXPECT_EQ(nav.PendingTurn(), DirNone);
        // The first pixel comes with the next frame step.
        ExpectAt(kPlayerIndex, row.node->GetX(), row.node->GetY());
    }
}

TEST_F(NavigatorTest, AStillPlayerOffItsNodeDropsEveryKey) {
    Place(kPlayerIndex, 100, 130, DirNone, c, d);
    for (int key : {DirUp, DirDown, DirLeft, DirRight}) {
        nav.SteerActor(kPlayerIndex, key);
        EXPECT_EQ(nav.PendingTurn(), DirNone);
        EXPECT_EQ(actor[kPlayerIndex]->GetDirection(), DirNone);
        EXPECT_EQ(actor[kPlayerIndex]->GetTargetNode(), c);
        ExpectAt(kPlayerIndex, 100, 130);
    }
    Frames(kPlayerIndex, 5);
    ExpectAt(kPlayerIndex, 100, 130);
}

TEST_F(NavigatorTest, AMovingPlayerStandsOnEachNodeForOneFrameAndStopsAtAWall) {
    // From L to the right: through C, then R, a dead end.
    Place(kPlayerIndex, 20, 100, DirRight, c, l);
    int framesOnC = 0;
    int framesOnR = 0;
    for (int frame = 0; frame < 200; ++frame) {
        nav.UpdateActor(kPlayerIndex);
        const int x = actor[kPlayerIndex]->GetX();
        framesOnC += x == c->GetX() ? 1 : 0;
        framesOnR += x == r->GetX() ? 1 : 0;
        EXPECT_EQ(actor[kPlayerIndex]->GetY(), 100);
    }
    EXPECT_EQ(framesOnC, 1);
    EXPECT_EQ(framesOnR, 200 - 160 + 1);
    EXPECT_EQ(actor[kPlayerIndex]->GetDirection(), DirNone);
    EXPECT_EQ(actor[kPlayerIndex]->GetTargetNode(), r);

    // It stays until a key names a way R has.
    nav.SteerActor(kPlayerIndex, DirUp);
    Frames(kPlayerIndex, 3);
    ExpectAt(kPlayerIndex, 180, 100);
    nav.SteerActor(kPlayerIndex, DirLeft);
    Frames(kPlayerIndex, 3);
    ExpectAt(kPlayerIndex, 177, 100);
    EXPECT_EQ(actor[kPlayerIndex]->GetTargetNode(), c);
}

TEST_F(NavigatorTest, AFrozenActorNeitherTurnsNorMovesNorTakesKeys) {
    ScriptedActor* player = actor[kPlayerIndex];
    ScriptedActor* chaser = actor[kFirstChaserIndex];
    Place(kPlayerIndex, 100, 130, DirUp, c, d);
    nav.SteerActor(kPlayerIndex, DirLeft);
    player->ToggleFrozen();
    for (int key : {DirUp, DirDown, DirRight}) {
        nav.SteerActor(kPlayerIndex, key);
    }
    EXPECT_EQ(nav.PendingTurn(), DirLeft);
    EXPECT_EQ(player->GetDirection(), DirUp);
    EXPECT_EQ(player->GetTargetNode(), c);

    // Frozen right on their nodes, with a step: still no turn.
    Place(kPlayerIndex, 100, 100, DirUp, c, d);
    Place(kFirstChaserIndex, 100, 100, DirUp, c, d);
    chaser->ToggleFrozen();
    Frames(kPlayerIndex, 3);
    Frames(kFirstChaserIndex, 3);
    for (ScriptedActor* a : {player, chaser}) {
        EXPECT_EQ(a->GetX(), 100);
        EXPECT_EQ(a->GetY(), 100);
        EXPECT_EQ(a->GetTargetNode(), c);
        EXPECT_EQ(a->GetDirection(), DirUp);
    }
    EXPECT_EQ(chaser->decisions, 0);
    EXPECT_EQ(nav.PendingTurn(), DirLeft);
}

TEST_F(NavigatorTest, AStepOfTwoPassingANodeCountsAsArrived) {
    // One pixel short of C, moving right two a frame: the first move passes
    // C by one pixel, the second frame turns there and moves one pixel on.
    // The player is put back onto C before it turns; a chaser is not.
    struct Case {
        const char* name;
        int index;
        int x;  // after the two frames
    };
    const Case cases[] = {
        {"player", kPlayerIndex, 101},
        {"chaser", kFirstChaserIndex, 102},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedActor* a = actor[row.index];
        Place(row.index, 99, 100, DirNone, c, l);
        a->SetStep(2, 0);
        a->answer = DirRight;
        Frames(row.index, 2);
        ExpectAt(row.index, row.x, 100);
        EXPECT_EQ(a->GetTargetNode(), r);
        EXPECT_EQ(a->GetPreviousNode(), c);
        EXPECT_EQ(a->GetDX(), 1);
    }
}

TEST_F(NavigatorTest, AChaserDecidesOnItsNodeAndMovesInTheSameFrame) {
    ScriptedActor* chaser = actor[2];
    Place(2, 100, 100, DirUp, c, d);
    chaser->answer = DirRight;
    nav.UpdateActor(2);
    EXPECT_EQ(chaser->decisions, 1);
    EXPECT_EQ(chaser->askedAt, c);
    EXPECT_EQ(chaser->GetTargetNode(), r);
    EXPECT_EQ(chaser->GetPreviousNode(), c);
    EXPECT_EQ(chaser->GetDirection(), DirRight);
    ExpectAt(2, 101, 100);

    // A chaser with no step never counts as arrived.
    ScriptedActor* still = actor[3];
    Place(3, 100, 100, DirNone, c, d);
    Frames(3, 5);
    EXPECT_EQ(still->decisions, 0);
    ExpectAt(3, 100, 100);
}

TEST_F(NavigatorTest, AChaserDecisionThatLeadsNowhereStopsItOnItsNode) {
    // E has a way up only.
    const int answers[] = {kNoOpenDirection, DirNone, 4, DirDown, DirLeft, DirRight};
    for (int answer : answers) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        ScriptedActor* chaser = actor[kLastChaserIndex];
        Place(kLastChaserIndex, 100, 260, DirDown, e, d);
        chaser->answer = answer;
        Frames(kLastChaserIndex, 3);
        EXPECT_EQ(chaser->decisions, 1);
        EXPECT_EQ(chaser->GetDirection(), DirNone);
        EXPECT_EQ(chaser->GetTargetNode(), e);
        EXPECT_EQ(chaser->GetPreviousNode(), d);
        ExpectAt(kLastChaserIndex, 100, 260);
        chaser->decisions = 0;
    }
}

TEST_F(NavigatorTest, AReversalWithNoNodeBehindIsDropped) {
    ScriptedActor* player = actor[kPlayerIndex];
    Place(kPlayerIndex, 100, 130, DirUp, c, nullptr);
    nav.SteerActor(kPlayerIndex, DirDown);
    EXPECT_EQ(player->GetDirection(), DirUp);
    EXPECT_EQ(player->GetTargetNode(), c);
    EXPECT_EQ(player->GetPreviousNode(), nullptr);
    EXPECT_EQ(nav.PendingTurn(), DirNone);
}

TEST_F(NavigatorTest, AnActorWithoutATargetNodeIsOnlyMoved) {
    for (int index : {kPlayerIndex, kFirstChaserIndex}) {
        SCOPED_TRACE(index);
        ScriptedActor* a = actor[index];
        Place(index, 100, 100, DirUp, nullptr, nullptr);
        for (int key : {DirUp, DirDown, DirLeft, DirRight}) {
            nav.SteerActor(index, key);
        }
        Frames(index, 2);
        ExpectAt(index, 100, 98);
        EXPECT_EQ(a->GetTargetNode(), nullptr);
        EXPECT_EQ(a->decisions, 0);
        EXPECT_EQ(nav.PendingTurn(), DirNone);
    }
}

TEST_F(NavigatorTest, AnActorBeyondTheChasersIsOnlyMoved) {
    const int index = kLastChaserIndex + 1;
    Place(index, 100, 100, DirUp, c, d);
    Frames(index, 2);
    ExpectAt(index, 100, 98);
    EXPECT_EQ(actor[index]->GetTargetNode(), c);
    EXPECT_EQ(actor[index]->decisions, 0);
}

TEST_F(NavigatorTest, KeysOutsideTheFourWaysAreDropped) {
    Place(kPlayerIndex, 100, 100, DirNone, c, nullptr);
    const int keys[] = {DirNone, 4, -10, 1000};
    for (int key : keys) {
        nav.SteerActor(kPlayerIndex, key);
        EXPECT_EQ(actor[kPlayerIndex]->GetTargetNode(), c);
        EXPECT_EQ(actor[kPlayerIndex]->GetDirection(), DirNone);
        EXPECT_EQ(nav.PendingTurn(), DirNone);
    }
}

TEST_F(NavigatorTest, GetNodeAnswersNullOutsideTheList) {
    EXPECT_EQ(nav.GetNode(0), c);
    EXPECT_EQ(nav.GetNode(6), e);
    for (int index : {-1, 7, 1 << 30}) {
        EXPECT_EQ(nav.GetNode(index), nullptr) << index;
    }
}

TEST(NavigatorWithoutWorld, DoesNothing) {
    MazeNavigator nav;
    EXPECT_EQ(nav.GetNode(0), nullptr);
    nav.SteerActor(kPlayerIndex, DirUp);
    nav.UpdateActor(kPlayerIndex);
}

}  // namespace
