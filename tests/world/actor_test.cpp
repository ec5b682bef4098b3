/*
 * Tests Actor's frame cycle, direction table, freezing, activity, reset and movement. Animations
 * are RecordingAnimations, which keep each Draw call's frame, position and destination, so tests
 * read back what would have been shown. Time comes from the headless clock: SetUp resets the
 * platform and starts g_Timer, and At sets the clock to some milliseconds after kClockStart. Going
 * by the checks, Actor's constructor takes x, y, dx, dy and the milliseconds between frame steps.
 */
#include "world/actor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/animation.h"
#include "maze/maze_node.h"
#include "platform/headless/headless_control.h"
#include "world/timer.h"

namespace {

// An animation without surfaces that records what it is asked to draw.
class RecordingAnimation : public Animation {
public:
    explicit RecordingAnimation(int frames) : Animation(frames, 24, 24) {}

    // Only records the call; dest is stored and never used, so tests pass null or any pointer.
    void Draw(int frame, int x, int y, IDirectDrawSurface* dest) override {
        draws.push_back({frame, x, y, dest});
    }

    struct Drawn {
        int frame;
        int x;
        int y;
        IDirectDrawSurface* dest;
    };
    std::vector<Drawn> draws;
};

// Four looks, one per Direction, each with the same number of frames.
struct Looks {
    explicit Looks(int frames) : up(frames), down(frames), left(frames), right(frames) {}
    // The order up, down, left, right lets tests index the set by direction, with set[DirDown] as
    // the second look.
    AnimationSet Set() { return {&up, &down, &left, &right}; }

    RecordingAnimation up;
    RecordingAnimation down;
    RecordingAnimation left;
    RecordingAnimation right;
};

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        g_Timer.Start();
    }
    static void At(std::uint32_t elapsed) { headless::SetNow(headless::kClockStart + elapsed); }
    // The frame index drawn by each of `count` draws, one every 16 ms from `from`.
    static std::vector<int> DrawEvery16Ms(Actor& actor, std::uint32_t from, int count) {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) {
            At(from + 16u * static_cast<std::uint32_t>(i));
            // The frame is read before the draw, so each entry is the frame that draw shows.
            frames.push_back(actor.GetFrameIndex());
            actor.Draw(nullptr);
        }
        return frames;
    }
};

// Collapses runs of the same frame: 0 0 1 1 1 2 -> 0 1 2.
std::vector<int> Runs(const std::vector<int>& frames) {
    std::vector<int> runs;
    for (int f : frames) {
        if (runs.empty() || runs.back() != f) {
            runs.push_back(f);
        }
    }
    return runs;
}

TEST_F(ActorTest, MovingActorStepsBackAndForthOnItsInterval) {
    Looks looks(4);
    Actor actor(50, 60, 1, 0, 100);
    actor.SetAnimations(looks.Set());
    const std::vector<int> frames = DrawEvery16Ms(actor, 0, 72);
    // Seven draws of 16 ms make 112 ms, the first draw at least 100 ms after the last step. Steps
    // therefore come at 112, 224 and so on up to 1120: ten steps and eleven runs, bouncing between
    // 0 and 3 without repeating the ends.
    EXPECT_EQ(Runs(frames), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
    // Draws at 0..112 ms show frame 0; the step made at 112 ms shows from the
    // next draw; the following step comes at the first draw 100 ms later (224).
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(frames[i], 0) << "draw " << i;
    }
    for (int i = 8; i <= 14; ++i) {
        EXPECT_EQ(frames[i], 1) << "draw " << i;
    }
    EXPECT_EQ(frames[15], 2);
    // The first look of a set is the first animation, whatever the step.
    EXPECT_EQ(looks.up.draws.size(), 72u);
    EXPECT_EQ(looks.up.draws[0].x, 50);
    EXPECT_EQ(looks.up.draws[0].y, 60);
}

