/*
 * Checks how Chaser picks a way at a maze node. The fixture builds a world with the player as
 * actor 0 at (100, 400) and four TestChasers far to the right. Each test puts one chaser on the
 * four-way Crossing, moves the player, the clock or the mode, and calls ChooseDirection. The
 * chaser draws from the standard generator, so tests call RawDraws to learn the coming draws for a
 * seed and reseed, then scale them with InRange to predict a random way. At moves the headless
 * clock that times fright and the stay at home.
 */
#include "world/chaser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "maze/maze_node.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "tidy_world.h"
#include "world/game_world.h"
#include "world/timer.h"

namespace {

// A node at (100, 100) with a neighbour 16 pixels away in each direction.
struct Crossing {
    MazeNode up{100, 84, 2, DirDown};
    MazeNode down{100, 116, 3, DirUp};
    MazeNode left{84, 100, 4, DirRight};
    MazeNode right{116, 100, 5, DirLeft};
    MazeNode centre{100, 100, 1, DirUp};

    // Fills the centre's slots in up, down, left, right order, with null for a closed way. Each
    // call overwrites the last, so a loop can relink the same nodes for every case.
    MazeNode* Link(bool withUp, bool withDown, bool withLeft, bool withRight) {
        centre.SetNeighbors({withUp ? &up : nullptr, withDown ? &down : nullptr,
                             withLeft ? &left : nullptr, withRight ? &right : nullptr});
        return &centre;
    }
};

// The first `count` numbers the standard generator gives after `seed`; the
// generator is then seeded again, so that the chaser draws the same ones.
std::vector<int> RawDraws(unsigned seed, int count) {
    // Drawing here uses up the sequence, so the second srand is what lets the chaser draw these
    // same numbers in this order.
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(std::rand());
    }
    std::srand(seed);
    return draws;
}

// Scales by modulo into lo..hi inclusive: raw 17 into 0..3 gives 17 % 4 = 1. The tests expect the
// chaser to scale its draws the same way.
int InRange(int raw, int lo, int hi) {
    return lo + raw % (hi - lo + 1);
}

// A chaser whose streak a test may start afresh.
class TestChaser : public Chaser {
public:
    using Chaser::Chaser;
    // Zeroing the protected streak lets a loop reuse one chaser without earlier greedy decisions
    // counting toward its limit.
    void RestartStreak() { chaseStreak = 0; }
};

class ChaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        g_Timer.Start();
        world.BuildAnimationSets();
        // Actor 0 is the player, which the chasers head for and measure their distance to.
        world.AddActor(0, 100, 400, 0, 0, 0);
        // The chasers wait far from the player and from one another.
        for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
            // Chaser i waits at (700, 100 * i), e.g. chaser 2 at (700, 200), hundreds of pixels
            // from the crossing at (100, 100). That way only a chaser a test moves there can be
            // crowded. The world deletes them along with its other actors.
            world.AddToActors(new TestChaser(700, 100 * i, 1, 0, 0, ModeChase, &world));
        }
        player = world.GetActor(kPlayerIndex);
    }

    // The cast holds only for indices 1 to 4, the TestChasers added in SetUp.
    TestChaser* ChaserAt(int index) { return static_cast<TestChaser*>(world.GetActor(index)); }

    // Setting both the target and the exact position puts the chaser at a decision point on the
    // node, the state each decision test starts from.
    TestChaser* OnNode(int index, MazeNode* node) {
        TestChaser* chaser = ChaserAt(index);
        chaser->SetTargetNode(node);
        chaser->SetPosition(node->GetX(), node->GetY());
        return chaser;
    }

    static void At(std::uint32_t elapsed) { headless::SetNow(headless::kClockStart + elapsed); }

    // True while chaser i wears set number i, which the tests count as its own look rather than
    // the frightened or eaten one.
    bool HasOwnLook(int index) { return world.Wears(index, index); }

    world_testing::TidyWorld world;
    Actor* player = nullptr;
    Crossing crossing;
};

TEST_F(ChaserTest, StartsChasingWithTheFarLimit) {
    Chaser* chaser = ChaserAt(1);
    EXPECT_EQ(chaser->GetMode(), ModeChase);
    EXPECT_EQ(chaser->GetChaseLimit(), kChaseLimitFar);
    EXPECT_EQ(chaser->GetChaseStreak(), 0);
}

