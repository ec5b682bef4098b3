#pragma once

#include <vector>

#include "common/game_types.h"

class Actor;

// Sizes of the animation frames, in pixels.
constexpr int kSpriteSize = 24;
constexpr int kBannerWidth = 94;

constexpr int kMaxLives = 2;       // all three life icons shown
constexpr int kNewGameLives = 1;   // a new game: the life in play and two icons
constexpr int kStartScore = -100;  // the score of a new game, before the first dot

constexpr int kCollisionDistance = 12;
constexpr int kDotPoints = 100;
constexpr int kPowerPillPoints = 500;
constexpr int kEatenChaserPoints = 2000;
constexpr int kExtraLifePoints = 100000;

// The kinds of actor that "objects.dat" and the loader ask for. Only
// KindChaser makes a difference: it makes a Chaser.
enum ActorKind : int {
    KindChaser = 1,
    KindDot = 3,
    KindPowerPill = 4,
};

// Everything play is made of: the actor list (player, chasers, further
// objects, power pills, dots, in the order of the actor indices), the life
// icons, the banners, the sixteen animation sets, and the counters of a
// game with the pause flag.
class GameWorld {
public:
    GameWorld();
    virtual ~GameWorld();

    virtual void ReleaseAnimations();
    virtual void ResetLevel();
    virtual void ResetActors();
    virtual void ResetScore();
    virtual void ResetLives();
    virtual bool IsLevelCleared();
    virtual void EatDot(int index);
    virtual void EatPowerPill(int index);
    virtual void AddLife();
    virtual void BuildAnimationSets();
    virtual void CheckCollisions();
    virtual void LoseLife();
    virtual int GetScore();
    virtual void TogglePause();
    virtual bool IsPaused();
    virtual void AddBanner(int x, int y);
    virtual int AddActor(int kind, int x, int y, int dx, int dy, int frameIntervalMs);
    virtual void AddLifeIcon(int x, int y);
    virtual void SetActorAnimations(AnimationSet set, int index);
    virtual Actor* GetActor(int index);
    virtual Actor* GetLifeIcon(int index);
    virtual std::vector<AnimationSet> GetAnimationSets();
    virtual int Distance(Actor* a, Actor* b);
    virtual int GetActorCount();

    Actor* GetBanner(int index);
    std::vector<int> FindCollisions();
    bool IsGameOver();
    bool AddToActors(Actor* actor);

    // For tests and the loader's checks.
    int GetLives() const { return lives; }
    int GetDotsEaten() const { return dotsEaten; }
    int GetExtraLifeProgress() const { return extraLifeProgress; }
    int GetLifeIconCount() const { return static_cast<int>(lifeIcons.size()); }
    int GetBannerCount() const { return static_cast<int>(banners.size()); }

protected:
    // A pill eaten: every chaser not eaten or at home takes fright.
    void FrightenChasers();
    // The end of every reset of the actors.
    void FacePlayerRight();

    std::vector<Actor*> actors;     // owned
    std::vector<Actor*> lifeIcons;  // created by the loader, never deleted
    std::vector<Actor*> banners;    // created by the loader, never deleted
    int dotsEaten;
    int lives;  // index of the highest life icon shown; -1 none, -2 game over
    std::vector<AnimationSet> animationSets;  // owns the animations
    int score;
    int extraLifeProgress;
    bool paused;
};

// Defined with the shell's globals.
extern GameWorld g_World;
