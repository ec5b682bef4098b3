#pragma once

// The one palette of every picture of the game. The sprite sheet is shown
// with the level's colours and the get-ready banners with the menu's, so
// all nine pictures share these 256 colours. The first entries are the
// exact colours the sprites and the maze are drawn in; the rest are ramps
// and a colour cube that smooth pictures and lettering are matched to.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/windows_api.h"

namespace data_generator {

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

Rgb Mix(Rgb from, Rgb to, float amount);

// Indices with a meaning of their own.
enum ColourIndex : std::uint8_t {
    kBlack = 0,
    kFloor,
    kWallEdge,
    kWallEdgeDim,
    kWallFill,
    kWallLine,
    kPenEdge,
    kPenEdgeDim,
    kDoor,
    kDotColour,
    kPillColour,
    kPillShine,
    kPlayerLight,
    kPlayerBody,
    kPlayerShade,
    kPlayerOutline,
    kMouth,
    kEyeWhite,
    kPupil,
    kChaser1Body,
    kChaser1Shade,
    kChaser2Body,
    kChaser2Shade,
    kChaser3Body,
    kChaser3Shade,
    kChaser4Body,
    kChaser4Shade,
    kChaserOutline,
    kFrightBody,
    kFrightShade,
    kFrightLight,
    kFrightFace,
    kSpark,
    kSparkDim,
    kAppleRed,
    kAppleShade,
    kLeafGreen,
    kStem,
    kGemBlue,
    kGemLight,
    kGemDark,
    kStatusBar,
    kStatusLine,
    kBannerPlate,
    kBannerEdge,
    kNamedColourCount,
    kTransparent = 253,  // the sprite sheet's transparent key: never shown
    kWhite = 255,
};

// The 256 colours, as a BMP's colour table is filled from them.
const std::array<PALETTEENTRY, 256>& GamePalette();
Rgb PaletteColour(std::uint8_t index);

// The visible entry nearest to a colour; never the transparent key.
std::uint8_t NearestIndex(Rgb colour);

}  // namespace data_generator