TEST_F(ChaserTest, EveryConstructionReseedsFromTheCalendarTime) {
    // Seeding with 12345 first means the match below can only come from the constructor reseeding
    // from CalendarTime, not from a leftover sequence.
    std::srand(12345);
    Chaser chaser(0, 0, 0, 0, 0, ModeChase, &world);
    const int afterConstruction = std::rand();
    std::srand(static_cast<unsigned>(CalendarTime(nullptr)));
    EXPECT_EQ(afterConstruction, std::rand());
}

// Chaser 2 has no dice; far from the player and uncrowded it chases greedily
// up to its limit, then takes one random way, then chases again.
TEST_F(ChaserTest, TwentyGreedyDecisionsThenOneRandom) {
    Chaser* chaser = OnNode(2, crossing.Link(true, true, true, true));
    // Each decision throws once; the random one then draws its way, which
    // is open at the first draw with all four ways open.
    const std::vector<int> draws = RawDraws(42, 2 * (kChaseLimitFar + 2));
    // next counts the draws used. With limit L, round 0 uses draws 0 to L-1 for its greedy throws,
    // draw L for the random decision's throw and draw L+1 for its way. Round 1 then starts at L+2,
    // so 2 * (L + 2) draws cover both rounds.
    std::size_t next = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= kChaseLimitFar; ++i) {
            ++next;
            // The player is straight below the crossing, so the greedy way is down.
            ASSERT_EQ(chaser->ChooseDirection(2), DirDown) << "round " << round << ", decision " << i;
            EXPECT_EQ(chaser->GetChaseStreak(), i);
        }
        ++next;
        EXPECT_EQ(chaser->ChooseDirection(2), InRange(draws[next++], 0, 3));
        EXPECT_EQ(chaser->GetChaseStreak(), 0);
    }
    // The player stays 300 pixels away, in the far band, so every decision keeps the far limit.
    EXPECT_EQ(chaser->GetChaseLimit(), kChaseLimitFar);
}

