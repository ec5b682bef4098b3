// The world's part in loading "objects.dat" and "dots.dat": creating and
// appending the actors, life icons and banners that the loader asks for.

#include <new>

#include "world/actor.h"
#include "world/chaser.h"
#include "world/game_world.h"

void GameWorld::AddBanner(int x, int y) {
    Actor* banner = new (std::nothrow) Actor(x, y, 0, 0, 0);
    if (banner != nullptr) {
        banners.push_back(banner);
    }
}

// The answer is the length of the actor list afterwards: unchanged when the
// actor could not be made or appended, which is how the loader finds out.
int GameWorld::AddActor(int kind, int x, int y, int dx, int dy, int frameIntervalMs) {
    Actor* actor = nullptr;
    if (kind == KindChaser) {
        actor = new (std::nothrow) Chaser(x, y, dx, dy, frameIntervalMs, ModeChase, this);
    } else {
        actor = new (std::nothrow) Actor(x, y, dx, dy, frameIntervalMs);
    }
    // An actor that is in no list would belong to nobody.
    if (actor != nullptr && !AddToActors(actor)) {
        delete actor;
    }
    return static_cast<int>(actors.size());
}

void GameWorld::AddLifeIcon(int x, int y) {
    Actor* icon = new (std::nothrow) Actor(x, y, 0, 0, 0);
    if (icon != nullptr) {
        lifeIcons.push_back(icon);
    }
}

// The one place in the game that catches an exception: a growing list that
// cannot get its memory becomes a plain false.
bool GameWorld::AddToActors(Actor* actor) {
    try {
        actors.push_back(actor);
    } catch (...) {
        return false;
    }
    return true;
}
