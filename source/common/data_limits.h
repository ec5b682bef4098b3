#pragma once

// The bounds on what "maze.dat", "objects.dat" and "dots.dat" may give as a
// position and as a step, and on how much of a text data file a reader will
// read. A file beyond any of them is refused at load, with a line saying
// which value. They lie beyond any screen, and they are what two arguments
// below rest on: that a chaser far from the player still finds its way
// toward it, and that nothing play works out from an accepted file can
// overflow.
//
// Chasers find the player. A chasing chaser's greedy choice
// (Chaser::DirectionTowardPlayer, world/chaser.cpp) starts from a best
// distance of 30000 and takes a way only when the player lies strictly
// nearer to it: were every distance it compares 30000 or more, the chaser
// would find no way, stop, and stand still until the next reset. Those
// distances run from the player to probes one pixel from the chaser's
// target node, so each probe coordinate lies within kMaxNodePosition + 1
// of the origin. The player stands on its record's position, somewhere on
// a link between two nodes, or at most its step less one pixel past a node
// it has just reached with its start step: the chasers decide before the
// player is put back onto that node. Each of its coordinates thus lies
// within kMaxNodePosition + kMaxDataStep - 1 of the origin, and each
// difference of coordinates is at most 2 * kMaxNodePosition + kMaxDataStep
// = 21,000 pixels. The distance is at most floor(sqrt(2) * 21,000) =
// 29,698, under 30000 exactly as long as 2 * kMaxNodePosition +
// kMaxDataStep stays at most 21,213. world/chaser.cpp checks this with
// kLargestProbeDistanceSquared when it is compiled. Only the nodes and the
// player's record enter the comparison; every other position keeps the far
// wider kMaxDataPosition.
//
// Nothing overflows. Every position of play stays some 2,000 times below
// the int range:
// - Drawing an actor works out x - width / 2 and y - height, and the
//   chaser's probe nx +/- 1 and ny +/- 1: a position plus or minus a few
//   pixels.
// - Only the player and the four chasers are ever moved, and each of them
//   has a node: the loader refuses their records without one, and the
//   further actors, the pills, the dots, the life icons and the banners are
//   never moved, whether they have a node or not. A moved actor whose
//   record stands exactly on its node counts as arrived there at once and
//   turns with a step of one pixel before it first moves, whatever step it
//   was loaded with. Any other moved actor travels toward its target node,
//   along the one axis on which its arrival is judged, until it has reached
//   or passed it, by at most its step less one (the loader refuses a start
//   step that would carry it the other way or off that axis). Once there it
//   turns with a step of one pixel along a link, and every link leads the
//   way it is filed under, along a row or a column (the loader refuses any
//   other), so each leg ends on the next node's row or column.
// - The player is put back onto every node it reaches, so it never strays
//   further than kMaxNodePosition + kMaxDataStep - 1 from the origin.
// - A chaser is put onto its node at every decision it makes while
//   chasing, but not while frightened, eaten or at home. A chaser that has
//   not been put onto its node keeps, across the axis it moves along, the
//   offset it had from the node: at most its record's offset from its start
//   node (kMaxDataPosition + kMaxNodePosition), plus its step less one
//   (kMaxDataStep - 1), plus one pixel for every node it passes at once
//   because it is already beyond it, which can happen only at nodes that
//   each lie further that way than the last, without turning back, and so
//   at most kMaxMazeNodes times. No coordinate of play thus lies further
//   than 2 * kMaxNodePosition + kMaxDataPosition + kMaxDataStep +
//   kMaxMazeNodes = 1,031,000 from the origin, however long the game is
//   played; a reset only puts actors back onto their nodes.
// - A distance between two actors is worked out in floating point.
//
// Start-up is short. A reader takes at most kMaxDataFileBytes of a text
// data file, every byte counted (white space, digits, the values of empty
// dot groups alike), and refuses a file whose values it would have to read
// further for. It may look at the one byte after the bound, to see that a
// value ending there has ended, but never takes it; what lies after the
// last value it needs is never read at all. A 10,000-node "maze.dat" is
// under 0.5 MB, so the bound costs no file the game can play, and a file
// of any size is refused or loaded in a fraction of a second.
// DataFile::Peek and DataFile::Take (common/data_file.h) keep it.

#include <cstddef>

constexpr int kMaxNodePosition = 10000;   // |x| and |y| of a node and of the player's record
constexpr int kMaxDataPosition = 1000000;  // |x| and |y| of every other position
constexpr int kMaxDataStep = 1000;         // |dx| and |dy| of a start step
constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;

// The square of the largest distance a chaser's greedy choice can measure
// from a probe to the player, worked out above.
constexpr long long kLargestProbeDifference = 2LL * kMaxNodePosition + kMaxDataStep;
constexpr long long kLargestProbeDistanceSquared =
    2 * kLargestProbeDifference * kLargestProbeDifference;

inline bool IsNodePosition(long long value) {
    return value >= -kMaxNodePosition && value <= kMaxNodePosition;
}

inline bool IsDataPosition(long long value) {
    return value >= -kMaxDataPosition && value <= kMaxDataPosition;
}

inline bool IsDataStep(long long value) {
    return value >= -kMaxDataStep && value <= kMaxDataStep;
}
