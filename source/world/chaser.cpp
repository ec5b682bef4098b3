#include "world/chaser.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "common/data_limits.h"
#include "maze/maze_node.h"
#include "platform/windows_api.h"
#include "world/game_world.h"
#include "world/timer.h"

namespace {

// Greater than any distance on the screen, so the first open probe wins.
// The readers bound the nodes and the player's start so that every
// distance the search compares lies below it, wherever the chaser stands
// (data_limits.h): a distance is the truncated square root, so it is below
// this exactly when its square is.
constexpr int kFarBeyondScreen = 30000;
static_assert(kLargestProbeDistanceSquared <
                  static_cast<long long>(kFarBeyondScreen) * kFarBeyondScreen,
              "a chaser far from the player would find no way toward it");

}  // namespace

Chaser::Chaser(int x, int y, int dx, int dy, int frameIntervalMs, int mode, GameWorld* world)
    : Actor(x, y, dx, dy, frameIntervalMs),
      chaseLimit(0),
      chaseStreak(0),
      frightenedSince(0),
      homeSince(0),
      mode(mode),
      world(world) {
    // Every chaser reseeds the generator with the time in seconds; the four
    // built while the world is loaded normally give it the same seed.
    std::srand(static_cast<unsigned>(CalendarTime(nullptr)));
    SetChaseLimit(kChaseLimitFar);
}

Chaser::~Chaser() = default;

int Chaser::ChooseDirection(int ownIndex) {
    MazeNode* node = Self(ownIndex)->GetTargetNode();
    if (node == nullptr || world == nullptr) {
        return kNoOpenDirection;
    }
    switch (mode) {
        case ModeChase:
            return ChooseWhileChasing(ownIndex, node);
        case ModeFrightened:
            return ChooseWhileFrightened(ownIndex, node);
        case ModeEaten:
            return ChooseWhileEaten(node);
        case ModeAtHome:
            return ChooseWhileAtHome(ownIndex, node);
        default:
            return kNoOpenDirection;
    }
}

int Chaser::ChooseWhileChasing(int ownIndex, MazeNode* node) {
    Actor* self = Self(ownIndex);
    Actor* player = world->GetActor(kPlayerIndex);
    const int distance = world->Distance(player, self);

    // Bumping into the player or another chaser breaks up a pack: the
    // crowded chaser takes a random way.
    bool crowded = false;
    for (int i = kPlayerIndex; i <= kLastChaserIndex; ++i) {
        Actor* other = world->GetActor(i);
        if (i != ownIndex && other != nullptr && world->Distance(other, self) < kCrowdDistance) {
            crowded = true;
        }
    }

    const bool close = distance < kCloseDistance;
    if (!close) {
        if (distance < kNearDistance) {
            SetChaseLimit(kChaseLimitNear);
        } else if (distance < kMidDistance) {
            SetChaseLimit(kChaseLimitMid);
        } else {
            SetChaseLimit(kChaseLimitFar);
        }
    }

    // Both are worked out in every decision, used or not, so that each
    // decision draws exactly one number before any random way.
    const int greedy = DirectionTowardPlayer(ownIndex);
    const int r = RandomInRange(0, 9);

    if (DicePass(ownIndex, close, r)) {
        chaseStreak += 1;
        if (chaseStreak <= chaseLimit && !crowded) {
            return greedy;
        }
    }
    chaseStreak = 0;
    return RandomOpenWay(node, DirUp, DirRight);
}

// Each chaser has its own temper: chaser 2 always chases, chaser 3 only half
// the time, chasers 1 and 4 sometimes hold back when close to the player.
bool Chaser::DicePass(int ownIndex, bool close, int r) {
    switch (ownIndex) {
        case 1:
            return !close || (r != 8 && r != 9);
        case 3:
            return r >= 0 && r <= 4;
        case 4:
            return !close || r != 8;
        default:
            return true;
    }
}

