#include "maze/load_maze.h"

#include <new>
#include <string>
#include <vector>

#include "common/data_limits.h"
#include "common/data_reader.h"
#include "common/failure_reason.h"
#include "common/game_types.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "world/game_world.h"

namespace {

constexpr int kNoLink = -1;
constexpr int kLinksPerNode = 4;
// The count, then three values for each node record and four for each
// link record.
constexpr int kValuesPerNode = 3 + kLinksPerNode;

const char* const kWayNames[kLinksPerNode] = {"up", "down", "left", "right"};

void DeleteNodes(std::vector<MazeNode*>& nodes) {
    for (MazeNode*& node : nodes) {
        delete node;
        node = nullptr;
    }
}

std::string Node(int index) {
    return "node " + std::to_string(index);
}

// An eaten chaser takes a node's home direction as it stands, without
// asking the node whether that way is open: anything but a way (0 to 3) or
// the home node's marker would leave it standing there for good. Whether
// the way has a link, and which nodes an eaten chaser can reach, are the
// maze author's care.
bool IsHomeDirection(int value) {
    return (value >= DirUp && value <= DirRight) || value == kHomeMarker;
}

// Every node is made before the first link is read, so that a link may
// name a node further on in the file. Nodes stay within kMaxNodePosition,
// which is what lets a chaser anywhere in the maze find the player
// (data_limits.h).
bool ReadNodes(DataReader& in, std::vector<MazeNode*>& nodes) {
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        int homeDirection = 0;
        if (!in.Read(x) || !in.Read(y) || !in.Read(homeDirection)) {
            return false;
        }
        if (!IsNodePosition(x) || !IsNodePosition(y)) {
            return in.Refuse(Node(i) + " stands at " + Pair(x, y) + ", outside " +
                             Range(kMaxNodePosition));
        }
        if (!IsHomeDirection(homeDirection)) {
            return in.Refuse(Node(i) + "'s home direction, " + std::to_string(homeDirection) +
                             ", is neither 0 to 3 nor " + std::to_string(kHomeMarker));
        }
        nodes[i] = new (std::nothrow) MazeNode(x, y, i + 1, homeDirection);
        if (nodes[i] == nullptr) {
            return in.Refuse("not enough memory for " + Node(i));
        }
        // The pen's door is fixed by its place in the file, not by a value.
        if (i == kDoorNodeIndex) {
            nodes[i]->SetDoor(true);
        }
    }
    return true;
}

// Actors move along one axis at a time and their arrival at a node is
// judged on that axis alone, so a link must lead the way it is filed under:
// along the node's column for up and down, along its row for left and
// right, and away from the node that way. A link that led back, or aside,
// would let a chaser arrive without ever coming nearer and run off the maze.
// Null when the link does; else what is wrong with it.
const char* WhereItLeadsAmiss(MazeNode* from, int dir, MazeNode* to) {
    const bool vertical = dir == DirUp || dir == DirDown;
    if (vertical ? to->GetX() != from->GetX() : to->GetY() != from->GetY()) {
        return vertical ? "not on its column" : "not on its row";
    }
    switch (dir) {
        case DirUp:
            return to->GetY() < from->GetY() ? nullptr : "not above it";
        case DirDown:
            return to->GetY() > from->GetY() ? nullptr : "not below it";
        case DirLeft:
            return to->GetX() < from->GetX() ? nullptr : "not to its left";
        default:
            return to->GetX() > from->GetX() ? nullptr : "not to its right";
    }
}

// Nothing after the last link of the last record is read.
bool ReadLinks(DataReader& in, std::vector<MazeNode*>& nodes) {
    const int count = static_cast<int>(nodes.size());
    std::vector<MazeNode*> neighbours(kLinksPerNode, nullptr);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < kLinksPerNode; ++k) {
            int link = 0;
            if (!in.Read(link, i == count - 1 && k == kLinksPerNode - 1)) {
                return false;
            }
            auto named = [&] { return Node(i) + " links " + kWayNames[k] + " to "; };
            if (link < kNoLink || link >= count) {
                return in.Refuse(named() + std::to_string(link) +
                                 ", which is no node (a link is -1 or 0 to " +
                                 std::to_string(count - 1) + ")");
            }
            neighbours[k] = link == kNoLink ? nullptr : nodes[link];
            if (neighbours[k] != nullptr) {
                const char* amiss = WhereItLeadsAmiss(nodes[i], k, neighbours[k]);
                if (amiss != nullptr) {
                    return in.Refuse(named() + Node(link) + ", which is " + amiss);
                }
            }
        }
        nodes[i]->SetNeighbors(neighbours);
    }
    return true;
}

// The node count, then the records. A count of 0 is the file's last value.
bool ReadMaze(DataReader& in, std::vector<MazeNode*>& nodes) {
    int count = 0;
    if (!in.Open() || !in.ReadLast(count) || (count != 0 && !in.StandsAlone())) {
        return false;
    }
    if (count < 0) {
        return in.Refuse("a node count of " + std::to_string(count));
    }
    if (count > kMaxMazeNodes) {
        return in.Refuse("more than " + WithCommas(kMaxMazeNodes) + " nodes (" +
                         std::to_string(count) + ")");
    }
    in.Expect(1 + static_cast<long long>(kValuesPerNode) * count);
    nodes.assign(count, nullptr);
    return ReadNodes(in, nodes) && ReadLinks(in, nodes);
}

}  // namespace

bool LoadMaze() {
    std::vector<MazeNode*> nodes;
    bool whole = false;
    {
        DataReader in("maze.dat");
        whole = ReadMaze(in, nodes);
    }
    if (!whole) {
        // Half a maze is no maze: the game gets none, and start-up ends.
        DeleteNodes(nodes);
        nodes.clear();
    }
    g_Navigator.Init(nodes, &g_World);
    return whole;
}
