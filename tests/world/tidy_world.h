#pragma once

// A world for the world's tests. The game keeps its animations, life icons
// and banners to the end of the program, so the world never frees them;
// this one gives them back when it goes, so that the leak check is left
// with only what a test really lost.

#include <algorithm>

#include "world/actor.h"
#include "world/game_world.h"

namespace world_testing {

class TidyWorld : public GameWorld {
public:
    ~TidyWorld() override {
        ReleaseAnimations();
        for (Actor* icon : lifeIcons) delete icon;
        for (Actor* banner : banners) delete banner;
    }

    // Whether the actor shows one of the looks of this set.
    bool Wears(int index, int set) {
        const AnimationSet looks = GetAnimationSets()[set];
        Animation* current = GetActor(index)->GetCurrentAnimation();
        return std::find(looks.begin(), looks.end(), current) != looks.end();
    }
};

// The set an actor of the world files wears at the start: actors 0 to 9
// the set of their own number, then the pills' and the dots'.
inline int StartSetOf(int index) {
    return index < kFirstPowerPillIndex ? index
           : index < kFirstDotIndex     ? AnimSetPowerPill
                                        : AnimSetDot;
}

}  // namespace world_testing
