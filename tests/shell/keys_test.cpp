// Keys in play and on the menu, through whole scripted sessions on the
// fixture level. The player stands at (300, 300) on node 14; node 15, the
// next one to the right, is at (400, 300); play begins with flip 16.

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "session_fixture.h"
#include "shell/screens.h"
#include "world/game_world.h"

namespace shell_testing {
namespace {

using headless::Moment;

class PlayKeys : public FixtureSession {};

void KeyBefore(int key, int flip) {
    headless::ScheduleKey(key, Moment::BeforeFlip(flip));
}

struct ArrowCase {
    const char* name;
    int firstKey;        // an arrow before this flip, or 0
    int firstFlip;
    int secondKey;
    int secondFlip;
    int flip;            // then at this flip
    int x;               // the player stands here
    int y;
};

void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << c.name;
}

class Arrows : public PlayKeys, public ::testing::WithParamInterface<ArrowCase> {};

// A key at a node turns the player at once; shortly before a node it is
// kept for that node; farther away it is dropped. Moving right from flip
// 17, the player is at x = 284 + flip, 40 pixels short of node 15 at flip 76.
TEST_P(Arrows, SteerThePlayer) {
    const ArrowCase& c = GetParam();
    ScheduleNewGame();
    if (c.firstKey != 0) {
        KeyBefore(c.firstKey, c.firstFlip);
    }
    if (c.secondKey != 0) {
        KeyBefore(c.secondKey, c.secondFlip);
    }
    LimitRun(c.flip);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), c.flip);
    EXPECT_EQ(At(c.flip).playerX, c.x);
    EXPECT_EQ(At(c.flip).playerY, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Play, Arrows,
    ::testing::Values(
        ArrowCase{"left_at_the_node_is_taken_at_once", VK_LEFT, 17, 0, 0, 20, 296, 300},
        ArrowCase{"key_during_get_ready_steers_when_play_begins", VK_LEFT, 6, 0, 0, 17, 299, 300},
        ArrowCase{"up_40_short_of_the_node_is_kept_for_it", VK_RIGHT, 17, VK_UP, 77, 118, 400, 298},
        ArrowCase{"up_41_short_of_the_node_is_dropped", VK_RIGHT, 17, VK_UP, 76, 118, 402, 300},
        ArrowCase{"back_between_nodes_reverses_at_once", VK_RIGHT, 17, VK_LEFT, 30, 33, 309, 300},
        ArrowCase{"no_key_no_move", 0, 0, 0, 0, 40, 300, 300}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// P freezes the player where it is and P again lets it go on.
TEST_F(PlayKeys, PauseFreezesAndThaws) {
    ScheduleNewGame();
    KeyBefore(VK_RIGHT, 17);
    KeyBefore(kKeyPause, 20);
    KeyBefore(kKeyPause, 30);
    LimitRun(32);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 32);
    EXPECT_EQ(At(19).playerX, 303);
    for (int flip = 20; flip < 30; ++flip) {
        EXPECT_EQ(At(flip).playerX, 303) << flip;
        EXPECT_TRUE(At(flip).paused) << flip;
    }
    EXPECT_EQ(At(30).playerX, 304);
    EXPECT_FALSE(At(30).paused);
}

// Esc finishes the frame, then the menu. Before any win, R goes straight
// back into play where the game stood, no reset and no get-ready, and a
// paused game is still paused.
TEST_F(PlayKeys, EscapeThenResumeGoesOnWhereTheGameStopped) {
    ScheduleNewGame();
    KeyBefore(VK_RIGHT, 17);
    KeyBefore(VK_ESCAPE, 30);
    KeyBefore(kKeyResume, 32);
    recorder->Keep(31);
    LimitRun(34);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 34);
    EXPECT_EQ(At(30).screen, ScreenPlay);
    EXPECT_TRUE(Shows(31, "menu.bmp"));
    EXPECT_EQ(At(32).screen, ScreenPlay);
    EXPECT_EQ(At(32).playerX, At(30).playerX + 1);
    EXPECT_EQ(At(34).playerX, At(30).playerX + 3);
}

