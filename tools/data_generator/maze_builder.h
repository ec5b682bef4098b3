#pragma once

// Turns the maze's character grid into the graph the game moves on: the
// nodes where corridors meet, turn or end, their links, the way home from
// each of them, the actors' places and the dots.

#include <array>
#include <string>
#include <vector>

namespace data_generator {

enum GridDirection : int { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
constexpr int kNoLink = -1;
// The record of "maze.dat" that the game takes as the pen's door.
constexpr int kDoorRecord = 22;
// The home direction of the home node.
constexpr int kHomeMarkerValue = -100;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct LayoutNode {
    int column = 0;
    int row = 0;
    Point at;                                       // pixels: an actor's bottom centre
    std::array<int, 4> links{kNoLink, kNoLink, kNoLink, kNoLink};  // by GridDirection
    int homeDirection = kHomeMarkerValue;
};

struct MazeLayout {
    std::vector<LayoutNode> nodes;    // in "maze.dat" order, the door at kDoorRecord
    int homeNode = 0;
    int playerNode = 0;
    std::array<int, 4> chaserNodes{}; // chasers 1 to 4
    std::vector<bool> playerReaches;  // per node: the player can get there
    std::vector<Point> powerPills;    // four, in the grid's reading order
    std::vector<Point> dots;          // sorted by row, then column
};

// The layout of the grid, or a std::runtime_error naming the first thing
// about the grid that would make a maze the game cannot play on.
MazeLayout BuildMazeLayout(const std::vector<std::string>& grid);

// The pixel point of a grid cell.
Point CellPoint(int column, int row);

}  // namespace data_generator
