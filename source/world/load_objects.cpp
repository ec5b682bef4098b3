#include "world/load_objects.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

#include "common/data_file.h"
#include "common/data_limits.h"
#include "common/game_types.h"
#include "common/read_int.h"
#include "maze/maze_navigator.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

constexpr int kNoNode = -1;

bool ReadPair(std::istream& in, int& a, int& b) {
    return ReadInt(in, a) && ReadInt(in, b);
}

bool ReadPosition(std::istream& in, int& x, int& y) {
    return ReadPair(in, x, y) && IsDataPosition(x) && IsDataPosition(y);
}

bool ReadStep(std::istream& in, int& dx, int& dy) {
    return ReadPair(in, dx, dy) && IsDataStep(dx) && IsDataStep(dy);
}

// The navigator judges an actor's arrival along the way its step counts
// for (a step of -1 in y counts as up, +1 in y as down, -1 in x as left,
// every other step as right) and moves it by the step until it arrives. A
// moved actor's start step must therefore lie along that way's axis and
// point that way, or the actor could leave its node behind for ever: (-2, 0)
// counts as right and would run left past the edge of the int range.
bool StepLeadsItsWay(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return true;
    }
    if (dx == 0) {
        return dy == -1 || dy == 1;
    }
    return dy == 0 && (dx == -1 || dx > 0);
}

// Appends one actor as actor `index` and gives it its looks. The loader
// counts the indices itself, so an append that did not land exactly there
// (the actor could not be made, or the list was not empty to begin with)
// would put every later actor at the wrong index: the load stops.
bool AppendActor(GameWorld& world, int index, int kind, int x, int y, int dx, int dy,
                 int frameIntervalMs, const AnimationSet& looks) {
    if (world.AddActor(kind, x, y, dx, dy, frameIntervalMs) != index + 1) {
        return false;
    }
    world.GetActor(index)->SetAnimations(looks);
    return true;
}

// The player and the chasers are moved from node to node in every frame,
// so their records must name a node; the further actors may go without.
bool ReadFileActors(std::istream& in, GameWorld& world, MazeNavigator& navigator,
                    const std::vector<AnimationSet>& sets) {
    for (int i = 0; i < kFileActorCount; ++i) {
        int kind = 0;
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        int frameIntervalMs = 0;
        int nodeNumber = 0;
        if (!ReadInt(in, kind) || !ReadPosition(in, x, y) || !ReadStep(in, dx, dy) ||
            !ReadInt(in, frameIntervalMs) || !ReadInt(in, nodeNumber)) {
            return false;
        }
        const bool moved = i <= kLastChaserIndex;
        if (moved && !StepLeadsItsWay(dx, dy)) {
            return false;
        }
        MazeNode* node = nullptr;
        if (nodeNumber == kNoNode) {
            if (moved) {
                return false;
            }
        } else {
            node = navigator.GetNode(nodeNumber);
            if (node == nullptr) {
                return false;
            }
        }
        if (!AppendActor(world, i, kind, x, y, dx, dy, frameIntervalMs, sets[i])) {
            return false;
        }
        if (node != nullptr) {
            Actor* actor = world.GetActor(i);
            actor->SetTargetNode(node);
            actor->SetStartNode(node);
        }
    }
    return true;
}

