#pragma once

// Record 22 of "maze.dat" (the 23rd) is the door of the chasers' pen.
constexpr int kDoorNodeIndex = 22;
// The most nodes a maze file may hold.
constexpr int kMaxMazeNodes = 10000;

// Reads "maze.dat" from the current folder into g_Navigator, with g_World
// as the navigator's world. False, with no node left behind and the
// navigator without nodes, when the file is missing or malformed or a node
// cannot be allocated; start-up then ends.
bool LoadMaze();
