// "maze.dat" as the fuzzer makes it, read by the game's maze reader.

#include <cstddef>
#include <cstdint>

#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "platform/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::HoldMemoryFile("maze.dat", data, size);
    LoadMaze();
    // The game keeps its nodes to the end of the program; each input's are
    // given back here, so that the leak check sees only what was lost.
    for (int i = 0; MazeNode* node = g_Navigator.GetNode(i); ++i) {
        delete node;
    }
    g_Navigator.Init({}, nullptr);
    return 0;
}
