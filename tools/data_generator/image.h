#pragma once

// The two kinds of picture the generator paints: an image of palette
// indices, as the game's BMPs hold them, and a full-colour canvas for the
// smooth pictures, matched to the palette once it is painted.

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace data_generator {

// Signed distance from a point to a rounded rectangle: below zero inside.
float RoundedRectDistance(float px, float py, float left, float top, float w, float h, float radius);

class IndexedImage {
public:
    IndexedImage(int width, int height, std::uint8_t fill);

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint8_t At(int x, int y) const;
    // Points outside the image are left alone.
    void Set(int x, int y, std::uint8_t index);
    void FillRect(int left, int top, int w, int h, std::uint8_t index);
    // Another image into this one at (left, top), skipping its transparent key.
    void Paste(const IndexedImage& piece, int left, int top);
    // The game's 8-bit BMP with the shared palette; false when it cannot be written.
    bool Write(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

class RgbCanvas {
public:
    RgbCanvas(int width, int height, Rgb fill);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    // Lays colour over the point with the given opacity (0 to 1).
    void Blend(int x, int y, Rgb colour, float opacity);
    void FillRect(int left, int top, int w, int h, Rgb colour);
    // A disc or ring with soft edges.
    void FillCircle(float cx, float cy, float radius, Rgb colour);
    void FillRoundedRect(float left, float top, float w, float h, float radius, Rgb colour);
    // A sprite of the sheet, enlarged by a whole factor, its transparent key left out.
    void DrawSprite(const IndexedImage& sheet, int sx, int sy, int w, int h, int scale, int left, int top);
    // The nearest palette colour for every point; with dithering, smooth
    // shades are spread over neighbouring entries instead of banding.
    IndexedImage Quantize(bool dither) const;

private:
    int width;
    int height;
    std::vector<Rgb> pixels;
};

}  // namespace data_generator