TEST_F(PlayKeys, ResumeKeepsAPausedGamePaused) {
    ScheduleNewGame();
    KeyBefore(VK_RIGHT, 17);
    KeyBefore(kKeyPause, 25);
    KeyBefore(VK_ESCAPE, 30);
    KeyBefore(kKeyResume, 32);
    recorder->Keep(31);
    LimitRun(34);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 34);
    EXPECT_TRUE(Shows(31, "menu.bmp"));
    EXPECT_EQ(At(32).screen, ScreenPlay);
    EXPECT_TRUE(At(34).paused);
    EXPECT_EQ(At(34).playerX, At(24).playerX);
}

// The level's only dots lie on the player's way: eating them wins.
LevelFixture LevelWonByRunningRight() {
    LevelFixture level;
    level.dots = {{316, 300}, {332, 300}};
    return level;
}

// Once a level is won, R resets the actors and runs the get-ready
// sequence on the world as the win left it.
TEST_F(PlayKeys, ResumeAfterAWinRunsGetReady) {
    ScheduleNewGame();
    KeyBefore(VK_RIGHT, 17);
    int winFlip = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (record.screen == ScreenWin && winFlip == 0) {
            winFlip = frame.number;
            recorder->Keep(frame.number);
            KeyBefore(VK_SPACE, frame.number + 1);         // back to the menu
            KeyBefore(kKeyResume, frame.number + 2);       // and resume
        }
    });
    LimitRun(120);
    EXPECT_EQ(Run(LevelWonByRunningRight()), 0);
    ASSERT_NE(winFlip, 0);
    EXPECT_TRUE(Shows(winFlip, "win.bmp"));
    EXPECT_EQ(At(winFlip + 1).screen, ScreenMenu);
    for (int flip = winFlip + 2; flip < winFlip + 14; ++flip) {
        EXPECT_EQ(At(flip).screen, ScreenGetReady) << flip;
    }
    EXPECT_EQ(At(winFlip + 14).screen, ScreenPlay);
    EXPECT_EQ(At(winFlip + 14).playerX, 300);  // back on its start node
    EXPECT_EQ(At(winFlip + 14).dotsEaten, 0);   // the win reset the level
}

struct SameFrameCase {
    const char* name;
    LevelFixture level;
    bool escape;            // Esc before the frame that eats or catches
    int firstScreen;        // what the flip after that frame shows
    int lastScreen;         // and where the game ends up
};

void PrintTo(const SameFrameCase& c, std::ostream* out) {
    *out << c.name;
}

LevelFixture WithChaserOnTheWay(std::vector<Place> dots) {
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    level.dots = std::move(dots);
    return level;
}

class SameFrame : public PlayKeys, public ::testing::WithParamInterface<SameFrameCase> {};

// Running right, the player eats a dot 12 pixels ahead at the frame of flip
// 21, and is caught by chaser 1 on node 15 at the frame of flip 105, both
// on the positions that the frame before left. Each exit from play that
// holds after the frame is taken in turn: Esc, the win, and only then the
// caught sequence, which no other exit leaves room for.
TEST_P(SameFrame, ExitsFromPlayAreTakenInTurn) {
    const SameFrameCase& c = GetParam();
    const bool caughtCase = c.level.chasers[0].node == 15;
    const int frame = caughtCase ? 105 : 21;
    ScheduleNewGame();
    KeyBefore(VK_RIGHT, 17);
    if (c.escape) {
        KeyBefore(VK_ESCAPE, frame);
    }
    bool caughtSequence = false;
    recorder->OnEachFlip([&](const headless::Frame&, const FlipRecord& record) {
        caughtSequence = caughtSequence || (record.screen == ScreenCaught && record.paused);
    });
    LimitRun(frame + 30);
    EXPECT_EQ(Run(c.level), 0);
    ASSERT_GE(FlipCount(), frame + 1);
    // The frame under test is the one that eats, catches, or both.
    EXPECT_EQ(At(frame - 1).screen, ScreenPlay);
    EXPECT_EQ(At(frame).screen, caughtCase ? ScreenCaught : ScreenPlay);
    const bool eats = !caughtCase || c.level.dots[0].x == 400;
    EXPECT_EQ(At(frame).dotsEaten - At(frame - 1).dotsEaten, eats ? 1 : 0);
    EXPECT_EQ(At(frame + 1).screen, c.firstScreen);
    EXPECT_EQ(g_ScreenState, c.lastScreen);
    EXPECT_FALSE(caughtSequence);
    EXPECT_EQ(g_World.GetLives(), kNewGameLives);
}

