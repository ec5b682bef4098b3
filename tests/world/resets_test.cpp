/*
 * Tests how the game world's resets and pause treat each part of its state: ResetLevel,
 * ResetActors, ResetScore and ResetLives, alone or in the order a new game uses, and TogglePause.
 * Most tests build a TestWorld, let Play move actors and eat objects, then compare positions,
 * nodes, looks, modes, counters and icons with what each reset must restore or keep. The fixture
 * owns the start nodes and deletes them itself. TidyWorld's destructor gives back the animations,
 * life icons and banners, so each test ends with nothing of its own left to free.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/game_types.h"
#include "maze/maze_node.h"
#include "tidy_world.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

// A loaded world: the player and the chasers on start nodes of their own,
// actors 5..9 without nodes, four pills, three dots, three life icons.
class TestWorld : public world_testing::TidyWorld {
public:
    TestWorld() {
        for (int i = 0; i <= kLastChaserIndex; ++i) {
            // Each start node sits 40 pixels right of the one before, on one row, so a reset that
            // puts an actor on another actor's node fails the position checks.
            starts.push_back(new MazeNode(100 + 40 * i, 200, i + 1, DirUp));
        }
        BuildAnimationSets();
        const std::vector<AnimationSet> sets = GetAnimationSets();
        AddActor(0, 0, 0, 2, 0, 100);
        for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
            AddActor(KindChaser, 0, 0, 0, -1, 100);
        }
        for (int i = 5; i < kFirstPowerPillIndex; ++i) {
            AddActor(0, 10 * i, 500, 0, 0, 0);
        }
        for (int i = kFirstPowerPillIndex; i < kFirstDotIndex + 3; ++i) {
            AddActor(i < kFirstDotIndex ? KindPowerPill : KindDot, 10 * i, 550, 0, 0, 0);
        }
        for (int i = 0; i < GetActorCount(); ++i) {
            // StartSetOf gives the player, the chasers and the nodeless actors the set of their
            // own number, which is why the tests can check Wears(i, i) after a reset.
            GetActor(i)->SetAnimations(sets[world_testing::StartSetOf(i)]);
            if (i <= kLastChaserIndex) {
                // Target and start node are both the actor's own start, which is what
                // ExpectAtStart looks for after a reset.
                GetActor(i)->SetTargetNode(starts[i]);
                GetActor(i)->SetStartNode(starts[i]);
            }
        }
        for (int j = 0; j < kLifeIconCount; ++j) {
            AddLifeIcon(700 + 30 * j, 580);
        }
    }
    ~TestWorld() override {
        for (MazeNode* node : starts) delete node;
    }

    // Play moves the actors off their starts, eats two dots and a pill.
    void Play() {
        for (int i = 0; i <= kLastChaserIndex; ++i) {
            Actor* actor = GetActor(i);
            actor->SetPosition(300 + i, 300);
            actor->SetDirection(DirDown);
            // The target moves to the next actor's start, wrapping from the last chaser back to
            // the player's, and a previous node is set, so a reset must turn the target back to
            // the actor's own start and clear the previous node.
            actor->SetTargetNode(starts[(i + 1) % 5]);
            actor->SetPreviousNode(starts[i]);
        }
        // Eating the first and third dots and the second pill leaves four of the seven pills and
        // dots shown and a dots-eaten count of two.
        EatDot(kFirstDotIndex);
        EatDot(kFirstDotIndex + 2);
        EatPowerPill(kFirstPowerPillIndex + 1);
    }

    void ExpectAtStart(int index, int dx, int dy) {
        // The trace names the actor when a check below fails, since the tests call this helper for
        // several actors in a loop.
        SCOPED_TRACE(index);
        Actor* actor = GetActor(index);
        EXPECT_EQ(actor->GetX(), starts[index]->GetX());
        EXPECT_EQ(actor->GetY(), starts[index]->GetY());
        EXPECT_EQ(actor->GetTargetNode(), starts[index]);
        EXPECT_EQ(actor->GetPreviousNode(), nullptr);
        EXPECT_EQ(actor->GetDX(), dx);
        EXPECT_EQ(actor->GetDY(), dy);
        EXPECT_EQ(actor->GetFrameIndex(), 0);
    }

    void ExpectPlayerStillFacingRight() {
        Actor* player = GetActor(kPlayerIndex);
        // After a reset the player has no direction, yet keeps the right-facing look of its own
        // set.
        EXPECT_EQ(player->GetDirection(), DirNone);
        EXPECT_EQ(player->GetCurrentAnimation(), GetAnimationSets()[AnimSetPlayer][DirRight]);
    }

    // Counts active actors from first to last inclusive; from the first pill to the last actor, a
    // full board of four pills and three dots gives 7.
    int ShownFrom(int first, int last) {
        int shown = 0;
        for (int i = first; i <= last; ++i) {
            shown += GetActor(i)->IsActive() ? 1 : 0;
        }
        return shown;
    }

    std::vector<MazeNode*> starts;
};

TEST(ResetsTest, ResetLevelBringsBackDotsAndPillsAndEveryActorToItsStart) {
    TestWorld world;
    world.Play();
    // Actor 2 gets the frightened look and mode, so the test can tell that ResetLevel restores its
    // own look but keeps the mode.
    world.GetActor(2)->SetAnimations(world.GetAnimationSets()[AnimSetFrightened]);
    world.GetActor(2)->SetMode(ModeFrightened);
    const int score = world.GetScore();
    // Losing a life and pausing before the reset show that ResetLevel leaves the lives and the
    // pause as they are.
    world.LoseLife();
    world.TogglePause();

    world.ResetLevel();
    EXPECT_EQ(world.GetDotsEaten(), 0);
    // All four pills and three dots show again, including the two dots and the pill that Play ate.
    EXPECT_EQ(world.ShownFrom(kFirstPowerPillIndex, world.GetActorCount() - 1), 7);
    world.ExpectAtStart(kPlayerIndex, 0, 0);
    world.ExpectPlayerStillFacingRight();
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        world.ExpectAtStart(i, 0, -1);
        EXPECT_TRUE(world.Wears(i, i));
    }
    EXPECT_EQ(world.GetActor(2)->GetMode(), ModeFrightened);
    EXPECT_EQ(world.GetScore(), score);
    EXPECT_EQ(world.GetLives(), kMaxLives - 1);
    EXPECT_TRUE(world.IsPaused());
    EXPECT_TRUE(world.GetActor(kPlayerIndex)->IsFrozen());
}

TEST(ResetsTest, ResetActorsLeavesDotsAndCountersAlone) {
    TestWorld world;
    world.Play();
    world.GetActor(3)->SetAnimations(world.GetAnimationSets()[AnimSetFrightened]);
    world.GetActor(3)->SetMode(ModeFrightened);
    const int score = world.GetScore();

    world.ResetActors();
    EXPECT_EQ(world.GetDotsEaten(), 2);
    // Seven pills and dots, less the two dots and one pill that Play ate, leave four shown.
    EXPECT_EQ(world.ShownFrom(kFirstPowerPillIndex, world.GetActorCount() - 1), 4);
    EXPECT_EQ(world.GetScore(), score);
    world.ExpectAtStart(kPlayerIndex, 0, 0);
    world.ExpectPlayerStillFacingRight();
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        world.ExpectAtStart(i, 0, -1);
        EXPECT_TRUE(world.Wears(i, i));
    }
    // Its own look back, but still frightened until its fright ends.
    EXPECT_EQ(world.GetActor(3)->GetMode(), ModeFrightened);
}

TEST(ResetsTest, NewGame) {
    TestWorld world;
    world.Play();
    world.LoseLife();
    world.LoseLife();
    // The new-game order is level, score, lives, then actors, run here after two lives were lost.
    world.ResetLevel();
    world.ResetScore();
    world.ResetLives();
    world.ResetActors();
    EXPECT_EQ(world.ShownFrom(kFirstPowerPillIndex, world.GetActorCount() - 1), 7);
    EXPECT_EQ(world.GetDotsEaten(), 0);
    EXPECT_EQ(world.GetScore(), kStartScore);
    EXPECT_EQ(world.GetExtraLifeProgress(), kStartScore);
    EXPECT_EQ(world.GetLives(), kNewGameLives);
    EXPECT_TRUE(world.GetLifeIcon(0)->IsActive());
    EXPECT_TRUE(world.GetLifeIcon(1)->IsActive());
    EXPECT_FALSE(world.GetLifeIcon(2)->IsActive());
    for (int i = kPlayerIndex; i <= kLastChaserIndex; ++i) {
        world.ExpectAtStart(i, 0, i == kPlayerIndex ? 0 : -1);
    }
    world.EatDot(kFirstDotIndex);
    EXPECT_EQ(world.GetScore(), 0);
}

TEST(ResetsTest, ResetLivesShowsTwoIconsWhateverWasShown) {
    struct Case {
        const char* what;
        std::vector<bool> before;
    };
    // The cases mix shown and hidden icons, so ResetLives has to show the first two and hide the
    // third from any starting mix.
    const Case cases[] = {
        {"three shown", {true, true, true}},
        {"none shown", {false, false, false}},
        {"only the last shown", {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        for (int j = 0; j < kLifeIconCount; ++j) {
            world.GetLifeIcon(j)->SetActive(c.before[j]);
        }
        world.ResetLives();
        EXPECT_EQ(world.GetLives(), kNewGameLives);
        EXPECT_TRUE(world.GetLifeIcon(0)->IsActive());
        EXPECT_TRUE(world.GetLifeIcon(1)->IsActive());
        EXPECT_FALSE(world.GetLifeIcon(2)->IsActive());
    }
}

TEST(ResetsTest, PauseFreezesThePlayerAndTheChasersOnly) {
    TestWorld world;
    // Each toggle flips the pause, starting from unpaused, so the four toggles give paused,
    // running, paused and running.
    for (bool paused : {true, false, true, false}) {
        SCOPED_TRACE(paused);
        world.TogglePause();
        EXPECT_EQ(world.IsPaused(), paused);
        for (int i = 0; i < world.GetActorCount(); ++i) {
            // Only the player and the chasers freeze; the nodeless actors, the pills, the dots and
            // the life icons below keep running.
            EXPECT_EQ(world.GetActor(i)->IsFrozen(), paused && i <= kLastChaserIndex) << i;
        }
        for (int j = 0; j < kLifeIconCount; ++j) {
            EXPECT_FALSE(world.GetLifeIcon(j)->IsFrozen());
        }
    }
}

TEST(ResetsTest, ResetsKeepThePause) {
    TestWorld world;
    // Pausing first and then running every reset shows that none of them unpauses the world or
    // thaws the player and the chasers.
    world.TogglePause();
    world.ResetLevel();
    world.ResetActors();
    world.ResetScore();
    world.ResetLives();
    EXPECT_TRUE(world.IsPaused());
    for (int i = kPlayerIndex; i <= kLastChaserIndex; ++i) {
        EXPECT_TRUE(world.GetActor(i)->IsFrozen()) << i;
    }
}

}  // namespace