TEST_F(ActorTest, FrameCycleByFrameCount) {
    struct Case {
        int frames;
        std::vector<int> runs;
    };
    const Case cases[] = {
        {3, {0, 1, 2, 1, 0, 1, 2}},
        {2, {0, 1, 0, 1, 0, 1, 0}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Looks looks(c.frames);
        // Interval 0 makes every draw step once, so seven reads trace the bounce directly; with
        // one frame the index stays 0.
        Actor actor(0, 0, 0, 1, 0);
        actor.SetAnimations(looks.Set());
        std::vector<int> frames;
        for (int i = 0; i < 7; ++i) {
            frames.push_back(actor.GetFrameIndex());
            actor.Draw(nullptr);
        }
        EXPECT_EQ(Runs(frames), c.runs);
    }
}

TEST_F(ActorTest, StandingActorKeepsItsFrameAndStepsAtOnceWhenItMovesAgain) {
    Looks looks(4);
    Actor actor(0, 0, 1, 0, 100);
    actor.SetAnimations(looks.Set());
    At(100);
    actor.Draw(nullptr);
    // The draw at 100 ms is the first a whole interval after the start, so it steps to 1.
    ASSERT_EQ(actor.GetFrameIndex(), 1);
    actor.Stop();
    for (std::uint32_t t = 200; t <= 1000; t += 100) {
        At(t);
        actor.Draw(nullptr);
    }
    EXPECT_EQ(actor.GetFrameIndex(), 1);
    // The last step was at 100 ms, well over an interval ago, so the first draw after moving again
    // steps at once, at 1010 rather than at 1100.
    actor.SetDirection(DirRight);
    At(1010);
    actor.Draw(nullptr);
    EXPECT_EQ(actor.GetFrameIndex(), 2);
}

TEST_F(ActorTest, FrozenActorIsDrawnButNeitherStepsNorMoves) {
    Looks looks(4);
    Actor actor(10, 20, 1, 0, 100);
    actor.SetAnimations(looks.Set());
    actor.ToggleFrozen();
    EXPECT_TRUE(actor.IsFrozen());
    for (std::uint32_t t = 0; t <= 1000; t += 100) {
        At(t);
        actor.Draw(nullptr);
        actor.Move();
    }
    // Draws at 0, 100 and so on up to 1000 ms make eleven, all of frame 0.
    EXPECT_EQ(looks.up.draws.size(), 11u);
    EXPECT_EQ(actor.GetFrameIndex(), 0);
    EXPECT_EQ(actor.GetX(), 10);
    // Unfrozen, it steps at its first draw: the interval passed meanwhile.
    actor.ToggleFrozen();
    At(1001);
    actor.Draw(nullptr);
    EXPECT_EQ(actor.GetFrameIndex(), 1);
    actor.Move();
    EXPECT_EQ(actor.GetX(), 11);
}

TEST_F(ActorTest, InactiveActorIsNeitherDrawnNorMovedButDrawAndStepFrameStillDraws) {
    Looks looks(4);
    Actor actor(10, 20, 0, 1, 0);
    actor.SetAnimations(looks.Set());
    actor.SetActive(false);
    actor.Draw(nullptr);
    actor.Move();
    EXPECT_TRUE(looks.up.draws.empty());
    EXPECT_EQ(actor.GetY(), 20);
    // The caught sequence: four calls draw frames 0 1 2 3, whatever the flags.
    actor.ToggleFrozen();
    actor.Stop();
    for (int i = 0; i < 4; ++i) {
        // Each call draws the current frame and then steps, so the frames come out in order from
        // 0.
        actor.DrawAndStepFrame(nullptr);
    }
    ASSERT_EQ(looks.up.draws.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(looks.up.draws[i].frame, i);
    }
}

TEST_F(ActorTest, DrawPassesTheDestinationAndPosition) {
    RecordingAnimation dot(1);
    Actor actor(30, 40, 0, 0, 0);
    actor.SetAnimations({&dot});
    auto* dest = reinterpret_cast<IDirectDrawSurface*>(&dot);  // only compared
    actor.Draw(dest);
    ASSERT_EQ(dot.draws.size(), 1u);
    EXPECT_EQ(dot.draws[0].dest, dest);
    EXPECT_EQ(dot.draws[0].x, 30);
    EXPECT_EQ(dot.draws[0].y, 40);
}

TEST_F(ActorTest, WithoutAnimationNothingIsDrawn) {
    Actor actor(0, 0, 1, 0, 0);
    actor.Draw(nullptr);
    actor.DrawAndStepFrame(nullptr);
    EXPECT_EQ(actor.GetCurrentAnimation(), nullptr);
}

TEST_F(ActorTest, SetDirectionAsItsTable) {
    struct Case {
        int direction;
        int dx;
        int dy;
        int look;  // index into the set; -1: the look before stays
    };
    const Case cases[] = {
        {DirUp, 0, -1, 0},  {DirDown, 0, 1, 1}, {DirLeft, -1, 0, 2}, {DirRight, 1, 0, 3},
        {DirNone, 0, 0, -1}, {4, 0, 0, -1},     {-10, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Looks looks(4);
        AnimationSet set = looks.Set();
        Actor actor(0, 0, -2, 0, 0);
        actor.SetAnimations(set);
        // Turning down first makes the look before known as set[DirDown] and replaces the starting
        // step -2,0. The invalid directions DirNone, 4 and -10 then clear the step but keep that
        // look.
        actor.SetDirection(DirDown);
        actor.SetDirection(c.direction);
        EXPECT_EQ(actor.GetDX(), c.dx);
        EXPECT_EQ(actor.GetDY(), c.dy);
        EXPECT_EQ(actor.GetCurrentAnimation(), c.look < 0 ? set[DirDown] : set[c.look]);
    }
}

TEST_F(ActorTest, SetDirectionKeepsTheFrame) {
    Looks looks(4);
    Actor actor(0, 0, 1, 0, 0);
    actor.SetAnimations(looks.Set());
    actor.Draw(nullptr);
    actor.Draw(nullptr);
    ASSERT_EQ(actor.GetFrameIndex(), 2);
    actor.SetDirection(DirLeft);
    // Two draws with interval 0 stepped to 2; turning changes the look, not the frame.
    EXPECT_EQ(actor.GetFrameIndex(), 2);
    actor.Draw(nullptr);
    ASSERT_EQ(looks.left.draws.size(), 1u);
    EXPECT_EQ(looks.left.draws[0].frame, 2);
}

TEST_F(ActorTest, GetDirectionAsItsTable) {
    struct Case {
        int dx;
        int dy;
        int direction;
    };
    const Case cases[] = {
        {0, 0, DirNone},   {0, -1, DirUp},    {0, 1, DirDown},   {-1, 0, DirLeft},
        {1, 0, DirRight},  {2, 0, DirRight},  {-2, 0, DirRight}, {0, 2, DirRight},
        {1, -1, DirUp},    {-1, 1, DirDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Actor actor(0, 0, c.dx, c.dy, 0);
        // Going by the table, a dy of -1 or 1 wins over any dx, a dx of -1 gives DirLeft and a
        // zero step gives DirNone. The other steps listed, such as 2,0, -2,0 or 0,2, answer
        // DirRight.
        EXPECT_EQ(actor.GetDirection(), c.direction);
    }
}

TEST_F(ActorTest, FirstSetShowsTheFirstLookLaterSetsFollowTheStep) {
    Looks looks(4);
    AnimationSet set = looks.Set();
    Actor actor(0, 0, 1, 0, 0);
    actor.SetAnimations(set);
    EXPECT_EQ(actor.GetCurrentAnimation(), set[DirUp]);
    // The first set started on its first look although the step 1,0 points right. This second set
    // follows the step, and after Stop the first look is shown again.
    actor.SetAnimations(set);
    EXPECT_EQ(actor.GetCurrentAnimation(), set[DirRight]);
    actor.Stop();
    actor.SetAnimations(set);
    EXPECT_EQ(actor.GetCurrentAnimation(), set[DirUp]);
}

TEST_F(ActorTest, NewSetRestartsTheCycleRunningForward) {
    Looks looks(4);
    Actor actor(0, 0, 1, 0, 0);
    actor.SetAnimations(looks.Set());
    for (int i = 0; i < 4; ++i) {
        actor.Draw(nullptr);  // 0 1 2 3, then back to 2
    }
    ASSERT_EQ(actor.GetFrameIndex(), 2);
    Looks other(4);
    actor.SetAnimations(other.Set());
    // Frame 2 was reached running backward. The new set restarts at 0, and the next draw giving 1
    // rather than going below 0 shows the cycle runs forward again.
    EXPECT_EQ(actor.GetFrameIndex(), 0);
    actor.Draw(nullptr);
    EXPECT_EQ(actor.GetFrameIndex(), 1);
}

TEST_F(ActorTest, ResetWithNodesGoesBackToTheStartNode) {
    Looks looks(4);
    AnimationSet set = looks.Set();
    MazeNode start(200, 300, 1, DirUp);
    MazeNode elsewhere(240, 300, 2, DirUp);
    Actor actor(5, 6, 1, 0, 0);
    actor.SetAnimations(set);
    actor.SetTargetNode(&start);
    actor.SetStartNode(&start);
    actor.Draw(nullptr);
    actor.SetDirection(DirDown);
    actor.SetTargetNode(&elsewhere);
    actor.SetPreviousNode(&start);
    actor.SetPosition(220, 310);
    actor.SetActive(false);
    actor.ToggleFrozen();

    actor.Reset();
    EXPECT_EQ(actor.GetX(), 200);
    EXPECT_EQ(actor.GetY(), 300);
    // The step goes back to the constructor's 1,0, although SetDirection(DirDown) had made it 0,1.
    EXPECT_EQ(actor.GetDX(), 1);
    EXPECT_EQ(actor.GetDY(), 0);
    // The target returns to the start node, not the node set last.
    EXPECT_EQ(actor.GetTargetNode(), &start);
    EXPECT_EQ(actor.GetPreviousNode(), nullptr);
    EXPECT_EQ(actor.GetFrameIndex(), 0);
    // Looks and flags are left as they were.
    EXPECT_EQ(actor.GetCurrentAnimation(), set[DirDown]);
    EXPECT_FALSE(actor.IsActive());
    EXPECT_TRUE(actor.IsFrozen());
}

TEST_F(ActorTest, ResetWithoutNodesOnlyShowsTheActor) {
    RecordingAnimation dot(1);
    Actor actor(30, 40, 0, 0, 0);
    actor.SetAnimations({&dot});
    actor.SetActive(false);
    actor.SetPosition(31, 41);
    actor.Reset();
    EXPECT_TRUE(actor.IsActive());
    // With no start node the position is kept at 31,41, not the constructor's 30,40.
    EXPECT_EQ(actor.GetX(), 31);
    EXPECT_EQ(actor.GetY(), 41);
    EXPECT_EQ(actor.GetTargetNode(), nullptr);
    EXPECT_EQ(actor.GetStartNode(), nullptr);
}

TEST_F(ActorTest, MoveAddsTheStepWhenActiveAndNotFrozen) {
    Actor actor(10, 10, 2, -3, 0);
    actor.Move();
    EXPECT_EQ(actor.GetX(), 12);
    EXPECT_EQ(actor.GetY(), 7);
    actor.SetX(0);
    actor.SetY(1);
    actor.Move();
    EXPECT_EQ(actor.GetX(), 2);
    // Steps are added as they are, so 1 plus -3 gives -2, with no clamping at zero.
    EXPECT_EQ(actor.GetY(), -2);
}

TEST_F(ActorTest, PlainActorAnswersUpAndHasNoMode) {
    Actor actor(0, 0, 0, 0, 0);
    // Going by these checks, a plain Actor answers DirUp for 3 and keeps ModeNone after SetMode.
    EXPECT_EQ(actor.ChooseDirection(3), DirUp);
    actor.SetMode(ModeEaten);
    EXPECT_EQ(actor.GetMode(), ModeNone);
}

}  // namespace
