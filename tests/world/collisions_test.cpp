/*
 * Checks the world's collision pass against the player. TestWorld lays out actors in the index
 * order the tests rely on (player, chasers, plain actors, power pills, dots) with everything but
 * the player far away. Near moves one actor to a chosen offset from the player, so a test controls
 * exactly what is in reach. FindCollisions lists what touches the player. CheckCollisions acts on
 * that list: it eats dots and pills, lets chasers catch or be eaten by mode, and scores. The score
 * tests rely on GetScore itself paying out an extra life once progress reaches the threshold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/game_types.h"
#include "platform/headless/headless_control.h"
#include "tidy_world.h"
#include "world/actor.h"
#include "world/game_world.h"
#include "world/timer.h"

namespace {

// The player stays at (400, 300) while everything else starts at y 20 to 80, over 200 pixels away.
// Only actors a test moves with Near can be in reach.
constexpr int kPlayerX = 400;
constexpr int kPlayerY = 300;

// A world laid out as the world files lay it out, with everything but the
// player far away: chasers 1..4, actors 5..9, pills 10..13, then the dots.
class TestWorld : public world_testing::TidyWorld {
public:
    // The AddActor calls run in a fixed order so the tests can address actors by the index
    // constants: player, chasers, plain actors, pills, then dots spaced 16 pixels apart along y
    // 80.
    explicit TestWorld(int dots) {
        BuildAnimationSets();
        const std::vector<AnimationSet> sets = GetAnimationSets();
        AddActor(0, kPlayerX, kPlayerY, 0, 0, 0);
        for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
            AddActor(KindChaser, 50 * i, 20, 1, 0, 0);
        }
        for (int i = 5; i < kFirstPowerPillIndex; ++i) {
            AddActor(0, 50 * i, 40, 0, 0, 0);
        }
        for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
            AddActor(KindPowerPill, 50 * (i - 9), 60, 0, 0, 0);
        }
        for (int i = 0; i < dots; ++i) {
            AddActor(KindDot, 20 + 16 * i, 80, 0, 0, 0);
        }
        for (int i = 0; i < GetActorCount(); ++i) {
            // Each actor gets the set world_testing::StartSetOf picks for its index, so looks
            // start from a known set.
            GetActor(i)->SetAnimations(sets[world_testing::StartSetOf(i)]);
        }
        for (int j = 0; j < kLifeIconCount; ++j) {
            AddLifeIcon(700 + 30 * j, 580);
            GetLifeIcon(j)->SetAnimations(sets[AnimSetLifeIcon]);
        }
        // g_ScreenState is global. Setting it here keeps one case's caught screen from carrying
        // into the next world.
        g_ScreenState = ScreenPlay;
    }
    // These write the world's protected counters so a test can start just short of an award.
    void SetLives(int value) { lives = value; }
    void SetExtraLifeProgress(int value) { extraLifeProgress = value; }

    // Puts an actor at an offset from the player.
    Actor* Near(int index, int dx = 0, int dy = 0) {
        Actor* actor = GetActor(index);
        // Offsets are from the player: Near(14, 12, 0) puts actor 14 at (412, 300).
        actor->SetPosition(kPlayerX + dx, kPlayerY + dy);
        return actor;
    }
    std::vector<bool> IconsShown() {
        // Gives icon j's shown state in icon order, for comparing with a case's expected row.
        std::vector<bool> shown;
        for (int j = 0; j < kLifeIconCount; ++j) {
            shown.push_back(GetLifeIcon(j)->IsActive());
        }
        return shown;
    }
};

TEST(CollisionsTest, ReachIsTwelveWholePixels) {
    struct Case {
        int dx;
        int dy;
        bool hit;
    };
    // Reach is a truncated distance of at most 12. (12, 4) is 12.6 and hits; (12, 5) is exactly 13
    // and misses; (9, 9) is 12.7 and hits; (-9, 10) is 13.4 and misses.
    const Case cases[] = {{0, 0, true},  {12, 0, true}, {13, 0, false}, {0, -12, true},
                          {12, 4, true}, {12, 5, false}, {9, 9, true},  {-9, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        TestWorld world(1);
        world.Near(kFirstDotIndex, c.dx, c.dy);
        EXPECT_EQ(world.FindCollisions(),
                  c.hit ? std::vector<int>{kFirstDotIndex} : std::vector<int>{});
    }
}

TEST(CollisionsTest, ListsEverythingInReachInIndexOrderButThePlayer) {
    TestWorld world(2);
    // The actors are moved out of order, yet the list comes back sorted by index. Hidden actor 7
    // is still listed, and the player never is.
    for (int index : {kFirstDotIndex + 1, 7, kFirstChaserIndex + 2, kLastPowerPillIndex}) {
        world.Near(index, 3, 3);
    }
    world.GetActor(7)->SetActive(false);
    EXPECT_EQ(world.FindCollisions(), (std::vector<int>{3, 7, kLastPowerPillIndex, 15}));

    // A world holding only the player, or no actors at all, reports nothing.
    GameWorld alone;
    alone.AddActor(0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(alone.FindCollisions().empty());
    GameWorld empty;
    EXPECT_TRUE(empty.FindCollisions().empty());
}

TEST(CollisionsTest, ShownDotsAndPillsAreEatenHiddenOnesScoreNothing) {
    TestWorld world(3);
    world.Near(kFirstDotIndex, 1, 0);
    // The hidden dot and pill sit as close as the shown dot but add no points and no eaten dot.
    // Plain actor 6 is in reach but left alone.
    world.Near(kFirstDotIndex + 1, 0, 1)->SetActive(false);
    world.Near(kFirstPowerPillIndex + 1, -2, 0)->SetActive(false);
    world.Near(6);
    world.CheckCollisions();
    EXPECT_FALSE(world.GetActor(kFirstDotIndex)->IsActive());
    EXPECT_EQ(world.GetDotsEaten(), 1);
    EXPECT_EQ(world.GetScore(), kStartScore + kDotPoints);
    EXPECT_TRUE(world.GetActor(6)->IsActive());

    world.Near(kFirstPowerPillIndex + 2, 0, -5);
    world.CheckCollisions();
    EXPECT_FALSE(world.GetActor(kFirstPowerPillIndex + 2)->IsActive());
    // A pill is not a dot. The eaten-dot count stays 1, while the pill's points go to both score
    // and extra-life progress, which start equal.
    EXPECT_EQ(world.GetDotsEaten(), 1);
    EXPECT_EQ(world.GetScore(), kStartScore + kDotPoints + kPowerPillPoints);
    EXPECT_EQ(world.GetExtraLifeProgress(), kStartScore + kDotPoints + kPowerPillPoints);
    EXPECT_EQ(g_ScreenState, ScreenPlay);
}

TEST(CollisionsTest, TwoDotsAtOnePointAreEatenTogether) {
    TestWorld world(2);
    world.Near(kFirstDotIndex, 4, 0);
    world.Near(kFirstDotIndex + 1, 4, 0);
    world.CheckCollisions();
    EXPECT_EQ(world.GetDotsEaten(), 2);
    EXPECT_EQ(world.GetScore(), kStartScore + 2 * kDotPoints);
    // Both of this world's dots are gone after one pass, so the level counts as cleared.
    EXPECT_TRUE(world.IsLevelCleared());
}

TEST(CollisionsTest, ChaserTouchGoesByItsMode) {
    struct Case {
        int mode;
        int modeAfter;
        int scoreAfter;
        int screenAfter;
    };
    // Only a chasing chaser catches the player, and only a frightened one is eaten for points.
    // Eaten and at-home chasers pass through with no effect.
    const Case cases[] = {
        {ModeChase, ModeChase, kStartScore, ScreenCaught},
        {ModeFrightened, ModeEaten, kStartScore + kEatenChaserPoints, ScreenPlay},
        {ModeEaten, ModeEaten, kStartScore, ScreenPlay},
        {ModeAtHome, ModeAtHome, kStartScore, ScreenPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TestWorld world(1);
        // Offset (5, 5) is 7 pixels after truncation, within reach.
        Actor* chaser = world.Near(2, 5, 5);
        chaser->SetMode(c.mode);
        chaser->SetActive(false);  // a hidden chaser collides alike
        world.CheckCollisions();
        EXPECT_EQ(chaser->GetMode(), c.modeAfter);
        EXPECT_EQ(world.GetScore(), c.scoreAfter);
        EXPECT_EQ(world.GetExtraLifeProgress(), c.scoreAfter);
        EXPECT_EQ(g_ScreenState, c.screenAfter);
        if (c.mode == ModeFrightened) {
            EXPECT_TRUE(world.Wears(2, AnimSetEaten));
        }
    }
}

TEST(CollisionsTest, CaughtAndEatingInTheSameFrame) {
    TestWorld world(1);
    world.Near(1, 2, 0);
    // Both chasers are 2 pixels away on opposite sides. One pass reports the catch and still eats
    // the frightened one.
    world.Near(3, -2, 0)->SetMode(ModeFrightened);
    world.CheckCollisions();
    EXPECT_EQ(g_ScreenState, ScreenCaught);
    EXPECT_EQ(world.GetActor(3)->GetMode(), ModeEaten);
    EXPECT_EQ(world.GetScore(), kStartScore + kEatenChaserPoints);
}

TEST(CollisionsTest, PillTouchedWithTheCatcherFrightensItToo) {
    TestWorld world(1);
    world.GetActor(2)->SetMode(ModeEaten);
    world.GetActor(4)->SetMode(ModeAtHome);
    // Chaser 1 is chasing and catches the player in the same pass that eats the pill. The pill
    // still frightens it along with chasing chaser 3, while the eaten and at-home chasers keep
    // their modes and looks.
    world.Near(1, 0, 3);
    world.Near(kFirstPowerPillIndex, 0, -3);
    world.CheckCollisions();
    EXPECT_EQ(g_ScreenState, ScreenCaught);
    EXPECT_EQ(world.GetScore(), kStartScore + kPowerPillPoints);
    EXPECT_FALSE(world.GetActor(kFirstPowerPillIndex)->IsActive());
    const int modes[] = {ModeFrightened, ModeEaten, ModeFrightened, ModeAtHome};
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(world.GetActor(i)->GetMode(), modes[i - 1]);
        const bool frightened = modes[i - 1] == ModeFrightened;
        EXPECT_EQ(world.Wears(i, AnimSetFrightened), frightened);
    }
}

TEST(CollisionsTest, FrightenedChaserTouchedWithAPillStaysEaten) {
    TestWorld world(1);
    // Chaser 4 and the last pill both touch the player. Chaser 4 ends eaten rather than frightened
    // again, while chaser 1, out of reach, is frightened by the pill.
    world.Near(4, 1, 1)->SetMode(ModeFrightened);
    world.Near(kLastPowerPillIndex, -1, -1);
    world.CheckCollisions();
    EXPECT_EQ(world.GetActor(4)->GetMode(), ModeEaten);
    EXPECT_TRUE(world.Wears(4, AnimSetEaten));
    EXPECT_EQ(world.GetActor(1)->GetMode(), ModeFrightened);
    EXPECT_EQ(world.GetScore(), kStartScore + kEatenChaserPoints + kPowerPillPoints);
}

TEST(CollisionsTest, SecondPillRestartsTheFrightenedLook) {
    headless::Reset();
    g_Timer.Start();
    TestWorld world(1);
    world.Near(kFirstPowerPillIndex);
    world.CheckCollisions();
    Actor* chaser = world.GetActor(1);
    chaser->Draw(nullptr);  // a moving chaser with an interval of 0 steps at every draw
    ASSERT_EQ(chaser->GetFrameIndex(), 1);
    world.Near(kFirstPowerPillIndex + 1);
    world.CheckCollisions();
    EXPECT_EQ(chaser->GetMode(), ModeFrightened);
    // The mode stays frightened, but the second pill restarts the look at frame 0.
    EXPECT_EQ(chaser->GetFrameIndex(), 0);
}

TEST(CollisionsTest, FourChasersEatenInOneFright) {
    TestWorld world(1);
    world.Near(kFirstPowerPillIndex);
    world.CheckCollisions();
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        // Chaser i goes i pixels to the right, within reach, and each pass eats one. Four eaten
        // chasers therefore earn four times the same points.
        world.Near(i, i, 0);
        world.CheckCollisions();
    }
    EXPECT_EQ(world.GetScore(), kStartScore + kPowerPillPoints + 4 * kEatenChaserPoints);
    EXPECT_EQ(g_ScreenState, ScreenPlay);
}

// During the caught sequence the chasers are hidden and the player frozen,
// yet a frightened chaser in reach is still eaten.
TEST(CollisionsTest, CaughtSequenceStillEats) {
    TestWorld world(1);
    world.Near(2, 0, 6)->SetMode(ModeFrightened);
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        world.GetActor(i)->SetActive(false);
    }
    // TogglePause pauses a new, unpaused world, yet the pass still eats the hidden frightened
    // chaser 6 pixels below.
    world.TogglePause();
    world.CheckCollisions();
    EXPECT_EQ(world.GetActor(2)->GetMode(), ModeEaten);
    EXPECT_EQ(world.GetScore(), kStartScore + kEatenChaserPoints);
}

TEST(ScoreTest, NewGameScoreIsMinusOneHundredUntilTheFirstDot) {
    TestWorld world(1);
    // ResetScore starts a new game at -100, so the first dot brings the score to exactly 0.
    world.ResetScore();
    EXPECT_EQ(world.GetScore(), -100);
    world.Near(kFirstDotIndex);
    world.CheckCollisions();
    EXPECT_EQ(world.GetScore(), 0);
}

TEST(ScoreTest, ExtraLifeFallsDueAtOneHundredThousand) {
    struct Case {
        const char* what;
        int lives;
        int progress;
        int livesAfter;
        int progressAfter;
        std::vector<bool> iconsAfter;
    };
    // The award happens while GetScore runs. A progress of 100000 or more gives one life and
    // zeroes progress, dropping any excess such as the 50 in 100050. A player already at 2 lives
    // gets no more, and at -2 the game is lost, yet progress is zeroed in both cases.
    const Case cases[] = {
        {"99999 awards nothing", 0, 99999, 0, 99999, {true, false, false}},
        {"100000 awards a life", 0, 100000, 1, 0, {true, true, false}},
        {"the points beyond are lost", 1, 100050, 2, 0, {true, true, true}},
        {"the last spare life", -1, 100000, 0, 0, {true, false, false}},
        {"all icons shown", 2, 100000, 2, 0, {true, true, true}},
        {"the game is lost", -2, 100000, -2, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(1);
        for (int j = 0; j < kLifeIconCount; ++j) {
            // Icon j shows when j <= lives: lives 0 shows only icon 0, and lives -1 shows none.
            world.GetLifeIcon(j)->SetActive(j <= c.lives);
        }
        world.SetLives(c.lives);
        world.SetExtraLifeProgress(c.progress);
        EXPECT_EQ(world.GetScore(), kStartScore);
        EXPECT_EQ(world.GetLives(), c.livesAfter);
        EXPECT_EQ(world.GetExtraLifeProgress(), c.progressAfter);
        EXPECT_EQ(world.IconsShown(), c.iconsAfter);
    }
}

TEST(ScoreTest, DotThatCrossesTheThresholdAwardsAtTheNextScoreCall) {
    TestWorld world(1);
    world.SetLives(0);
    world.GetLifeIcon(1)->SetActive(false);
    world.GetLifeIcon(2)->SetActive(false);
    world.SetExtraLifeProgress(kExtraLifePoints - 50);
    world.Near(kFirstDotIndex);
    world.CheckCollisions();
    // CheckCollisions adds the dot's points to progress but awards nothing. The life comes at the
    // next GetScore, which also drops the 50 beyond the threshold and shows icon 1.
    EXPECT_EQ(world.GetExtraLifeProgress(), kExtraLifePoints + 50);
    EXPECT_EQ(world.GetLives(), 0);
    EXPECT_EQ(world.GetScore(), kStartScore + kDotPoints);
    EXPECT_EQ(world.GetLives(), 1);
    EXPECT_EQ(world.GetExtraLifeProgress(), 0);
    EXPECT_TRUE(world.GetLifeIcon(1)->IsActive());
    // At most one life per call, and none until another 100000 points.
    EXPECT_EQ(world.GetScore(), kStartScore + kDotPoints);
    EXPECT_EQ(world.GetLives(), 1);
}

TEST(ScoreTest, FirstExtraLifeOfAGameAtAScoreOfOneHundredThousand) {
    TestWorld world(1);
    world.ResetScore();
    world.ResetLives();
    // Each EatDot on the same index scores again. So 1000 calls take -100 to 99900, 100 per dot,
    // just short of the award.
    for (int i = 0; i < 1000; ++i) {
        world.EatDot(kFirstDotIndex);
    }
    EXPECT_EQ(world.GetScore(), 99900);
    EXPECT_EQ(world.GetLives(), kNewGameLives);
    world.EatDot(kFirstDotIndex);
    // GetScore makes the award, so the lives check has to follow it.
    EXPECT_EQ(world.GetScore(), 100000);
    EXPECT_EQ(world.GetLives(), kNewGameLives + 1);
}

TEST(LivesTest, FromANewGameToGameOver) {
    struct Step {
        int lives;
        std::vector<bool> icons;
        bool over;
    };
    const Step steps[] = {
        {1, {true, true, false}, false},
        {0, {true, false, false}, false},
        {-1, {false, false, false}, false},
        {-2, {false, false, false}, true},
    };
    TestWorld world(1);
    world.ResetLives();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lives);
        EXPECT_EQ(world.GetLives(), step.lives);
        EXPECT_EQ(world.IconsShown(), step.icons);
        EXPECT_EQ(world.IsGameOver(), step.over);
        world.LoseLife();
    }
}

TEST(LivesTest, ConstructionShowsThreeIconsAndALossHidesTheHighest) {
    TestWorld world(1);
    // A new world holds kMaxLives. One loss leaves 1, so the highest icon is the one hidden, and
    // AddLife shows it again.
    EXPECT_EQ(world.GetLives(), kMaxLives);
    world.LoseLife();
    EXPECT_EQ(world.GetLives(), 1);
    EXPECT_EQ(world.IconsShown(), (std::vector<bool>{true, true, false}));
    world.AddLife();
    EXPECT_EQ(world.GetLives(), 2);
    EXPECT_EQ(world.IconsShown(), (std::vector<bool>{true, true, true}));
}

TEST(LevelTest, ClearedWhenEveryDotIsEaten) {
    TestWorld none(0);
    EXPECT_TRUE(none.IsLevelCleared());

    TestWorld world(2);
    EXPECT_FALSE(world.IsLevelCleared());
    // Offsets (12, 0) and (0, 12) sit at the very edge of reach.
    world.Near(kFirstDotIndex, 12, 0);
    world.CheckCollisions();
    EXPECT_FALSE(world.IsLevelCleared());
    world.Near(kFirstDotIndex + 1, 0, 12);
    world.CheckCollisions();
    EXPECT_TRUE(world.IsLevelCleared());
    // Clearing needs only the dots; the pills can remain.
    EXPECT_TRUE(world.GetActor(kFirstPowerPillIndex)->IsActive());
}

TEST(LevelTest, WorldWithoutItsFirstFourteenActorsIsNeverCleared) {
    // An empty world lacks the fixed index layout, so it reports not cleared, unlike a laid-out
    // world with no dots.
    GameWorld world;
    EXPECT_FALSE(world.IsLevelCleared());
}

}  // namespace
