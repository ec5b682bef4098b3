#include <cstddef>
#include <vector>

#include "world/actor.h"
#include "world/game_world.h"

// The player stands still on its start node facing right until steered.
void GameWorld::FacePlayerRight() {
    Actor* player = GetActor(kPlayerIndex);
    if (player != nullptr) {
        player->SetDirection(DirRight);
        player->Stop();
    }
}

// Eaten dots and pills come back and every actor goes to its start; a
// chaser gets its own look back but keeps its mode.
void GameWorld::ResetLevel() {
    dotsEaten = 0;
    const std::vector<AnimationSet> sets = GetAnimationSets();
    for (int i = 0; static_cast<std::size_t>(i) < actors.size(); ++i) {
        Actor* actor = GetActor(i);
        if (actor == nullptr) {
            continue;
        }
        if (i >= kFirstChaserIndex && i <= kLastChaserIndex) {
            actor->SetAnimations(sets[i]);
        }
        actor->Reset();
    }
    FacePlayerRight();
}

// Only the player and the chasers: the dots, the counters and the pause
// stay as they are.
void GameWorld::ResetActors() {
    for (int i = kPlayerIndex; i <= kLastChaserIndex; ++i) {
        Actor* actor = GetActor(i);
        if (actor != nullptr) {
            actor->Reset();
        }
    }
    const std::vector<AnimationSet> sets = GetAnimationSets();
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        Actor* chaser = GetActor(i);
        if (chaser != nullptr) {
            chaser->SetAnimations(sets[i]);
        }
    }
    FacePlayerRight();
}

// -100, not 0: the first dot of a new game brings the score to 0.
void GameWorld::ResetScore() {
    extraLifeProgress = kStartScore;
    score = kStartScore;
}

// A new game has the life in play and two spare ones: icons 0 and 1 shown,
// icon 2 hidden, whatever was shown before.
void GameWorld::ResetLives() {
    lives = kNewGameLives;
    for (int i = 0; i < kLifeIconCount; ++i) {
        Actor* icon = GetLifeIcon(i);
        if (icon != nullptr) {
            icon->Reset();
        }
    }
    Actor* last = GetLifeIcon(kLifeIconCount - 1);
    if (last != nullptr) {
        last->SetActive(false);
    }
}

// The pause lies in the flag and in the frozen flags of the player and the
// chasers, which always agree. Dots, pills, icons and banners never freeze.
void GameWorld::TogglePause() {
    paused = !paused;
    for (int i = kPlayerIndex; i <= kLastChaserIndex; ++i) {
        Actor* actor = GetActor(i);
        if (actor != nullptr) {
            actor->ToggleFrozen();
        }
    }
}

bool GameWorld::IsPaused() {
    return paused;
}
