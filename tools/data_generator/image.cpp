/*
 * Provides two in-memory images for the data generator. IndexedImage holds one palette index per
 * pixel, with kTransparent marking an empty pixel. RgbCanvas holds colours and draws anti-aliased
 * circles and rounded rectangles by blending each pixel by its coverage. Sprites from an indexed
 * sheet can be drawn scaled onto a canvas, and the result is quantized back to palette indices,
 * with optional ordered dithering, before Write saves an indexed BMP in the game palette. Both
 * store pixels row by row; writes go through a Set that ignores points outside the image, while At
 * does no check.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/bmp_writer.h"

namespace data_generator {

// Gives the signed distance from a point to a rounded rectangle: negative inside, zero on the
// edge, positive outside. qx and qy measure how far the point lies beyond the inner rectangle
// shrunk by the radius. For a 10 by 10 rectangle at 0,0 with radius 2, the point 12,5 gives qx 4
// and qy -3, so 4 + 0 - 2 = 2 pixels outside; the centre 5,5 gives -3 - 2 = -5.
float RoundedRectDistance(float px, float py, float left, float top, float w, float h, float radius) {
    const float qx = std::fabs(px - (left + w / 2)) - (w / 2 - radius);
    const float qy = std::fabs(py - (top + h / 2)) - (h / 2 - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

IndexedImage::IndexedImage(int width, int height, std::uint8_t fill)
    : width(width), height(height),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

std::uint8_t IndexedImage::At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void IndexedImage::Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = index;
    }
}

void IndexedImage::FillRect(int left, int top, int w, int h, std::uint8_t index) {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            Set(x, y, index);
        }
    }
}

void IndexedImage::Paste(const IndexedImage& piece, int left, int top) {
    for (int y = 0; y < piece.Height(); ++y) {
        for (int x = 0; x < piece.Width(); ++x) {
            if (piece.At(x, y) != kTransparent) {
                Set(left + x, top + y, piece.At(x, y));
            }
        }
    }
}

bool IndexedImage::Write(const std::string& path) const {
    return headless::WriteIndexedBmp(path, width, height, pixels, GamePalette().data());
}

RgbCanvas::RgbCanvas(int width, int height, Rgb fill)
    : width(width), height(height),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Rgb RgbCanvas::At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void RgbCanvas::Set(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
    }
}

void RgbCanvas::Blend(int x, int y, Rgb colour, float opacity) {
    // Bounds are checked here before At is called, since At reads unchecked; an opacity above 1 is
    // capped, and zero or less leaves the pixel unchanged.
    if (x >= 0 && y >= 0 && x < width && y < height && opacity > 0.0f) {
        Set(x, y, Mix(At(x, y), colour, std::min(1.0f, opacity)));
    }
}

void RgbCanvas::FillRect(int left, int top, int w, int h, Rgb colour) {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            Set(x, y, colour);
        }
    }
}

void RgbCanvas::FillCircle(float cx, float cy, float radius, Rgb colour) {
    for (int y = static_cast<int>(cy - radius - 2); y <= static_cast<int>(cy + radius + 2); ++y) {
        for (int x = static_cast<int>(cx - radius - 2); x <= static_cast<int>(cx + radius + 2); ++x) {
            // Measures from the pixel's centre. The coverage radius - d + 0.5 gives 0.5 to a
            // centre right on the rim, 1 to a centre half a pixel or more inside, and 0 to one
            // half a pixel or more outside. The scanned box reaches 2 pixels beyond the radius so
            // that the rim's partial pixels are included.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            Blend(x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void RgbCanvas::FillRoundedRect(float left, float top, float w, float h, float radius, Rgb colour) {
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(top + h) + 1; ++y) {
        for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(left + w) + 1; ++x) {
            const float d = RoundedRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                left, top, w, h, radius);
            // Uses the same coverage rule as FillCircle, taken from the signed distance: 0.5 on
            // the edge and full from half a pixel inside. The scanned box reaches one pixel beyond
            // the rectangle.
            Blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void RgbCanvas::DrawSprite(const IndexedImage& sheet, int sx, int sy, int w, int h, int scale, int left,
                           int top) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The source region must lie inside the sheet, since At does not check. Each opaque
            // source pixel becomes a scale by scale block, clipped only by FillRect's Set.
            const std::uint8_t index = sheet.At(sx + x, sy + y);
            if (index != kTransparent) {
                FillRect(left + x * scale, top + y * scale, scale, scale, PaletteColour(index));
            }
        }
    }
}

IndexedImage RgbCanvas::Quantize(bool dither) const {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr float kSpread = 6.0f;
    IndexedImage image(width, height, kBlack);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb colour = At(x, y);
            if (dither) {
                // The 4 by 4 pattern repeats across the image by x & 3 and y & 3. It shifts all
                // three channels equally, by between (0/16 - 0.47) * 6 = -2.82 and (15/16 - 0.47)
                // * 6 = 2.805, so neighbouring pixels of one colour can round to different palette
                // entries.
                const float offset = (static_cast<float>(kBayer[y & 3][x & 3]) / 16.0f - 0.47f) * kSpread;
                colour = Rgb{colour.r + offset, colour.g + offset, colour.b + offset};
            }
            image.Set(x, y, NearestIndex(colour));
        }
    }
    return image;
}

}  // namespace data_generator