TEST_F(ChaserTest, DistanceBandsSetTheLimit) {
    struct Case {
        int distance;
        int limit;
    };
    // Each band is checked at its edges. Below 50 the limit is left at the 99 set just before; 50
    // to 99 gives near, 100 to 174 gives mid, and 175 on gives far.
    const Case cases[] = {{49, 99}, {50, kChaseLimitNear}, {99, kChaseLimitNear},
                          {100, kChaseLimitMid}, {174, kChaseLimitMid}, {175, kChaseLimitFar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Chaser* chaser = OnNode(2, crossing.Link(true, true, true, true));
        chaser->SetChaseLimit(99);
        // Moving the player along the row makes its distance to the chaser at (100, 100) exactly
        // c.distance.
        player->SetPosition(100 + c.distance, 100);
        chaser->ChooseDirection(2);
        EXPECT_EQ(chaser->GetChaseLimit(), c.limit);
    }
}

TEST_F(ChaserTest, CloseSinceConstructionKeepsTheFarLimit) {
    Chaser* chaser = OnNode(2, crossing.Link(true, true, true, true));
    // At 30 pixels the player is below the nearest band, which leaves the limit as construction
    // set it.
    player->SetPosition(130, 100);
    for (int i = 0; i < 5; ++i) {
        chaser->ChooseDirection(2);
    }
    EXPECT_EQ(chaser->GetChaseLimit(), kChaseLimitFar);
}

TEST_F(ChaserTest, CrowdingBelowThreePixelsMakesTheDecisionRandom) {
    // Hidden actors crowd a chaser too: the chasers are hidden during the
    // caught sequence, and the rule counts every other actor alike.
    struct Case {
        const char* what;
        int crowder;
        int offset;
        bool hidden;
        bool crowded;
    };
    const Case cases[] = {
        {"chaser 3 at 2", 3, 2, false, true},
        {"chaser 3 at 3", 3, 3, false, false},
        {"player at 2", kPlayerIndex, 2, false, true},
        {"player at 3", kPlayerIndex, 3, false, false},
        {"hidden chaser 3 at 2", 3, 2, true, true},
        {"hidden player at 2", kPlayerIndex, 2, true, true},
        {"hidden chaser 3 at 3", 3, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestChaser* chaser = OnNode(2, crossing.Link(true, true, true, true));
        chaser->RestartStreak();
        // Chaser 3 and the player go back far away for each case, so the only actor near the
        // crossing is the crowder.
        world.GetActor(3)->SetPosition(700, 300);
        world.GetActor(3)->SetActive(true);
        player->SetPosition(100, 400);
        player->SetActive(true);
        world.GetActor(c.crowder)->SetPosition(100, 100 + c.offset);
        world.GetActor(c.crowder)->SetActive(!c.hidden);
        // A crowded decision still throws first and then draws its way, so the way comes from the
        // second draw after seed 7.
        const int randomWay = InRange(RawDraws(7, 2)[1], 0, 3);
        const int answer = chaser->ChooseDirection(2);
        if (c.crowded) {
            EXPECT_EQ(answer, randomWay);
            EXPECT_EQ(chaser->GetChaseStreak(), 0);
        } else {
            // At 3 pixels the decision stays greedy. The player is below, at (100, 103) or (100,
            // 400), so that way is down.
            EXPECT_EQ(answer, DirDown);
            EXPECT_EQ(chaser->GetChaseStreak(), 1);
        }
    }
}

// The dice of each chaser, by its throw r of 0..9: a passing throw makes a
// greedy decision (streak 1), a failing one a random decision (streak 0).
TEST_F(ChaserTest, EachChaserThrowsItsOwnDice) {
    struct Case {
        int index;
        bool close;
        std::set<int> failing;
    };
    const Case cases[] = {
        {1, true, {8, 9}},           {1, false, {}},
        {3, true, {5, 6, 7, 8, 9}},  {3, false, {5, 6, 7, 8, 9}},
        {4, true, {8}},              {4, false, {}},
    };
    for (const Case& c : cases) {
        // Each seed leaves the chaser under test on the crossing. Putting every chaser back keeps
        // one case's chaser from crowding the next.
        for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
            ChaserAt(i)->SetPosition(700, 100 * i);
        }
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message() << "chaser " << c.index << (c.close ? " close" : " far")
                                            << ", seed " << seed);
            TestChaser* chaser = OnNode(c.index, crossing.Link(true, true, true, true));
            chaser->RestartStreak();
            // Close puts the player 40 pixels below and far puts it 300 below; both are outside
            // the crowding distance.
            player->SetPosition(100, c.close ? 140 : 400);
            // The throw is the first draw after the seed, scaled to 0..9. Seeds 1 to 60 are
            // expected to produce all ten values, which the check after the loop confirms.
            const int r = InRange(RawDraws(seed, 1)[0], 0, 9);
            seen.insert(r);
            chaser->ChooseDirection(c.index);
            EXPECT_EQ(chaser->GetChaseStreak(), c.failing.count(r) != 0 ? 0 : 1) << "r " << r;
        }
        EXPECT_EQ(seen.size(), 10u) << "every throw was tried";
    }
}

TEST_F(ChaserTest, GreedyProbeTakesTheFirstNearestWay) {
    Chaser* chaser = OnNode(1, crossing.Link(true, true, true, true));
    chaser->SetPosition(103, 100);  // passed the node a little
    player->SetPosition(150, 150);
    // From (150, 150) the down and right neighbours are both at truncated distance 60 (offsets 50
    // and 34). The tie goes to down, which is probed before right. The probe also moves the chaser
    // back onto the node.
    EXPECT_EQ(chaser->DirectionTowardPlayer(1), DirDown);
    EXPECT_EQ(chaser->GetX(), 100);
    EXPECT_EQ(chaser->GetY(), 100);
}

TEST_F(ChaserTest, GreedyProbeSkipsClosedWays) {
    Chaser* chaser = OnNode(1, crossing.Link(true, false, true, false));
    player->SetPosition(150, 150);
    // Only up and left are open, each at truncated distance 82 from the player (offsets 50 and
    // 66), and up is probed first.
    EXPECT_EQ(chaser->DirectionTowardPlayer(1), DirUp);
}

