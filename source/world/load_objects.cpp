#include "world/load_objects.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/data_limits.h"
#include "common/data_reader.h"
#include "common/game_types.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

constexpr int kNoNode = -1;
// Seven values for each actor record, two for each power pill, life icon
// and the banners' one position.
constexpr int kObjectsValues =
    7 * kFileActorCount + 2 * (kPowerPillCount + kLifeIconCount + 1);

// What the messages call actor record i.
std::string FileActorName(int i) {
    if (i == kPlayerIndex) {
        return "the player";
    }
    return (i <= kLastChaserIndex ? "chaser " : "actor ") + std::to_string(i);
}

// A position within `bound`: kMaxDataPosition, or kMaxNodePosition for the
// player's record, since the chasers' greedy choice must be able to
// measure the player's distance from any node (data_limits.h). `stands`
// names what stands there, with its verb.
bool ReadPosition(DataReader& in, const std::string& stands, int bound, int& x, int& y,
                  bool last = false) {
    if (!in.Read(x) || !in.Read(y, last)) {
        return false;
    }
    if (x < -bound || x > bound || y < -bound || y > bound) {
        return in.Refuse(stands + " at " + Pair(x, y) + ", outside " + Range(bound));
    }
    return true;
}

bool ReadStep(DataReader& in, const std::string& who, int& dx, int& dy) {
    if (!in.Read(dx) || !in.Read(dy)) {
        return false;
    }
    if (!IsDataStep(dx) || !IsDataStep(dy)) {
        return in.Refuse(who + "'s step " + Pair(dx, dy) + " lies outside " + Range(kMaxDataStep));
    }
    return true;
}

