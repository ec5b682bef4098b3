#pragma once

// The sprite sheet: every frame of every look of the game, drawn pixel by
// pixel in the palette's exact colours on the transparent key, and where
// each frame lies in the sheet, as "sprites.dat" tells the game.

#include <array>
#include <vector>

#include "image.h"
#include "lettering.h"

namespace data_generator {

constexpr int kSpriteSize = 24;
constexpr int kBannerWidth = 94;
constexpr int kAnimSetCount = 16;

struct FramePlace {
    int x = 0;
    int y = 0;
};

struct SpriteSheetArt {
    IndexedImage sheet{1, 1, kTransparent};
    // frames[set][animation][frame]: the top-left pixel of each frame that
    // "sprites.dat" fills. The first banner's set has three frames in the
    // game, of which only the first is ever filled or shown.
    std::array<std::vector<std::vector<FramePlace>>, kAnimSetCount> frames;
};

// The banners' words, for the get-ready sequence.
const std::array<const char*, 3>& BannerWords();

SpriteSheetArt DrawSpriteSheet(const Font& boldFont);

}  // namespace data_generator
