#pragma once

// What the data tests share: the generated data folder as the current
// folder (the game opens its files by bare name), the integers of a text
// file, the maze as the game's reader loads it, and the corridors the
// player can walk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "display/bitmap.h"
#include "display/display_setup.h"
#include "generated_data.h"
#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "world/actor.h"
#include "world/game_world.h"
#include "world/load_objects.h"

namespace data_testing {

// The game's own sizes, which the data must fit.
constexpr int kScreenWidth = kDisplayWidth;
constexpr int kScreenHeight = kDisplayHeight;
constexpr int kDotStep = kDotSpacing;
using ::kBannerWidth;
using ::kSpriteSize;

// The generated data folder is the current folder while the object lives.
class InDataFolder {
public:
    InDataFolder() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(testing_support::GeneratedDataFolder());
    }
    ~InDataFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    InDataFolder(const InDataFolder&) = delete;
    InDataFolder& operator=(const InDataFolder&) = delete;

private:
    std::filesystem::path previous;
};

// Every integer of a text file, and whether anything else was in it.
struct Integers {
    std::vector<int> values;
    bool onlyIntegers = true;
};

inline Integers ReadIntegers(const std::string& name) {
    Integers result;
    std::ifstream in(name);
    int value = 0;
    while (in >> value) {
        result.values.push_back(value);
    }
    result.onlyIntegers = in.eof();
    return result;
}

// The nodes the game's reader made, in record order.
inline std::vector<MazeNode*> LoadedNodes() {
    std::vector<MazeNode*> nodes;
    for (int i = 0; g_Navigator.GetNode(i) != nullptr; ++i) {
        nodes.push_back(g_Navigator.GetNode(i));
    }
    return nodes;
}

// The node chasers go home to; null when the maze has none.
inline MazeNode* HomeNode(const std::vector<MazeNode*>& nodes) {
    for (MazeNode* node : nodes) {
        if (node->GetHomeDirection() == kHomeMarker) {
            return node;
        }
    }
    return nullptr;
}

inline int IndexOf(const std::vector<MazeNode*>& nodes, const MazeNode* node) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == node) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A stretch of corridor between two linked nodes; `from` lies above or left of `to`.
struct Segment {
    MazeNode* from;
    MazeNode* to;

    bool Holds(int x, int y) const {
        return x >= from->GetX() && x <= to->GetX() && y >= from->GetY() && y <= to->GetY();
    }
};

// Every stretch the player can walk: from its start node, along every way
// the nodes let it take.
inline std::vector<Segment> PlayerSegments(const std::vector<MazeNode*>& nodes, Actor* player) {
    std::vector<bool> reached(nodes.size(), false);
    std::vector<Segment> segments;
    std::vector<MazeNode*> waiting{player->GetTargetNode()};
    reached[static_cast<std::size_t>(IndexOf(nodes, player->GetTargetNode()))] = true;
    while (!waiting.empty()) {
        MazeNode* node = waiting.back();
        waiting.pop_back();
        for (int d = DirUp; d <= DirRight; ++d) {
            if (!node->CanMove(d, player)) {
                continue;
            }
            MazeNode* next = node->GetNeighbor(d);
            if (d == DirDown || d == DirRight) {
                segments.push_back({node, next});
            } else if (!next->CanMove(d ^ 1, player)) {
                // A way the player takes only in this direction is still walked.
                segments.push_back({next, node});
            }
            const std::size_t at = static_cast<std::size_t>(IndexOf(nodes, next));
            if (!reached[at]) {
                reached[at] = true;
                waiting.push_back(next);
            }
        }
    }
    return segments;
}

// A BMP as the game's reader loads it, with its pixels and colours open to
// the test.
class PictureFile : public Bitmap {
public:
    std::uint8_t At(int x, int y) const {
        return pixels[(infoHeader.biHeight - 1 - y) * infoHeader.biWidth + x];
    }
    const RGBQUAD& Colour(int index) const { return colorTable[index]; }
};

}  // namespace data_testing
