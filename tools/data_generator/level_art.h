#pragma once

// The level picture "lvl1.bmp": the maze's walls drawn around the
// corridors the actors move along, the pen with its door, and the status
// bar with the score's box.

#include "image.h"
#include "lettering.h"
#include "maze_builder.h"

namespace data_generator {

IndexedImage DrawLevel(const MazeLayout& layout, const Font& boldFont);

}  // namespace data_generator
