/*
 * Checks GameWorld's bookkeeping apart from play: a new world's counters, the sets
 * BuildAnimationSets makes, the copies GetAnimationSets returns, Distance, the bounds-checked
 * accessors, and who frees what. The counting subclasses record releases and deletions into a
 * shared Counts. That lets tests check that ReleaseAnimations frees each animation once, and that
 * destroying the world deletes its actors but not the animations in its sets. LayoutWorld and
 * TestWorld expose the protected animationSets so a test can fill them by hand.
 */
#include "world/game_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/animation.h"
#include "display/display_setup.h"
#include "platform/direct_draw.h"
#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "tidy_world.h"
#include "world/actor.h"

namespace {

// Counts what the world releases and deletes.
struct Counts {
    int released = 0;
    int deleted = 0;
};

class CountingAnimation : public Animation {
public:
    // One frame of 24 by 24. counts is held by reference, so the Counts must outlive the
    // animation.
    explicit CountingAnimation(Counts& counts) : Animation(1, 24, 24), counts(counts) {}
    ~CountingAnimation() override { ++counts.deleted; }
    // Counts the call, then still releases the frames through the base class.
    void ReleaseFrames() override {
        ++counts.released;
        Animation::ReleaseFrames();
    }

private:
    Counts& counts;
};

class CountingActor : public Actor {
public:
    // Holds its Counts by reference like CountingAnimation and counts its own deletion, so the
    // Counts must outlive the world that deletes it.
    CountingActor(int x, int y, Counts& counts) : Actor(x, y, 0, 0, 0), counts(counts) {}
    ~CountingActor() override { ++counts.deleted; }

private:
    Counts& counts;
};

// A world whose sets a test can lay out by hand.
class LayoutWorld : public GameWorld {
public:
    // Returns the world's own sets by reference, so a push changes what the world later holds.
    std::vector<AnimationSet>& Sets() { return animationSets; }
};

// One that also gives back, at its end, what the game keeps to the end of
// the program.
class TestWorld : public world_testing::TidyWorld {
public:
    std::vector<AnimationSet>& Sets() { return animationSets; }
};

// Counts entries, null ones included; an unbuilt world's empty sets give 0.
int AnimationCount(const std::vector<AnimationSet>& sets) {
    int count = 0;
    for (const AnimationSet& set : sets) {
        count += static_cast<int>(set.size());
    }
    return count;
}

TEST(GameWorldTest, NewWorldStartsEmptyWithItsCounters) {
    TestWorld world;
    EXPECT_EQ(world.GetActorCount(), 0);
    const std::vector<AnimationSet> sets = world.GetAnimationSets();
    // The list is already kAnimSetCount long before BuildAnimationSets runs, with every set empty.
    ASSERT_EQ(sets.size(), static_cast<std::size_t>(kAnimSetCount));
    EXPECT_EQ(AnimationCount(sets), 0);
    EXPECT_EQ(world.GetLives(), kMaxLives);
    EXPECT_EQ(world.GetScore(), kStartScore);
    EXPECT_EQ(world.GetExtraLifeProgress(), kStartScore);
    EXPECT_EQ(world.GetDotsEaten(), 0);
    EXPECT_FALSE(world.IsPaused());
}

TEST(GameWorldTest, BuildsTheSixteenSets) {
    struct Shape {
        int animations;
        int frames;
        int width;
    };
    // Eight sets of four directional animations come first, then eight single ones; the last three
    // are 94 wide. Frames add up to 4*4 + 5*(4*2) + 4*1 + 4*4 = 76 for the first eight and 12 for
    // the rest, 88 in all, over 32 + 8 = 40 animations.
    const Shape shapes[kAnimSetCount] = {
        {4, 4, 24}, {4, 2, 24}, {4, 2, 24}, {4, 2, 24}, {4, 2, 24}, {4, 2, 24},
        {4, 1, 24}, {4, 4, 24}, {1, 2, 24}, {1, 2, 24}, {1, 1, 24}, {1, 1, 24},
        {1, 1, 24}, {1, 3, 94}, {1, 1, 94}, {1, 1, 94},
    };
    TestWorld world;
    world.BuildAnimationSets();
    const std::vector<AnimationSet> sets = world.GetAnimationSets();
    ASSERT_EQ(sets.size(), static_cast<std::size_t>(kAnimSetCount));
    int animations = 0;
    int frames = 0;
    for (int s = 0; s < kAnimSetCount; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(static_cast<int>(sets[s].size()), shapes[s].animations);
        for (Animation* animation : sets[s]) {
            ASSERT_NE(animation, nullptr);
            EXPECT_EQ(animation->GetFrameCount(), shapes[s].frames);
            EXPECT_EQ(animation->GetWidth(), shapes[s].width);
            EXPECT_EQ(animation->GetHeight(), kSpriteSize);
            ++animations;
            frames += animation->GetFrameCount();
        }
    }
    EXPECT_EQ(animations, 40);
    EXPECT_EQ(frames, 88);
}

TEST(GameWorldTest, EachDirectionalAnimationIsItsOwn) {
    TestWorld world;
    world.BuildAnimationSets();
    const std::vector<AnimationSet> sets = world.GetAnimationSets();
    std::vector<Animation*> seen;
    for (const AnimationSet& set : sets) {
        for (Animation* animation : set) {
            for (Animation* other : seen) {
                // No pointer appears twice within or across sets, which the release test's counts
                // of one per entry depend on.
                ASSERT_NE(animation, other);
            }
            seen.push_back(animation);
        }
    }
}

TEST(GameWorldTest, AnimationSetsAreCopiesOfTheListsSharingTheAnimations) {
    TestWorld world;
    world.BuildAnimationSets();
    std::vector<AnimationSet> first = world.GetAnimationSets();
    const std::vector<AnimationSet> second = world.GetAnimationSets();
    EXPECT_EQ(first, second);
    Animation* player = first[AnimSetPlayer][DirUp];
    // Changing one copy's entry, one of its sets and its length leaves later copies equal to the
    // first, and they still hold the same Animation pointer.
    first[AnimSetPlayer][DirUp] = nullptr;
    first[AnimSetDot].clear();
    first.pop_back();
    const std::vector<AnimationSet> third = world.GetAnimationSets();
    EXPECT_EQ(third, second);
    EXPECT_EQ(third[AnimSetPlayer][DirUp], player);
}

TEST(GameWorldTest, DistanceIsSymmetricAndTruncated) {
    struct Case {
        int dx;
        int dy;
        int distance;
    };
    // Distance truncates the root: (1, 1) is 1.41 and gives 1, (8, 9) is 12.04 and gives 12, (9,
    // 10) is 13.45 and gives 13, and (800, 600) is exactly 1000.
    const Case cases[] = {{0, 0, 0},   {3, 4, 5},   {1, 1, 1},     {8, 9, 12},     {9, 9, 12},
                          {9, 10, 13}, {12, 4, 12}, {12, 5, 13},   {-12, 0, 12},   {0, -13, 13},
                          {800, 600, 1000}};
    GameWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Actor a(100, 200, 0, 0, 0);
        Actor b(100 + c.dx, 200 + c.dy, 0, 0, 0);
        EXPECT_EQ(world.Distance(&a, &b), c.distance);
        EXPECT_EQ(world.Distance(&b, &a), c.distance);
    }
    Actor self(7, 7, 0, 0, 0);
    EXPECT_EQ(world.Distance(&self, &self), 0);
}

