// "sprites.dat" as the fuzzer makes it, read by the game's frame loader
// into the sixteen animation sets, cut from a small valid sprite sheet.

#include <cstddef>
#include <cstdint>
#include <string>

#include "display/bitmap.h"
#include "display/level_graphics.h"
#include "fuzz_display.h"
#include "platform/memory_files.h"
#include "world/game_world.h"

namespace {

// The display, a sheet of the generated one's size and the sets, made once
// as at start-up; they stay to the end, reachable from the game's globals.
bool Prepare() {
    if (!fuzzing::StartDisplay()) {
        return false;
    }
    const std::string sheet = fuzzing::MakeBmp(384, 168);
    platform::HoldMemoryFile("sprites.bmp", sheet.data(), sheet.size());
    if (g_SpriteSheet.Load("sprites.bmp") != 1) {
        return false;
    }
    g_World.BuildAnimationSets();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Prepare();
    if (!ready) {
        __builtin_trap();
    }
    platform::HoldMemoryFile("sprites.dat", data, size);
    LoadSpriteFrames();
    return 0;
}
