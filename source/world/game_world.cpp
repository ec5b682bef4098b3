#include "world/game_world.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "display/animation.h"
#include "world/actor.h"

namespace {

// The shape of each of the sixteen sets' animations, by AnimSet.
struct AnimationShape {
    int frames;
    int width;
};

constexpr AnimationShape kSetShapes[kAnimSetCount] = {
    {4, kSpriteSize},   // player
    {2, kSpriteSize},   // chaser 1
    {2, kSpriteSize},   // chaser 2
    {2, kSpriteSize},   // chaser 3
    {2, kSpriteSize},   // chaser 4
    {2, kSpriteSize},   // frightened
    {1, kSpriteSize},   // eaten
    {4, kSpriteSize},   // player caught
    {2, kSpriteSize},   // object 8
    {2, kSpriteSize},   // object 9
    {1, kSpriteSize},   // power pill
    {1, kSpriteSize},   // dot
    {1, kSpriteSize},   // life icon
    {3, kBannerWidth},  // banner 0: three frames, only the first is ever filled
    {1, kBannerWidth},  // banner 1
    {1, kBannerWidth},  // banner 2
};

// One animation of the set's shape. One that cannot be made is null and
// stays a null entry of its set; filling the frames then fails, and
// start-up ends.
Animation* NewAnimationOfSet(int set) {
    const AnimationShape& shape = kSetShapes[set];
    return new (std::nothrow) Animation(shape.frames, shape.width, kSpriteSize);
}

template <typename T>
T* EntryOrNull(const std::vector<T*>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[index];
}

}  // namespace

GameWorld::GameWorld()
    : dotsEaten(0),
      lives(kMaxLives),
      animationSets(kAnimSetCount),
      score(kStartScore),
      extraLifeProgress(kStartScore),
      paused(false) {}

// The life icons and banners live to the end of the program, and the
// animations have gone with ReleaseAnimations when the window closed.
GameWorld::~GameWorld() {
    for (Actor* actor : actors) {
        delete actor;
    }
}

void GameWorld::BuildAnimationSets() {
    // Direction by direction across the eight directional sets, so that
    // animation d of each set is the look for Direction d.
    for (int d = 0; d < kDirectionCount; ++d) {
        for (int set = 0; set < kDirectionalAnimSetCount; ++set) {
            animationSets[set].push_back(NewAnimationOfSet(set));
        }
    }
    for (int set = kDirectionalAnimSetCount; set < kAnimSetCount; ++set) {
        animationSets[set].push_back(NewAnimationOfSet(set));
    }
}

// The entries are cleared as they go, so a second call finds nothing to
// release. The actors' own copies of the sets still point at the deleted
// animations: nothing may draw after this.
void GameWorld::ReleaseAnimations() {
    for (int set = 0; set < kAnimSetCount && static_cast<std::size_t>(set) < animationSets.size();
         ++set) {
        AnimationSet& animations = animationSets[set];
        const int count = AnimationsInAnimSet(set);
        for (int i = 0; i < count && static_cast<std::size_t>(i) < animations.size(); ++i) {
            Animation* animation = animations[i];
            if (animation == nullptr) {
                continue;
            }
            animation->ReleaseFrames();
            delete animation;
            animations[i] = nullptr;
        }
    }
}

void GameWorld::SetActorAnimations(AnimationSet set, int index) {
    Actor* actor = GetActor(index);
    if (actor != nullptr) {
        actor->SetAnimations(std::move(set));
    }
}

Actor* GameWorld::GetActor(int index) {
    return EntryOrNull(actors, index);
}

Actor* GameWorld::GetLifeIcon(int index) {
    return EntryOrNull(lifeIcons, index);
}

Actor* GameWorld::GetBanner(int index) {
    return EntryOrNull(banners, index);
}

std::vector<AnimationSet> GameWorld::GetAnimationSets() {
    return animationSets;
}

// Whole pixels, truncated: (9, 9) apart measures 12, (9, 10) measures 13.
// Worked in double precision so that no difference or square overflows.
int GameWorld::Distance(Actor* a, Actor* b) {
    const double dx = std::fabs(static_cast<double>(a->GetX()) - static_cast<double>(b->GetX()));
    const double dy = std::fabs(static_cast<double>(a->GetY()) - static_cast<double>(b->GetY()));
    const double distance = std::sqrt(dx * dx + dy * dy);
    return distance < static_cast<double>(INT_MAX) ? static_cast<int>(distance) : INT_MAX;
}

int GameWorld::GetActorCount() {
    return static_cast<int>(actors.size());
}