TEST_F(ChaserTest, NoOpenWayAnswersAtOnceAndLeavesTheChaserOnTheNode) {
    struct Case {
        const char* what;
        int mode;
        bool upDownOnly;  // else no links at all
        int drawsExpected;
    };
    const Case cases[] = {
        {"chasing, no links", ModeChase, false, 1},
        {"frightened, no links", ModeFrightened, false, 0},
        {"at home, only up and down", ModeAtHome, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At home only sideways ways count, so a node linked up and down still has no open way.
        MazeNode* node = c.upDownOnly ? crossing.Link(true, true, false, false)
                                      : crossing.Link(false, false, false, false);
        Chaser* chaser = OnNode(3, node);
        chaser->SetMode(c.mode);
        // The draw after the call must be draw number drawsExpected after seed 9. That shows the
        // call used exactly drawsExpected draws: one throw when chasing, none when frightened or
        // at home.
        const int nextDraw = RawDraws(9, c.drawsExpected + 1)[c.drawsExpected];
        EXPECT_EQ(chaser->ChooseDirection(3), kNoOpenDirection);
        EXPECT_EQ(std::rand(), nextDraw) << "the decision drew no more than the throw";
        EXPECT_EQ(chaser->GetX(), 100);
        EXPECT_EQ(chaser->GetY(), 100);
    }
    Chaser* chaser = OnNode(3, crossing.Link(false, false, false, false));
    // The greedy probe on its own also reports no way on an unlinked node.
    EXPECT_EQ(chaser->DirectionTowardPlayer(3), kNoOpenDirection);
}

TEST_F(ChaserTest, OtherModesLeaveThePositionAlone) {
    for (int mode : {ModeFrightened, ModeEaten, ModeAtHome}) {
        SCOPED_TRACE(mode);
        Chaser* chaser = OnNode(2, crossing.Link(true, true, true, true));
        // The chaser is two pixels past the node. A chasing decision would put it back at 100, but
        // these modes leave x at 102.
        chaser->SetPosition(102, 100);
        chaser->SetMode(mode);
        chaser->ChooseDirection(2);
        EXPECT_EQ(chaser->GetX(), 102);
    }
}

TEST_F(ChaserTest, FrightLastsTenSecondsFromItsFirstDecision) {
    Chaser* chaser = OnNode(4, crossing.Link(true, true, true, true));
    // Starting in the frightened set gives the own-look check below something to tell apart.
    chaser->SetAnimations(world.GetAnimationSets()[AnimSetFrightened]);
    chaser->SetMode(ModeFrightened);
    At(1000);
    // This first frightened decision, at 1000, starts the fright, so it lasts until 11000.
    chaser->ChooseDirection(4);
    At(5000);
    chaser->SetMode(ModeFrightened);  // a second pill does not move the end
    chaser->ChooseDirection(4);
    At(10999);
    chaser->ChooseDirection(4);
    EXPECT_EQ(chaser->GetMode(), ModeFrightened);
    EXPECT_FALSE(HasOwnLook(4));

    At(11000);
    // The decision that ends the fright is random without a throw: its way is the first draw after
    // seed 3.
    const int randomWay = InRange(RawDraws(3, 1)[0], 0, 3);
    EXPECT_EQ(chaser->ChooseDirection(4), randomWay);
    EXPECT_EQ(chaser->GetMode(), ModeChase);
    EXPECT_TRUE(HasOwnLook(4));
}

TEST_F(ChaserTest, EatenChaserFollowsHomeDirectionsWithoutDrawing) {
    MazeNode* node = crossing.Link(false, true, true, false);
    Chaser* chaser = OnNode(1, node);
    chaser->SetMode(ModeEaten);
    // first is the draw after seed 5. Still getting it after the call shows that an eaten decision
    // draws nothing.
    const int first = RawDraws(5, 1)[0];
    // The centre's home direction is up, though no link leads up.
    EXPECT_EQ(chaser->ChooseDirection(1), DirUp);
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(chaser->GetMode(), ModeEaten);
}

TEST_F(ChaserTest, EatenChaserTurnsAtHomeAndThenMovesOnlySideways) {
    // kHomeMarker on this node is what turns an eaten chaser into one at home.
    MazeNode home(300, 300, 8, kHomeMarker);
    MazeNode west(280, 300, 9, DirRight);
    MazeNode north(300, 280, 10, DirDown);
    home.SetNeighbors({&north, nullptr, &west, nullptr});
    Chaser* chaser = OnNode(2, &home);
    const AnimationSet eaten = world.GetAnimationSets()[AnimSetEaten];
    chaser->SetAnimations(eaten);
    chaser->SetMode(ModeEaten);
    At(2000);
    // The only sideways link is west, so the answer is left even though north is linked too. The
    // chaser keeps its eaten look at this decision.
    EXPECT_EQ(chaser->ChooseDirection(2), DirLeft);
    EXPECT_EQ(chaser->GetMode(), ModeAtHome);
    EXPECT_EQ(chaser->GetCurrentAnimation(), eaten[0]);

    // At home: its own look at once, and left or right only.
    OnNode(2, &west);
    west.SetNeighbors({nullptr, nullptr, nullptr, &home});
    // From west the only link is right, back toward home, and this first decision at home gives
    // the chaser its own look.
    EXPECT_EQ(chaser->ChooseDirection(2), DirRight);
    EXPECT_TRUE(HasOwnLook(2));
    OnNode(2, &home);
    // North stays linked, yet every decision on home picks left, the only sideways way.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(chaser->ChooseDirection(2), DirLeft);
    }
}

