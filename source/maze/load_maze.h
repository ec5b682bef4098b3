#pragma once

// Record 22 of "maze.dat" (the 23rd) is the door of the chasers' pen.
constexpr int kDoorNodeIndex = 22;
// The most nodes a maze file may hold.
constexpr int kMaxMazeNodes = 10000;

// Reads "maze.dat" from the current folder into g_Navigator, with g_World
// as the navigator's world. False, with no node left behind, the navigator
// without nodes and the reason noted (common/failure_reason.h), when a
// node cannot be allocated or the file is refused: missing or not a
// regular file; anything but whole integers where a value belongs; ending
// early; more than kMaxDataFileBytes to read before its last value; a node
// count outside 0 to kMaxMazeNodes; a position beyond kMaxNodePosition; a
// home direction other than a Direction (0 to 3) or kHomeMarker; a link
// outside -1 and the node records, or one that does not lead the way
// it is filed under (along the node's column for up and down, its row for
// left and right, away from it). Nothing after the last link is read.
// Start-up then ends.
bool LoadMaze();
