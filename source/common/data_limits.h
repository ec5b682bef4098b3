#pragma once

// The largest values that "maze.dat", "objects.dat" and "dots.dat" may give
// as a position and as a step; a file holding any value beyond them is
// refused at load. They lie far beyond any screen, yet so far below the int
// range that nothing play computes from an accepted value can overflow:
//
// - Drawing an actor works out x - width / 2 and y - height, and the
//   chaser's probe nx +/- 1 and ny +/- 1: a position plus or minus a few
//   pixels.
// - Only the player and the four chasers are ever moved, and each of them
//   has a node: the loader refuses their records without one, and the
//   further actors, the pills, the dots, the life icons and the banners are
//   never moved, whether they have a node or not. A moved actor only
//   travels toward its target node, along the one axis on which its arrival
//   is judged, until it has reached or passed it (the loader also refuses a
//   start step that would carry it the other way or off that axis). Once
//   there it turns with a step of one pixel along a link, and every link
//   leads the way it is filed under, along a row or a column (the loader
//   refuses any other), so each leg ends on the next node's row or column.
//   A chaser that is not put onto its node can run on past the last node
//   of a row or column, but by at most one pixel for every node it turns
//   at in that way without once turning back, and there are at most
//   kMaxMazeNodes of those. So every position of play stays within
//   kMaxDataPosition + kMaxDataStep + kMaxMazeNodes of the origin, however
//   long the game is played, and a reset only puts actors back onto nodes.
// - A distance between two actors is worked out in floating point.
constexpr int kMaxDataPosition = 1000000;  // |x| and |y| at most this
constexpr int kMaxDataStep = 1000;         // |dx| and |dy| at most this

inline bool IsDataPosition(long long value) {
    return value >= -kMaxDataPosition && value <= kMaxDataPosition;
}

inline bool IsDataStep(long long value) {
    return value >= -kMaxDataStep && value <= kMaxDataStep;
}
