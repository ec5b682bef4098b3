#pragma once

// Types and indices shared by every part of the game: keys, actors, maze
// nodes, chasers and screens all speak in these codes.

#include <vector>

class Animation;

// A way to move. Keys, actors, maze nodes and chasers share these codes;
// DirNone (and any value outside DirUp..DirRight) means standing still.
enum Direction : int {
    DirNone = -1,
    DirUp = 0,
    DirDown = 1,
    DirLeft = 2,
    DirRight = 3,
};
// DirUp to DirRight: the ways out of a maze node, one animation each in a
// directional animation set.
constexpr int kDirectionCount = 4;

// What a chaser is doing. Every actor that is not a chaser reports ModeNone,
// which is how the pen's door tells the player from a chaser.
enum ChaserMode : int {
    ModeNone = 0,
    ModeChase = -1,
    ModeFrightened = -2,
    ModeEaten = -3,   // eaten, on its way home
    ModeAtHome = -4,  // in the pen
};

// The ten screens of the game.
enum ScreenState : int {
    ScreenLogo = 0,
    ScreenTitle = 1,
    ScreenMenu = 2,
    ScreenPlay = 3,
    ScreenWin = 4,
    ScreenLose = 5,
    ScreenGetReady = 6,
    ScreenCaught = 7,
    ScreenControls = 8,
    ScreenAbout = 9,
};

// The current screen. Defined with the shell's globals; the world writes
// ScreenCaught into it when a chasing chaser touches the player.
extern int g_ScreenState;

// An actor's place in the world's actor list is its identity.
constexpr int kPlayerIndex = 0;
constexpr int kFirstChaserIndex = 1;
constexpr int kLastChaserIndex = 4;
constexpr int kFirstPowerPillIndex = 10;
constexpr int kLastPowerPillIndex = 13;
constexpr int kFirstDotIndex = 14;
constexpr int kLifeIconCount = 3;
constexpr int kBannerCount = 3;

// The world's sixteen animation sets. Sets below kDirectionalAnimSetCount
// hold one animation per Direction, the others a single one.
enum AnimSet : int {
    AnimSetPlayer = 0,
    AnimSetChaser1 = 1,
    AnimSetChaser2 = 2,
    AnimSetChaser3 = 3,
    AnimSetChaser4 = 4,
    AnimSetFrightened = 5,
    AnimSetEaten = 6,
    AnimSetPlayerCaught = 7,
    AnimSetObject8 = 8,
    AnimSetObject9 = 9,
    AnimSetPowerPill = 10,
    AnimSetDot = 11,
    AnimSetLifeIcon = 12,
    AnimSetBanner0 = 13,
    AnimSetBanner1 = 14,
    AnimSetBanner2 = 15,
};
constexpr int kAnimSetCount = 16;
constexpr int kDirectionalAnimSetCount = 8;

// How many animations the set holds: one per Direction, or a single one.
constexpr int AnimationsInAnimSet(int set) {
    return set < kDirectionalAnimSetCount ? kDirectionCount : 1;
}

// An actor's looks: one animation per Direction, or a single one. The
// animations are the world's; a set only points at them.
using AnimationSet = std::vector<Animation*>;
