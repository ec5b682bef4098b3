#pragma once

#include "world/actor.h"

class GameWorld;

constexpr int kCloseDistance = 50;
constexpr int kNearDistance = 100;
constexpr int kMidDistance = 175;
constexpr int kChaseLimitNear = 12;
constexpr int kChaseLimitMid = 15;
constexpr int kChaseLimitFar = 20;
constexpr int kCrowdDistance = 3;
constexpr int kFrightenedMs = 10000;
constexpr int kAtHomeMs = 5000;
constexpr int kNoOpenDirection = -10;

// One of the four enemies: an actor that chooses its own way at every maze
// node it reaches, by its mode: greedy steps toward the player mixed with
// random ones while chasing, random steps while frightened, the maze's home
// directions while eaten, left and right while at home in the pen.
class Chaser : public Actor {
public:
    Chaser(int x, int y, int dx, int dy, int frameIntervalMs, int mode, GameWorld* world);

    int ChooseDirection(int ownIndex) override;
    void SetMode(int mode) override;
    int GetMode() override;
    ~Chaser() override;

    int DirectionTowardPlayer(int ownIndex);
    int RandomInRange(int lo, int hi);
    void SetChaseLimit(int limit);

    // For tests.
    int GetChaseLimit() const { return chaseLimit; }
    int GetChaseStreak() const { return chaseStreak; }

protected:
    // One decision per mode, as ChooseDirection dispatches them, at the
    // node just reached.
    int ChooseWhileChasing(int ownIndex, MazeNode* node);
    int ChooseWhileFrightened(int ownIndex, MazeNode* node);
    int ChooseWhileEaten(MazeNode* node);
    int ChooseWhileAtHome(int ownIndex, MazeNode* node);
    static bool DicePass(int ownIndex, bool close, int r);
    // The world's actor ownIndex (this chaser in a loaded world).
    Actor* Self(int ownIndex);
    int RandomOpenWay(MazeNode* node, int first, int last);
    void TakeOwnLook(int ownIndex);

    int chaseLimit;
    int chaseStreak;
    int frightenedSince;
    int homeSince;
    int mode;
    GameWorld* world;  // not owned
};