INSTANTIATE_TEST_SUITE_P(
    Play, SameFrame,
    ::testing::Values(
        SameFrameCase{"escape_with_the_last_dot", [] {
                          LevelFixture level;
                          level.dots = {{316, 300}};
                          return level;
                      }(), true, ScreenMenu, ScreenWin},
        SameFrameCase{"escape_with_being_caught", WithChaserOnTheWay({{200, 500}}), true,
                      ScreenMenu, ScreenMenu},
        SameFrameCase{"last_dot_with_being_caught", WithChaserOnTheWay({{400, 300}}), false,
                      ScreenWin, ScreenWin}),
    [](const ::testing::TestParamInfo<SameFrameCase>& info) { return std::string(info.param.name); });

// The sequences hold the thread: a key pressed meanwhile waits in the
// queue and is handled by the screen that the sequence leaves.
TEST_F(PlayKeys, EscapeDuringGetReadyActsInPlay) {
    ScheduleNewGame();
    KeyBefore(VK_ESCAPE, 8);
    recorder->Keep(kFirstPlayFlip + 2);
    LimitRun(kFirstPlayFlip + 2);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), kFirstPlayFlip + 2);
    EXPECT_EQ(At(kFirstPlayFlip).screen, ScreenPlay);
    EXPECT_EQ(At(kFirstPlayFlip + 1).screen, ScreenPlay);
    EXPECT_TRUE(Shows(kFirstPlayFlip + 2, "menu.bmp"));
}

// A key pressed during the catch that ends the game waits through the
// sequence and is handled on the lose screen, which goes to the menu at its
// first pass, a second after it showed.
TEST_F(PlayKeys, KeyDuringTheLastCatchLeavesTheLoseScreenAfterItsFirstPass) {
    ScheduleNewGame();
    std::uint32_t keyTime = 0;
    int loseFlip = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        RunRightWhenStill(frame, record);
        // The last catch's sequence: its life is already taken.
        if (record.screen == ScreenCaught && record.paused && record.lives == -2 && keyTime == 0) {
            keyTime = record.time + 100;
            headless::ScheduleKey(VK_SPACE, AtMs(keyTime));
        }
        if (record.screen == ScreenLose && loseFlip == 0) {
            loseFlip = frame.number;
            recorder->Keep(loseFlip);
            recorder->Keep(loseFlip + 1);
            headless::Schedule(backend::EventKind::Close, AtMs(record.time + 2500));
        }
    });
    LimitRun(2000);
    EXPECT_EQ(Run(WithChaserOnTheWay({{200, 500}})), 0);

    ASSERT_NE(keyTime, 0u);
    ASSERT_NE(loseFlip, 0);
    EXPECT_LT(keyTime, At(loseFlip).time);
    EXPECT_TRUE(Shows(loseFlip, "lose.bmp"));
    ASSERT_GT(FlipCount(), loseFlip);
    EXPECT_TRUE(Shows(loseFlip + 1, "menu.bmp"));
    const std::uint32_t after = At(loseFlip + 1).time - At(loseFlip).time;
    EXPECT_GE(after, 1000u);
    EXPECT_LE(after, 1000u + 17);  // the menu's flip waits at most one display tick
}

// Q on the menu ends the program; the other letters do nothing there.
TEST_F(PlayKeys, QuitOnTheMenuEndsTheProgram) {
    ScheduleMenu();
    headless::ScheduleKey('X', Moment::BeforeFlip(4));
    headless::ScheduleKey(VK_ESCAPE, Moment::BeforeFlip(4));
    headless::ScheduleKey(kKeyQuit, AtMs(5000));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(FlipCount(), 3);
    EXPECT_EQ(g_ScreenState, ScreenMenu);
    EXPECT_GE(headless::Now() - headless::kClockStart, 5000u);
}

}  // namespace
}  // namespace shell_testing
