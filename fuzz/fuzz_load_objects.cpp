// "objects.dat" and "dots.dat" as the fuzzer makes them, read by the
// game's world-file reader into a world of the input's own over a maze
// that stays, then played for a few frames. The input holds both files:
// "objects.dat" up to the first '#', "dots.dat" after it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "fuzz_maze.h"
#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "platform/memory_files.h"
#include "tidy_world.h"
#include "world/actor.h"
#include "world/game_world.h"
#include "world/load_objects.h"

namespace {

// The game keeps the life icons and banners to the end of the program;
// the world's tests' tidy world gives them back when it goes.
using world_testing::TidyWorld;

constexpr int kColumns = 9;
constexpr int kRows = 9;
constexpr int kSpacing = 48;

// A grid of 9 x 9 nodes, as many as the generated maze has, so that the
// generated files name nodes that exist. Loaded once; it stays.
MazeNavigator& Maze() {
    static MazeNavigator* navigator = [] {
        std::ostringstream maze;
        maze << kColumns * kRows << "\n";
        for (int node = 0; node < kColumns * kRows; ++node) {
            maze << 32 + kSpacing * (node % kColumns) << " " << 40 + kSpacing * (node / kColumns)
                 << " " << (node % kColumns < kColumns - 1 ? DirRight : DirDown) << "\n";
        }
        for (int node = 0; node < kColumns * kRows; ++node) {
            const int column = node % kColumns;
            const int row = node / kColumns;
            maze << (row > 0 ? node - kColumns : -1) << " " << (row < kRows - 1 ? node + kColumns : -1)
                 << " " << (column > 0 ? node - 1 : -1) << " "
                 << (column < kColumns - 1 ? node + 1 : -1) << "\n";
        }
        const std::string text = maze.str();
        platform::HoldMemoryFile("maze.dat", text.data(), text.size());
        LoadMaze();
        // The game keeps its nodes to the end; they are given back then.
        std::atexit(fuzzing::ReleaseMaze);
        return &g_Navigator;
    }();
    return *navigator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MazeNavigator& navigator = Maze();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('#');
    const std::string objects = input.substr(0, split);
    const std::string dots = split == std::string::npos ? std::string() : input.substr(split + 1);
    platform::HoldMemoryFile("objects.dat", objects.data(), objects.size());
    platform::HoldMemoryFile("dots.dat", dots.data(), dots.size());

    TidyWorld world;
    world.BuildAnimationSets();
    if (LoadObjects(world, navigator)) {
        // A few frames of movement, as play makes them, over the accepted
        // values; a reset puts the actors back on their nodes.
        std::vector<MazeNode*> nodes;
        for (int i = 0; MazeNode* node = navigator.GetNode(i); ++i) {
            nodes.push_back(node);
        }
        MazeNavigator mover;
        mover.Init(nodes, &world);
        for (int frame = 0; frame < 64; ++frame) {
            for (int index = kLastChaserIndex; index >= kPlayerIndex; --index) {
                mover.UpdateActor(index);
            }
            if (frame == 32) {
                world.ResetActors();
            }
        }
    }
    return 0;
}
