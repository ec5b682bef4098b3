#pragma once

// The font that DrawTextA draws with: our own fixed-width bitmap glyphs of
// 8 x 13 pixels, one cell per character.

#include <cstdint>

namespace platform::bitmap_font {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 13;

// Row `row` of the character's glyph, its leftmost pixel in the highest
// bit. A character without a glyph of its own is a blank cell; small
// letters are drawn as capitals.
std::uint8_t GlyphRow(char character, int row);

}  // namespace platform::bitmap_font
