#pragma once

// Where the game's still objects stand on the level picture: the status
// bar at the bottom with the score's box and the spare lives, and the
// get-ready banner over the pen's door.

#include <array>

#include "maze_builder.h"

namespace data_generator {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The box the game prints the score into, black on white.
constexpr int kScoreLeft = 144;
constexpr int kScoreTop = 564;
constexpr int kScoreRight = 207;   // first column past the box
constexpr int kScoreBottom = 579;  // first row past the box
// The white under the score reaches this far beyond the box to the left and
// the right: the game prints the score flush right in the box, and its last
// digit must not touch the white's edge.
constexpr int kScoreMargin = 4;
// The strip below the maze.
constexpr int kStatusBarTop = 552;

// The three life icons' points (bottom centres), right of the score.
inline std::array<Point, 3> LifeIconPlaces() {
    constexpr int kFirstX = 240;
    constexpr int kSpacing = 28;
    constexpr int kBottom = 584;
    return {Point{kFirstX, kBottom}, Point{kFirstX + kSpacing, kBottom}, Point{kFirstX + 2 * kSpacing, kBottom}};
}

// The banner stands on the pen's top wall, over the door, where no actor
// is at the start of a life.
inline Point BannerPlace(const MazeLayout& layout) {
    const Point door = layout.nodes[kDoorRecord].at;
    const Point home = layout.nodes[static_cast<std::size_t>(layout.homeNode)].at;
    return Point{door.x, (door.y + home.y) / 2};
}

}  // namespace data_generator
