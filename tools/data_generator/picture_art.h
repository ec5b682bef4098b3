#pragma once

// The seven full-screen pictures: logo, title, menu, controls, about, win
// and lose, painted in full colour and matched to the shared palette.

#include <string>
#include <vector>

#include "image.h"
#include "lettering.h"
#include "sprite_art.h"

namespace data_generator {

struct Picture {
    std::string fileName;
    IndexedImage image;
};

std::vector<Picture> DrawPictures(const SpriteSheetArt& sprites, const Font& regularFont, const Font& boldFont);

}  // namespace data_generator
