#pragma once

// Text for the pictures, set in a TrueType font through FreeType and
// smoothed against whatever lies beneath it on the canvas.

#include <string>
#include <vector>

#include "image.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace data_generator {

// How much of each pixel a line of text covers (0 to 1), with the
// baseline's row.
struct TextMask {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<float> coverage;

    float At(int x, int y) const;
};

class Font {
public:
    // Throws std::runtime_error when the font file cannot be opened.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // One line of UTF-8 text at a height of pixelSize pixels.
    TextMask Render(const std::string& text, int pixelSize) const;

private:
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
    Rgb top{255, 255, 255};      // fill at the top of the letters...
    Rgb bottom{255, 255, 255};   // ...shading to this at the bottom
    float outline = 0;           // width of a dark rim around the letters, in pixels
    Rgb outlineColour{0, 0, 0};
    int shadow = 0;              // offset of a drop shadow, in pixels
    Rgb shadowColour{0, 0, 0};
};

// Draws one line with its baseline at y; x is its left end, centre or right
// end as align says. Returns the line's width.
int DrawText(RgbCanvas& canvas, const Font& font, const std::string& text, int pixelSize, int x, int y,
             Align align, const TextStyle& style);

}  // namespace data_generator
