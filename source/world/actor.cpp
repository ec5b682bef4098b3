#include "world/actor.h"

#include <utility>

#include "display/animation.h"
#include "maze/maze_node.h"
#include "world/timer.h"

Actor::Actor(int x, int y, int dx, int dy, int frameInterval)
    : x(x),
      y(y),
      dx(dx),
      dy(dy),
      startDX(dx),
      startDY(dy),
      lastFrameTime(0),
      frameInterval(frameInterval),
      frameIndex(0),
      frameCount(0),
      frameForward(1),
      currentAnimation(nullptr),
      active(true),
      frozen(false),
      noAnimationsYet(true),
      targetNode(nullptr),
      previousNode(nullptr),
      startNode(nullptr) {}

Actor::~Actor() = default;

void Actor::Draw(IDirectDrawSurface* dest) {
    if (!active) {
        return;
    }
    if (currentAnimation != nullptr) {
        currentAnimation->Draw(frameIndex, x, y, dest);
    }
    if (frozen) {
        return;
    }
    // The clock is asked last, so the mark moves only when a step is made:
    // an actor that stood still steps at once when it moves again.
    const bool moving = dx != 0 || dy != 0;
    if (moving && frameCount > 1 && g_Timer.IntervalPassed(&lastFrameTime, frameInterval) == 1) {
        StepFrame();
    }
}

void Actor::DrawAndStepFrame(IDirectDrawSurface* dest) {
    if (currentAnimation != nullptr) {
        currentAnimation->Draw(frameIndex, x, y, dest);
    }
    StepFrame();
}

// The frame counter runs back and forth, showing each end frame once per
// cycle: 0 1 2 3 2 1 0 1 ... for four frames.
void Actor::StepFrame() {
    if (frameForward == 1) {
        frameIndex += 1;
        if (frameIndex >= frameCount) {
            frameIndex = frameCount - 2;
            frameForward = 0;
        }
    } else {
        frameIndex -= 1;
        if (frameIndex < 0) {
            frameIndex = 1;
            frameForward = 1;
        }
    }
}

void Actor::SetAnimations(AnimationSet set) {
    animations = std::move(set);
    frameIndex = 0;
    frameForward = 1;
    // The first set of an actor's life shows its first look whatever the
    // step; later sets follow the way the actor moves.
    std::size_t chosen = 0;
    if (noAnimationsYet) {
        noAnimationsYet = false;
    } else {
        const int direction = GetDirection();
        if (direction != DirNone) {
            chosen = static_cast<std::size_t>(direction);
        }
    }
    currentAnimation = chosen < animations.size() ? animations[chosen] : nullptr;
    frameCount = currentAnimation != nullptr ? currentAnimation->GetFrameCount() : 0;
}

void Actor::SetDirection(int direction) {
    switch (direction) {
        case DirUp:
            dx = 0;
            dy = -1;
            break;
        case DirDown:
            dx = 0;
            dy = 1;
            break;
        case DirLeft:
            dx = -1;
            dy = 0;
            break;
        case DirRight:
            dx = 1;
            dy = 0;
            break;
        default:
            dx = 0;
            dy = 0;
            return;
    }
    // The new way's look goes on from the same frame.
    const auto index = static_cast<std::size_t>(direction);
    currentAnimation = index < animations.size() ? animations[index] : nullptr;
}

void Actor::Move() {
    if (active && !frozen) {
        x += dx;
        y += dy;
    }
}

void Actor::SetPosition(int x, int y) {
    this->x = x;
    this->y = y;
}

void Actor::Stop() {
    dx = 0;
    dy = 0;
}

bool Actor::IsActive() {
    return active;
}

void Actor::Reset() {
    if (targetNode == nullptr) {
        // Dots, pills, life icons and banners have no node: a reset only
        // shows them again.
        active = true;
        return;
    }
    frameIndex = 0;
    dx = startDX;
    dy = startDY;
    targetNode = startNode;
    previousNode = nullptr;
    if (startNode != nullptr) {
        SetPosition(startNode->GetX(), startNode->GetY());
    }
}

void Actor::ToggleFrozen() {
    frozen = !frozen;
}

bool Actor::IsFrozen() {
    return frozen;
}

int Actor::GetX() {
    return x;
}

void Actor::SetX(int x) {
    this->x = x;
}

int Actor::GetY() {
    return y;
}

void Actor::SetY(int y) {
    this->y = y;
}

MazeNode* Actor::GetTargetNode() {
    return targetNode;
}

MazeNode* Actor::GetPreviousNode() {
    return previousNode;
}

void Actor::SetTargetNode(MazeNode* node) {
    targetNode = node;
}

void Actor::SetStartNode(MazeNode* node) {
    startNode = node;
}

void Actor::SetPreviousNode(MazeNode* node) {
    previousNode = node;
}

int Actor::GetDX() {
    return dx;
}

int Actor::GetDY() {
    return dy;
}

int Actor::GetDirection() {
    if (dx == 0 && dy == 0) {
        return DirNone;
    }
    if (dy == -1) {
        return DirUp;
    }
    if (dy == 1) {
        return DirDown;
    }
    if (dx == -1) {
        return DirLeft;
    }
    // Any other step counts as right, (2, 0) and (0, 2) included.
    return DirRight;
}

void Actor::SetActive(bool active) {
    this->active = active;
}

int Actor::ChooseDirection(int /*ownIndex*/) {
    return DirUp;
}

void Actor::SetMode(int /*mode*/) {}

int Actor::GetMode() {
    return ModeNone;
}
