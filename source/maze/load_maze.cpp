#include "maze/load_maze.h"

#include <istream>
#include <new>
#include <vector>

#include "common/data_file.h"
#include "common/data_limits.h"
#include "common/game_types.h"
#include "common/read_int.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "world/game_world.h"

namespace {

constexpr int kNoLink = -1;
constexpr int kLinksPerNode = 4;

void DeleteNodes(std::vector<MazeNode*>& nodes) {
    for (MazeNode*& node : nodes) {
        delete node;
        node = nullptr;
    }
}

// Every node is made before the first link is read, so that a link may
// name a node further on in the file.
bool ReadNodes(std::istream& in, std::vector<MazeNode*>& nodes) {
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        int homeDirection = 0;
        if (!ReadInt(in, x) || !ReadInt(in, y) || !ReadInt(in, homeDirection) ||
            !IsDataPosition(x) || !IsDataPosition(y)) {
            return false;
        }
        nodes[i] = new (std::nothrow) MazeNode(x, y, i + 1, homeDirection);
        if (nodes[i] == nullptr) {
            return false;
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
bool LeadsItsWay(MazeNode* from, int dir, MazeNode* to) {
    switch (dir) {
        case DirUp:
            return to->GetX() == from->GetX() && to->GetY() < from->GetY();
        case DirDown:
            return to->GetX() == from->GetX() && to->GetY() > from->GetY();
        case DirLeft:
            return to->GetY() == from->GetY() && to->GetX() < from->GetX();
        default:
            return to->GetY() == from->GetY() && to->GetX() > from->GetX();
    }
}

bool ReadLinks(std::istream& in, std::vector<MazeNode*>& nodes) {
    const int count = static_cast<int>(nodes.size());
    std::vector<MazeNode*> links(kLinksPerNode, nullptr);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < kLinksPerNode; ++k) {
            int link = 0;
            if (!ReadInt(in, link) || link < kNoLink || link >= count) {
                return false;
            }
            links[k] = link == kNoLink ? nullptr : nodes[link];
            if (links[k] != nullptr && !LeadsItsWay(nodes[i], k, links[k])) {
                return false;
            }
        }
        nodes[i]->SetNeighbors(links);
    }
    return true;
}

}  // namespace

bool LoadMaze() {
    std::vector<MazeNode*> nodes;
    bool whole = false;
    {
        DataFile file("maze.dat");
        std::istream& in = file.Stream();
        int count = 0;
        if (file.IsOpen() && ReadInt(in, count) && count >= 0 && count <= kMaxMazeNodes) {
            nodes.assign(count, nullptr);
            whole = ReadNodes(in, nodes) && ReadLinks(in, nodes);
        }
    }
    if (!whole) {
        // Half a maze is no maze: the game gets none, and start-up ends.
        DeleteNodes(nodes);
        nodes.clear();
    }
    g_Navigator.Init(nodes, &g_World);
    return whole;
}
