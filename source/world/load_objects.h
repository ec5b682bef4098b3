#pragma once

class GameWorld;
class MazeNavigator;

constexpr int kFileActorCount = 10;  // the actor records of "objects.dat"
constexpr int kPowerPillCount = 4;
constexpr int kDotSpacing = 16;      // pixels between two dots of a run
constexpr int kMaxDots = 10000;      // the most dots "dots.dat" may make

// Reads "objects.dat" and then "dots.dat" from the current folder into
// g_World, giving the actors their looks and their nodes from g_Navigator.
// False, with the reason noted (common/failure_reason.h), when something
// cannot be allocated or either file is refused: missing or not a regular
// file; anything but whole integers where a value belongs; ending early;
// more than kMaxDataFileBytes to read before its last value; a position
// beyond kMaxDataPosition, or for the player's record kMaxNodePosition (in
// "dots.dat", a run whose first or last dot, or whose line, lies beyond
// it); a step beyond kMaxDataStep; a node number outside -1 and the maze's
// nodes; the player or a chaser without a node, or starting off its node
// with a step that does not point along the way it counts for; more than
// kMaxDots dots. Nothing after either file's last value is read. Start-up
// then ends. What was appended before the fault stays in the world's lists,
// as after a whole load.
bool LoadObjects();

// The same into another world, with the nodes of another navigator; the
// world's three lists must be empty.
bool LoadObjects(GameWorld& world, MazeNavigator& navigator);
