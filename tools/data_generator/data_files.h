#pragma once

// The game's four text data files, written from the maze's layout and the
// sprite sheet's frame places.

#include <string>

#include "maze_builder.h"
#include "sprite_art.h"

namespace data_generator {

// Each returns false when its file cannot be written.
bool WriteMazeFile(const std::string& path, const MazeLayout& layout);
bool WriteObjectsFile(const std::string& path, const MazeLayout& layout);
bool WriteDotsFile(const std::string& path, const MazeLayout& layout);
bool WriteSpritesFile(const std::string& path, const SpriteSheetArt& sprites);

}  // namespace data_generator
