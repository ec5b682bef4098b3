#pragma once

// The level picture "lvl1.bmp": the maze's walls drawn around the
// corridors the actors move along, the pen with its door, and the status
// bar with the score's box.

#include <cstdint>

#include "image.h"
#include "lettering.h"
#include "maze_builder.h"

namespace data_generator {

// A wall's look by how far it lies from the floor: a bright rim, a dimmer
// one, and a fine line running inside thick walls; the pen's walls in
// colours of their own. The full-screen pictures are framed the same way.
std::uint8_t WallColour(float distance, bool pen);

IndexedImage DrawLevel(const MazeLayout& layout, const Font& boldFont);

}  // namespace data_generator
