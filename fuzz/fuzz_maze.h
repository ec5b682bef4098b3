#pragma once

// What the maze's fuzz targets share: the game keeps its maze nodes to the
// end of the program, so each target gives back itself the nodes that
// g_Navigator holds, and the leak check sees only what was really lost.

#include "maze/maze_navigator.h"
#include "maze/maze_node.h"

namespace fuzzing {

// Deletes every node of g_Navigator and leaves it with none and no world.
inline void ReleaseMaze() {
    for (int i = 0; MazeNode* node = g_Navigator.GetNode(i); ++i) {
        delete node;
    }
    g_Navigator.Init({}, nullptr);
}

}  // namespace fuzzing
