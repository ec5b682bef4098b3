#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/actor.h"
#include "world/game_world.h"

namespace {

bool IsChaserIndex(int index) {
    return index >= kFirstChaserIndex && index <= kLastChaserIndex;
}

bool IsPowerPillIndex(int index) {
    return index >= kFirstPowerPillIndex && index <= kLastPowerPillIndex;
}

// The score and the extra-life progress take every addition together. The
// sum wraps rather than overflow, however long a game runs.
void AddPoints(int& total, int points) {
    total = static_cast<int>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(points));
}

}  // namespace

// Everything within reach of the player, hidden or not; the player itself
// is never listed.
std::vector<int> GameWorld::FindCollisions() {
    std::vector<int> hits;
    for (int i = kPlayerIndex + 1; static_cast<std::size_t>(i) < actors.size(); ++i) {
        if (Distance(GetActor(kPlayerIndex), GetActor(i)) <= kCollisionDistance) {
            hits.push_back(i);
        }
    }
    return hits;
}

// The hits come in increasing index order, so every chaser is dealt with
// before any pill or dot of the same frame: a chasing chaser catches the
// player first, and a pill eaten with it still frightens it.
void GameWorld::CheckCollisions() {
    const std::vector<int> hits = FindCollisions();
    for (const int index : hits) {
        Actor* actor = GetActor(index);
        if (IsChaserIndex(index)) {
            // A chaser collides by its mode alone, shown or hidden.
            const int mode = actor->GetMode();
            if (mode == ModeFrightened) {
                actor->SetAnimations(GetAnimationSets()[AnimSetEaten]);
                actor->SetMode(ModeEaten);
                AddPoints(score, kEatenChaserPoints);
                AddPoints(extraLifeProgress, kEatenChaserPoints);
            } else if (mode == ModeChase) {
                // The life is taken later, by the caught sequence.
                g_ScreenState = ScreenCaught;
            }
        } else if (IsPowerPillIndex(index)) {
            if (actor->IsActive()) {
                EatPowerPill(index);
                FrightenChasers();
            }
        } else if (index >= kFirstDotIndex) {
            if (actor->IsActive()) {
                EatDot(index);
            }
        }
    }
}

// Every chaser not eaten or at home takes fright, the frightened ones again:
// their look restarts, but their fright keeps its first stamp.
void GameWorld::FrightenChasers() {
    const std::vector<AnimationSet> sets = GetAnimationSets();
    for (int j = kFirstChaserIndex; j <= kLastChaserIndex; ++j) {
        Actor* chaser = GetActor(j);
        if (chaser == nullptr) {
            continue;
        }
        const int mode = chaser->GetMode();
        if (mode == ModeEaten || mode == ModeAtHome) {
            continue;
        }
        chaser->SetAnimations(sets[AnimSetFrightened]);
        chaser->SetMode(ModeFrightened);
    }
}

void GameWorld::EatDot(int index) {
    Actor* dot = GetActor(index);
    if (dot == nullptr) {
        return;
    }
    dot->SetActive(false);
    dotsEaten += 1;
    AddPoints(score, kDotPoints);
    AddPoints(extraLifeProgress, kDotPoints);
}

void GameWorld::EatPowerPill(int index) {
    Actor* pill = GetActor(index);
    if (pill == nullptr) {
        return;
    }
    pill->SetActive(false);
    AddPoints(score, kPowerPillPoints);
    AddPoints(extraLifeProgress, kPowerPillPoints);
}

// Extra lives are awarded here alone, at most one per call; the points
// beyond the threshold do not count toward the next one.
int GameWorld::GetScore() {
    if (extraLifeProgress >= kExtraLifePoints) {
        AddLife();
        extraLifeProgress = 0;
    }
    return score;
}

// With all three icons shown the extra life is lost. Once the game is lost
// (lives at -2) it stays lost: a life that falls due in the caught sequence
// that took the last one is dropped.
void GameWorld::AddLife() {
    if (lives >= kMaxLives || IsGameOver()) {
        return;
    }
    const int icon = lives + 1;
    if (static_cast<std::size_t>(icon) < lifeIcons.size() && lifeIcons[icon] != nullptr) {
        lifeIcons[icon]->SetActive(true);
    }
    lives += 1;
}

// Every loss hides the highest icon shown; a loss with no icon left ends
// the game.
void GameWorld::LoseLife() {
    if (lives >= 0) {
        Actor* icon = GetLifeIcon(lives);
        if (icon != nullptr) {
            icon->SetActive(false);
        }
    }
    lives -= 1;
}

bool GameWorld::IsGameOver() {
    return lives < -1;
}

// Every actor from kFirstDotIndex on is a dot; one loaded twice at a
// crossing of two runs counts, and is eaten, twice.
bool GameWorld::IsLevelCleared() {
    return static_cast<std::uint32_t>(dotsEaten) >=
           static_cast<std::uint32_t>(GetActorCount() - kFirstDotIndex);
}