// The navigator judges an actor's arrival along the way its step counts
// for (a step of -1 in y counts as up, +1 in y as down, -1 in x as left,
// every other step as right) and moves it by the step until it arrives. A
// moved actor that starts off its node must therefore have a start step
// along that way's axis, pointing that way, or it could leave its node
// behind for ever: (-2, 0) counts as right and would run left past the edge
// of the int range. One that starts on its node counts as arrived there at
// once, whatever its step, and turns before it first moves.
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
bool ReadFileActors(DataReader& in, GameWorld& world, MazeNavigator& navigator,
                    const std::vector<AnimationSet>& sets) {
    for (int i = 0; i < kFileActorCount; ++i) {
        const std::string who = FileActorName(i);
        const bool moved = i <= kLastChaserIndex;
        int kind = 0;
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        int frameIntervalMs = 0;
        int nodeNumber = 0;
        if (!in.Read(kind) ||
            !ReadPosition(in, who + " stands",
                          i == kPlayerIndex ? kMaxNodePosition : kMaxDataPosition, x, y) ||
            !ReadStep(in, who, dx, dy) || !in.Read(frameIntervalMs) || !in.Read(nodeNumber)) {
            return false;
        }
        MazeNode* node = nullptr;
        if (nodeNumber == kNoNode) {
            if (moved) {
                return in.Refuse(who + " has no node (-1); the player and the chasers need one");
            }
        } else {
            node = navigator.GetNode(nodeNumber);
            if (node == nullptr) {
                return in.Refuse(who + "'s node, " + std::to_string(nodeNumber) +
                                 ", is neither -1 nor a node of the maze");
            }
        }
        const bool onItsNode = node != nullptr && x == node->GetX() && y == node->GetY();
        if (moved && !onItsNode && !StepLeadsItsWay(dx, dy)) {
            return in.Refuse(who + " starts off its node with a step of " + Pair(dx, dy) +
                             ": off its node a step must be (0, 0), (0, -1), (0, 1), (-1, 0) or "
                             "(n, 0) with n above 0");
        }
        if (!AppendActor(world, i, kind, x, y, dx, dy, frameIntervalMs, sets[i])) {
            return in.Refuse("not enough memory for " + who);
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
    DataReader in("objects.dat");
    in.Expect(kObjectsValues);
    if (!in.Open() || !ReadFileActors(in, world, navigator, sets)) {
        return false;
    }
    for (int j = 0; j < kPowerPillCount; ++j) {
        const std::string who = "power pill " + std::to_string(j + 1);
        int x = 0;
        int y = 0;
        if (!ReadPosition(in, who + " stands", kMaxDataPosition, x, y)) {
            return false;
        }
        if (!AppendActor(world, kFirstPowerPillIndex + j, KindPowerPill, x, y, 0, 0, 0,
                         sets[AnimSetPowerPill])) {
            return in.Refuse("not enough memory for " + who);
        }
    }
    for (int j = 0; j < kLifeIconCount; ++j) {
        const std::string who = "life icon " + std::to_string(j + 1);
        int x = 0;
        int y = 0;
        if (!ReadPosition(in, who + " stands", kMaxDataPosition, x, y)) {
            return false;
        }
        world.AddLifeIcon(x, y);
        if (world.GetLifeIconCount() != j + 1) {
            return in.Refuse("not enough memory for " + who);
        }
        world.GetLifeIcon(j)->SetAnimations(sets[AnimSetLifeIcon]);
    }
    // One position serves all three banners; it is the file's last value,
    // and nothing after it is read.
    int bannerX = 0;
    int bannerY = 0;
    if (!ReadPosition(in, "the banners stand", kMaxDataPosition, bannerX, bannerY, true)) {
        return false;
    }
    for (int j = 0; j < kBannerCount; ++j) {
        world.AddBanner(bannerX, bannerY);
        if (world.GetBannerCount() != j + 1) {
            return in.Refuse("not enough memory for banner " + std::to_string(j + 1));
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
// The vertical groups end the file: their last value is the last one read.
bool ReadDotGroups(DataReader& in, GameWorld& world, bool horizontal, const AnimationSet& looks,
                   int& nextDot) {
    const bool endsTheFile = !horizontal;
    const char* const acrossName = horizontal ? "y" : "x";
    const char* const alongName = horizontal ? "x" : "y";
    // Named only when refused: a file may hold a great many groups.
    auto groupName = [horizontal](int group) {
        return (horizontal ? "horizontal group " : "vertical group ") + std::to_string(group + 1);
    };
    int groupCount = 0;
    if (!in.Read(groupCount, endsTheFile) || (endsTheFile && groupCount > 0 && !in.StandsAlone())) {
        return false;
    }
    for (int group = 0; group < groupCount; ++group) {
        const bool lastGroup = endsTheFile && group == groupCount - 1;
        int runCount = 0;
        int across = 0;
        if (!in.Read(runCount) || !in.Read(across, lastGroup && runCount <= 0)) {
            return false;
        }
        for (int run = 0; run < runCount; ++run) {
            int first = 0;
            int last = 0;
            if (!in.Read(first) || !in.Read(last, lastGroup && run == runCount - 1)) {
                return false;
            }
            // The run's length comes first, in 64 bits, so that a run out to
            // the end of the int range neither wraps nor runs for ever.
            const std::int64_t span = static_cast<std::int64_t>(last) - first;
            const std::int64_t dots = span < 0 ? 0 : span / kDotSpacing + 1;
            if (nextDot - kFirstDotIndex + dots > kMaxDots) {
                return in.Refuse("more than " + WithCommas(kMaxDots) + " dots");
            }
            // Every dot of the run lies between its first and its last.
            if (dots > 0 && !IsDataPosition(across)) {
                return in.Refuse(groupName(group) + " lies at " + acrossName + " " +
                                 std::to_string(across) + ", outside " + Range(kMaxDataPosition));
            }
            const std::int64_t lastDot = first + (dots - 1) * kDotSpacing;
            if (dots > 0 && (!IsDataPosition(first) || !IsDataPosition(lastDot))) {
                const std::string where =
                    dots == 1 ? std::string(" places a dot at ") + alongName + " " + std::to_string(first)
                              : std::string(" places dots from ") + alongName + " " +
                                    std::to_string(first) + " to " + std::to_string(lastDot);
                return in.Refuse("run " + std::to_string(run + 1) + " of " + groupName(group) + where +
                                 ", outside " + Range(kMaxDataPosition));
            }
            for (std::int64_t k = 0; k < dots; ++k) {
                const int along = static_cast<int>(first + k * kDotSpacing);
                const int x = horizontal ? along : across;
                const int y = horizontal ? across : along;
                if (!AppendActor(world, nextDot, KindDot, x, y, 0, 0, 0, looks)) {
                    return in.Refuse("not enough memory for dot " +
                                     std::to_string(nextDot - kFirstDotIndex + 1));
                }
                ++nextDot;
            }
        }
    }
    return true;
}

bool ReadDotsFile(GameWorld& world, const std::vector<AnimationSet>& sets) {
    DataReader in("dots.dat");
    int nextDot = kFirstDotIndex;
    return in.Open() && ReadDotGroups(in, world, true, sets[AnimSetDot], nextDot) &&
           ReadDotGroups(in, world, false, sets[AnimSetDot], nextDot);
}

}  // namespace

// What a refused load leaves: whatever was appended before the fault stays
// in the world (the actors are deleted with it; the life icons and banners
// are kept to the end like those of a whole load). Start-up ends at once.
bool LoadObjects(GameWorld& world, MazeNavigator& navigator) {
    const std::vector<AnimationSet> sets = world.GetAnimationSets();
    if (sets.size() < static_cast<std::size_t>(kAnimSetCount)) {
        return NoteFailure("display", "the animation sets were not built before the world was read");
    }
    // "objects.dat" is closed before "dots.dat" is opened.
    return ReadObjectsFile(world, navigator, sets) && ReadDotsFile(world, sets);
}

bool LoadObjects() {
    return LoadObjects(g_World, g_Navigator);
}