bool ReadObjectsFile(GameWorld& world, MazeNavigator& navigator,
                     const std::vector<AnimationSet>& sets) {
    DataFile file("objects.dat");
    std::istream& in = file.Stream();
    if (!file.IsOpen() || !ReadFileActors(in, world, navigator, sets)) {
        return false;
    }
    for (int i = kFirstPowerPillIndex; i < kFirstPowerPillIndex + kPowerPillCount; ++i) {
        int x = 0;
        int y = 0;
        if (!ReadPosition(in, x, y) || !AppendActor(world, i, KindPowerPill, x, y, 0, 0, 0, sets[AnimSetPowerPill])) {
            return false;
        }
    }
    for (int j = 0; j < kLifeIconCount; ++j) {
        int x = 0;
        int y = 0;
        if (!ReadPosition(in, x, y)) {
            return false;
        }
        world.AddLifeIcon(x, y);
        if (world.GetLifeIconCount() != j + 1) {
            return false;
        }
        world.GetLifeIcon(j)->SetAnimations(sets[AnimSetLifeIcon]);
    }
    // One position serves all three banners.
    int bannerX = 0;
    int bannerY = 0;
    if (!ReadPosition(in, bannerX, bannerY)) {
        return false;
    }
    for (int j = 0; j < kBannerCount; ++j) {
        world.AddBanner(bannerX, bannerY);
        if (world.GetBannerCount() != j + 1) {
            return false;
        }
        world.GetBanner(j)->SetAnimations(sets[AnimSetBanner0 + j]);
    }
    // The banners show only during the get-ready sequence.
    for (int j = 0; j < kBannerCount; ++j) {
        world.GetBanner(j)->SetActive(false);
    }
    return true;
}

// One group after another of runs along one axis: horizontal groups share a
// y and run in x, vertical groups share an x and run in y. A count of zero
// or below simply gives nothing. `nextDot` is the index the next dot takes.
bool ReadDotGroups(std::istream& in, GameWorld& world, bool horizontal, const AnimationSet& looks,
                   int& nextDot) {
    int groupCount = 0;
    if (!ReadInt(in, groupCount)) {
        return false;
    }
    for (int group = 0; group < groupCount; ++group) {
        int runCount = 0;
        int across = 0;
        if (!ReadPair(in, runCount, across)) {
            return false;
        }
        for (int run = 0; run < runCount; ++run) {
            int first = 0;
            int last = 0;
            if (!ReadPair(in, first, last)) {
                return false;
            }
            // The run's length comes first, in 64 bits, so that a run out to
            // the end of the int range neither wraps nor runs for ever.
            const std::int64_t span = static_cast<std::int64_t>(last) - first;
            const std::int64_t dots = span < 0 ? 0 : span / kDotSpacing + 1;
            if (nextDot - kFirstDotIndex + dots > kMaxDots) {
                return false;
            }
            // Every dot of the run lies between its first and its last.
            if (dots > 0 && (!IsDataPosition(across) || !IsDataPosition(first) ||
                             !IsDataPosition(first + (dots - 1) * kDotSpacing))) {
                return false;
            }
            for (std::int64_t k = 0; k < dots; ++k) {
                const int along = static_cast<int>(first + k * kDotSpacing);
                const int x = horizontal ? along : across;
                const int y = horizontal ? across : along;
                if (!AppendActor(world, nextDot, KindDot, x, y, 0, 0, 0, looks)) {
                    return false;
                }
                ++nextDot;
            }
        }
    }
    return true;
}

bool ReadDotsFile(GameWorld& world, const std::vector<AnimationSet>& sets) {
    DataFile file("dots.dat");
    std::istream& in = file.Stream();
    int nextDot = kFirstDotIndex;
    return file.IsOpen() && ReadDotGroups(in, world, true, sets[AnimSetDot], nextDot) &&
           ReadDotGroups(in, world, false, sets[AnimSetDot], nextDot);
}

}  // namespace

// What a refused load leaves: whatever was appended before the fault stays
// in the world (the actors are deleted with it; the life icons and banners
// are kept to the end like those of a whole load). Start-up ends at once.
bool LoadObjects(GameWorld& world, MazeNavigator& navigator) {
    const std::vector<AnimationSet> sets = world.GetAnimationSets();
    if (sets.size() < static_cast<std::size_t>(kAnimSetCount)) {
        return false;
    }
    // "objects.dat" is closed before "dots.dat" is opened.
    return ReadObjectsFile(world, navigator, sets) && ReadDotsFile(world, sets);
}

bool LoadObjects() {
    return LoadObjects(g_World, g_Navigator);
}