TEST_F(ChaserTest, StayAtHomeLastsFiveSecondsAndClearsTheFright) {
    Chaser* chaser = OnNode(3, crossing.Link(true, true, true, true));
    // Frightened at 1000, eaten, home at 2000.
    chaser->SetMode(ModeFrightened);
    At(1000);
    chaser->ChooseDirection(3);
    chaser->SetMode(ModeAtHome);
    At(2000);
    // The stay at home is timed from this first decision at 2000, so it ends at 7000.
    chaser->ChooseDirection(3);
    At(6999);
    const int way = chaser->ChooseDirection(3);
    EXPECT_TRUE(way == DirLeft || way == DirRight);
    EXPECT_EQ(chaser->GetMode(), ModeAtHome);
    At(7000);
    chaser->ChooseDirection(3);
    EXPECT_EQ(chaser->GetMode(), ModeChase);

    // A new fright is timed afresh: 10000 ms from its own first decision.
    chaser->SetMode(ModeFrightened);
    // A fright starting with this decision at 9500 ends at 19500.
    At(9500);
    chaser->ChooseDirection(3);
    At(19499);
    chaser->ChooseDirection(3);
    EXPECT_EQ(chaser->GetMode(), ModeFrightened);
    At(19500);
    chaser->ChooseDirection(3);
    EXPECT_EQ(chaser->GetMode(), ModeChase);

    // And a second stay at home lasts 5000 ms from its own first decision.
    chaser->SetMode(ModeAtHome);
    At(30000);
    chaser->ChooseDirection(3);
    At(34999);
    chaser->ChooseDirection(3);
    EXPECT_EQ(chaser->GetMode(), ModeAtHome);
    At(35000);
    chaser->ChooseDirection(3);
    EXPECT_EQ(chaser->GetMode(), ModeChase);
}

TEST_F(ChaserTest, ModeOutsideTheFourHasNoWay) {
    Chaser* chaser = OnNode(1, crossing.Link(true, true, true, true));
    chaser->SetMode(ModeNone);
    // ModeNone answers no way even with all four ways open.
    EXPECT_EQ(chaser->ChooseDirection(1), kNoOpenDirection);
}

TEST_F(ChaserTest, RandomInRangeStaysInItsRange) {
    struct Case {
        int lo;
        int hi;
    };
    const Case cases[] = {{0, 9}, {0, 3}, {2, 3}};
    Chaser* chaser = ChaserAt(1);
    // Seeding once gives a fixed run of 3000 calls. Each range must produce every one of its
    // values, e.g. both 2 and 3 for 2..3.
    std::srand(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = chaser->RandomInRange(c.lo, c.hi);
            ASSERT_GE(value, c.lo);
            ASSERT_LE(value, c.hi);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
    }
}

}  // namespace