TEST(GameWorldTest, DistanceOfFarApartActorsDoesNotOverflow) {
    GameWorld world;
    Actor a(-2000000000, -2000000000, 0, 0, 0);
    Actor b(2000000000, 2000000000, 0, 0, 0);
    // An offset of 4000000000 on each axis squares far past the int range. The root, about 5.66e9,
    // is capped at 2147483647, the int maximum.
    EXPECT_EQ(world.Distance(&a, &b), 2147483647);
    Actor c(0, 0, 0, 0, 0);
    Actor d(30000, 40000, 0, 0, 0);
    // 30000 squared plus 40000 squared is 2500000000, beyond a 32-bit int, yet the answer is
    // 50000.
    EXPECT_EQ(world.Distance(&c, &d), 50000);
}

TEST(GameWorldTest, AccessorsAnswerNullOutsideTheirLists) {
    TestWorld world;
    EXPECT_EQ(world.GetActor(0), nullptr);
    world.AddActor(0, 1, 2, 0, 0, 0);
    world.AddLifeIcon(3, 4);
    world.AddBanner(5, 6);
    EXPECT_EQ(world.GetActorCount(), 1);
    ASSERT_NE(world.GetActor(0), nullptr);
    EXPECT_EQ(world.GetActor(0)->GetX(), 1);
    ASSERT_NE(world.GetLifeIcon(0), nullptr);
    EXPECT_EQ(world.GetLifeIcon(0)->GetX(), 3);
    ASSERT_NE(world.GetBanner(0), nullptr);
    EXPECT_EQ(world.GetBanner(0)->GetX(), 5);
    // Negative and past-the-end indices give null for each of the three lists.
    for (int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(world.GetActor(index), nullptr);
        EXPECT_EQ(world.GetLifeIcon(index), nullptr);
        EXPECT_EQ(world.GetBanner(index), nullptr);
    }
}

