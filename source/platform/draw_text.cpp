#include <algorithm>
#include <cstring>

#include "platform/bitmap_font.h"
#include "platform/device_context.h"
#include "platform/display_state.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace {

namespace font = platform::bitmap_font;

// The index of the palette's colour nearest to this one; the lowest index
// among equals.
std::uint8_t NearestIndex(const platform::Palette& palette, int red, int green, int blue) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& entry = palette.Entries()[i];
        const long dr = entry.peRed - red;
        const long dg = entry.peGreen - green;
        const long db = entry.peBlue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace

// A device context's defaults: black text on an opaque white background,
// in the colours of the palette attached to the surface, or of the
// primary surface's when it has none. Text is drawn on one line at the top
// of the rectangle, left- or right-aligned, and clipped to it.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    if (!platform::IsLiveDeviceContext(dc) || text == nullptr || rect == nullptr) {
        return 0;
    }
    platform::Surface& surface = *dc->surface;
    if (surface.Lost()) {
        return 0;
    }
    const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);

    const platform::Palette* palette = surface.AttachedPalette();
    if (palette == nullptr && platform::display_state::Primary() != nullptr) {
        palette = platform::display_state::Primary()->AttachedPalette();
    }
    // Without any palette the ends of the range stand for black and white.
    const std::uint8_t ink = palette != nullptr ? NearestIndex(*palette, 0, 0, 0) : 0;
    const std::uint8_t paper = palette != nullptr ? NearestIndex(*palette, 255, 255, 255) : 255;

    // Everything drawn lies inside both the rectangle and the surface.
    const long long clipLeft = std::max<long long>(rect->left, 0);
    const long long clipTop = std::max<long long>(rect->top, 0);
    const long long clipRight = std::min<long long>(rect->right, surface.Width());
    const long long clipBottom = std::min<long long>(rect->bottom, surface.Height());

    const long long textWidth = static_cast<long long>(count) * font::kCellWidth;
    const long long textLeft =
        (format & DT_RIGHT) != 0 ? static_cast<long long>(rect->right) - textWidth : rect->left;
    const long long textTop = rect->top;

    const long long left = std::max(clipLeft, textLeft);
    const long long right = std::min(clipRight, textLeft + textWidth);
    const long long top = std::max(clipTop, textTop);
    const long long bottom = std::min(clipBottom, textTop + font::kCellHeight);
    for (long long y = top; y < bottom; ++y) {
        std::uint8_t* row = surface.Pixels() + y * surface.Pitch();
        const int glyphRow = static_cast<int>(y - textTop);
        for (long long x = left; x < right; ++x) {
            const long long offset = x - textLeft;
            const char character = text[offset / font::kCellWidth];
            const int column = static_cast<int>(offset % font::kCellWidth);
            const bool inked = (font::GlyphRow(character, glyphRow) & (0x80u >> column)) != 0;
            row[x] = inked ? ink : paper;
        }
    }
    return font::kCellHeight;
}
