#include "maze/load_maze.h"

#include <fstream>
#include <istream>
#include <new>
#include <vector>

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
        if (!ReadInt(in, x) || !ReadInt(in, y) || !ReadInt(in, homeDirection)) {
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
        std::ifstream in("maze.dat");
        int count = 0;
        if (in && ReadInt(in, count) && count >= 0 && count <= kMaxMazeNodes) {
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
