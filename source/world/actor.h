#pragma once

#include "common/game_types.h"

class IDirectDrawSurface;
class MazeNode;

// Every drawable object of the game: the player, the chasers, the further
// objects, the power pills, the dots, the life icons and the banners. An
// actor has a position (the bottom centre of its sprite), a step that each
// move adds to it, its looks with a frame counter that runs back and forth
// on its own interval of g_Timer, the maze nodes it travels between, and
// two flags: active (shown and moved) and frozen (paused).
class Actor {
public:
    Actor(int x, int y, int dx, int dy, int frameInterval);

    virtual void Draw(IDirectDrawSurface* dest);
    virtual void DrawAndStepFrame(IDirectDrawSurface* dest);
    virtual void SetAnimations(AnimationSet set);
    virtual void SetDirection(int direction);
    virtual void Move();
    virtual void SetPosition(int x, int y);
    virtual void Stop();
    virtual bool IsActive();
    virtual void Reset();
    virtual void ToggleFrozen();
    virtual bool IsFrozen();
    virtual int GetX();
    virtual void SetX(int x);
    virtual int GetY();
    virtual void SetY(int y);
    virtual MazeNode* GetTargetNode();
    virtual MazeNode* GetPreviousNode();
    virtual void SetTargetNode(MazeNode* node);
    virtual void SetStartNode(MazeNode* node);
    virtual void SetPreviousNode(MazeNode* node);
    virtual int GetDX();
    virtual int GetDY();
    virtual int GetDirection();
    virtual void SetActive(bool active);
    virtual int ChooseDirection(int ownIndex);
    virtual void SetMode(int mode);
    virtual int GetMode();
    virtual ~Actor();

    // What is drawn next, for tests.
    int GetFrameIndex() const { return frameIndex; }
    Animation* GetCurrentAnimation() const { return currentAnimation; }
    MazeNode* GetStartNode() const { return startNode; }

protected:
    void StepFrame();

    int x;
    int y;
    int dx;
    int dy;
    int startDX;
    int startDY;
    int lastFrameTime;
    int frameInterval;
    int frameIndex;
    int frameCount;
    int frameForward;
    Animation* currentAnimation;  // not owned
    AnimationSet animations;      // the actor's own copy; the animations are the world's
    bool active;
    bool frozen;
    bool noAnimationsYet;
    MazeNode* targetNode;  // nodes are not owned
    MazeNode* previousNode;
    MazeNode* startNode;
};