TEST(GameWorldTest, SetActorAnimationsGivesOneActorItsSet) {
    TestWorld world;
    world.BuildAnimationSets();
    world.AddActor(0, 0, 0, 1, 0, 0);
    world.AddActor(0, 0, 0, 1, 0, 0);
    const AnimationSet caught = world.GetAnimationSets()[AnimSetPlayerCaught];
    // Only actor 1 gets the set and shows its up entry. Actor 0 never got a set and has no current
    // animation.
    world.SetActorAnimations(caught, 1);
    EXPECT_EQ(world.GetActor(1)->GetCurrentAnimation(), caught[DirUp]);
    EXPECT_EQ(world.GetActor(0)->GetCurrentAnimation(), nullptr);
    world.SetActorAnimations(caught, 5);  // no such actor: nothing happens
}

TEST(GameWorldTest, ReleaseAnimationsReleasesDeletesAndClearsEachOnce) {
    Counts counts;
    TestWorld world;
    std::vector<AnimationSet>& sets = world.Sets();
    for (int s = 0; s < kAnimSetCount; ++s) {
        // Four entries for each directional set and one for each other set, 40 animations in all.
        const int animations = s < kDirectionalAnimSetCount ? 4 : 1;
        for (int i = 0; i < animations; ++i) {
            sets[s].push_back(new CountingAnimation(counts));
        }
    }
    // A set that could not get one of its animations holds a null entry.
    delete sets[AnimSetChaser3][DirLeft];
    sets[AnimSetChaser3][DirLeft] = nullptr;
    // Counts restart after the hand deletion, so only the release's work is counted: 39
    // animations, with the null entry skipped.
    counts = Counts{};

    world.ReleaseAnimations();
    EXPECT_EQ(counts.released, 39);
    EXPECT_EQ(counts.deleted, 39);
    for (const AnimationSet& set : world.GetAnimationSets()) {
        for (Animation* animation : set) {
            EXPECT_EQ(animation, nullptr);
        }
    }
    // No entry is left non-null, so a second release deletes nothing.
    world.ReleaseAnimations();
    EXPECT_EQ(counts.deleted, 39);
}

TEST(GameWorldTest, ReleaseAnimationsOfUnbuiltSetsDoesNothing) {
    TestWorld world;
    // Unbuilt sets hold nothing to release.
    world.ReleaseAnimations();
    EXPECT_EQ(AnimationCount(world.GetAnimationSets()), 0);
}

// The actors keep their own copies of the sets: the world's release leaves
// those lists alone.
TEST(GameWorldTest, ReleaseLeavesTheActorsCopiesUntouched) {
    TestWorld world;
    world.BuildAnimationSets();
    world.AddActor(0, 0, 0, 0, 0, 0);
    Animation* look = world.GetAnimationSets()[AnimSetPlayer][DirUp];
    world.SetActorAnimations(world.GetAnimationSets()[AnimSetPlayer], 0);
    world.ReleaseAnimations();
    // Only the pointer value is compared; the actor's own list still holds it after the world's
    // release.
    EXPECT_EQ(world.GetActor(0)->GetCurrentAnimation(), look);
}

TEST(GameWorldTest, DestructionDeletesEveryActorAndNothingElse) {
    for (int n : {0, 1, 20}) {
        SCOPED_TRACE(n);
        Counts actors;
        Counts animations;
        CountingAnimation kept(animations);
        {
            LayoutWorld world;
            for (int i = 0; i < n; ++i) {
                // AddToActors reports success and the world takes each actor; its destructor
                // deletes all n.
                ASSERT_TRUE(world.AddToActors(new CountingActor(i, i, actors)));
            }
            // kept lives on the stack, and the zero count below checks that destruction leaves the
            // animations in the sets alone.
            world.Sets()[AnimSetDot].push_back(&kept);
        }
        EXPECT_EQ(actors.deleted, n);
        EXPECT_EQ(animations.deleted, 0);
    }
}

// With a display, every frame of the sixteen sets is a surface of its own,
// and releasing the animations gives back exactly those surfaces.
TEST(GameWorldTest, BuildAndReleaseOwnExactlyTheFrameSurfaces) {
    headless::Reset();
    // A non-negative result means the headless display was created.
    ASSERT_GE(DirectDrawCreate(nullptr, &g_DirectDraw, nullptr), 0);
    const int before = platform::LiveSurfaceCount();
    {
        TestWorld world;
        world.BuildAnimationSets();
        // Builds 88 new surfaces, one per frame, matching the 88 frames counted in
        // BuildsTheSixteenSets.
        EXPECT_EQ(platform::LiveSurfaceCount(), before + 88);
        world.ReleaseAnimations();
        EXPECT_EQ(platform::LiveSurfaceCount(), before);
    }
    // Releasing and clearing the global display lets later tests run without one.
    g_DirectDraw->Release();
    g_DirectDraw = nullptr;
}

}  // namespace
