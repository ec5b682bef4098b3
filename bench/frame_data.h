#pragma once

// A frame of play as the game shows it, taken from the started game for
// the benchmarks that turn frames into colours and copy sprites: the back
// buffer after one play frame, the level's colours, and every sprite that
// frame draws with its place.

#include <cstdint>
#include <vector>

#include "platform/windows_api.h"

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

struct FrameData {
    std::vector<std::uint8_t> background;  // kFrameWidth x kFrameHeight, no padding
    std::vector<std::uint8_t> frame;       // the same size: a whole play frame
    std::vector<PALETTEENTRY> colours;     // 256
};

// One sprite as drawn: its picture and the top-left pixel it is drawn at.
struct PlacedSprite {
    const std::vector<std::uint8_t>* pixels;  // width x height, no padding
    int width;
    int height;
    int left;
    int top;
};

// Taken once, on the first call, from a new game in play.
const FrameData& PlayFrameData();

// The sprites of a new game's first play frame: dots, pills, life icons and
// the player and the chasers that are shown, each as its current look.
const std::vector<PlacedSprite>& PlayFrameSprites();
