#pragma once

// The one description of the maze: a grid of characters, one per 16-pixel
// step of the lattice that the actors move on. Everything the game knows
// about the maze (its nodes and links, the home directions, the dots, the
// actors' places and the walls of the level picture) is derived from it.

#include <string>
#include <vector>

namespace data_generator {

// Pixels between two neighbouring grid cells, which is also the spacing of
// the dots along a corridor.
constexpr int kGridStep = 16;
// The screen point of cell (0, 0): an actor standing on cell (c, r) has its
// bottom centre at (kGridLeft + c * kGridStep, kGridTop + r * kGridStep).
constexpr int kGridLeft = 16;
constexpr int kGridTop = 24;

// The characters of the grid.
constexpr char kWallCell = '#';
constexpr char kCorridorCell = '.';
constexpr char kPowerPillCell = 'o';
constexpr char kPlayerCell = 'P';
constexpr char kDoorCell = 'D';        // the pen's door; the first chaser starts here
constexpr char kHomeCell = 'H';        // home inside the pen; the second chaser starts here
constexpr char kThirdChaserCell = '3';
constexpr char kFourthChaserCell = '4';
constexpr char kPenCell = '_';         // pen floor between the chasers' places
constexpr char kDoorwayCell = '=';     // the way through the door, down into the pen

// The rows of the grid, top first; every row has the same length.
const std::vector<std::string>& MazeGrid();

}  // namespace data_generator