int Chaser::ChooseWhileFrightened(int ownIndex, MazeNode* node) {
    const int d = RandomOpenWay(node, DirUp, DirRight);
    // A fright is timed from the first decision made frightened, so a
    // further power pill does not lengthen it.
    if (frightenedSince == 0) {
        frightenedSince = g_Timer.Elapsed();
    }
    if (g_Timer.ElapsedWithin(frightenedSince, kFrightenedMs) == -1) {
        frightenedSince = 0;
        SetMode(ModeChase);
        TakeOwnLook(ownIndex);
    }
    return d;
}

int Chaser::ChooseWhileEaten(MazeNode* node) {
    const int home = node->GetHomeDirection();
    if (home != kHomeMarker) {
        return home;
    }
    // Home reached; the eaten look stays until the first decision at home.
    SetMode(ModeAtHome);
    return DirLeft;
}

int Chaser::ChooseWhileAtHome(int ownIndex, MazeNode* node) {
    TakeOwnLook(ownIndex);
    if (homeSince == 0) {
        homeSince = g_Timer.Elapsed();
    }
    const int d = RandomOpenWay(node, DirLeft, DirRight);
    if (g_Timer.ElapsedWithin(homeSince, kAtHomeMs) == -1) {
        frightenedSince = 0;
        homeSince = 0;
        SetMode(ModeChase);
    }
    return d;
}

int Chaser::DirectionTowardPlayer(int ownIndex) {
    Actor* self = Self(ownIndex);
    MazeNode* node = self->GetTargetNode();
    if (node == nullptr) {
        return kNoOpenDirection;
    }
    Actor* player = world->GetActor(kPlayerIndex);
    const int nx = node->GetX();
    const int ny = node->GetY();
    const int probeX[] = {nx, nx, nx - 1, nx + 1};
    const int probeY[] = {ny - 1, ny + 1, ny, ny};

    // The chaser stands one pixel out along each open way in turn; with
    // truncated distances ties are common, and the way tried first wins.
    int best = kFarBeyondScreen;
    int answer = kNoOpenDirection;
    for (int d = DirUp; d <= DirRight; ++d) {
        if (!node->CanMove(d, this)) {
            continue;
        }
        self->SetX(probeX[d]);
        self->SetY(probeY[d]);
        const int dist = world->Distance(player, self);
        if (dist < best) {
            best = dist;
            answer = d;
        }
    }
    self->SetX(nx);
    self->SetY(ny);
    return answer;
}

int Chaser::RandomInRange(int lo, int hi) {
    const long long span = static_cast<long long>(hi) - lo + 1;
    const int drawn = std::rand();
    if (span <= 0) {
        return lo;
    }
    return static_cast<int>(lo + drawn % span);
}

void Chaser::SetChaseLimit(int limit) {
    chaseLimit = limit;
}

void Chaser::SetMode(int mode) {
    this->mode = mode;
}

int Chaser::GetMode() {
    return mode;
}

Actor* Chaser::Self(int ownIndex) {
    Actor* self = world != nullptr ? world->GetActor(ownIndex) : nullptr;
    return self != nullptr ? self : this;
}

// Draws ways in [first, last] until one is open at the node. When none of
// them is open the answer comes at once, with nothing drawn: the navigator
// stops a chaser that gets kNoOpenDirection.
int Chaser::RandomOpenWay(MazeNode* node, int first, int last) {
    bool anyOpen = false;
    for (int d = first; d <= last; ++d) {
        anyOpen = anyOpen || node->CanMove(d, this);
    }
    if (!anyOpen) {
        return kNoOpenDirection;
    }
    for (;;) {
        const int d = RandomInRange(first, last);
        if (node->CanMove(d, this)) {
            return d;
        }
    }
}

void Chaser::TakeOwnLook(int ownIndex) {
    std::vector<AnimationSet> sets = world->GetAnimationSets();
    if (ownIndex >= 0 && static_cast<std::size_t>(ownIndex) < sets.size()) {
        Self(ownIndex)->SetAnimations(sets[ownIndex]);
    }
}
