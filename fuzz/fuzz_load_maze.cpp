// "maze.dat" as the fuzzer makes it, read by the game's maze reader.

#include <cstddef>
#include <cstdint>

#include "fuzz_maze.h"
#include "maze/load_maze.h"
#include "platform/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::HoldMemoryFile("maze.dat", data, size);
    LoadMaze();
    fuzzing::ReleaseMaze();
    return 0;
}
