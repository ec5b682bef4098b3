/*
 * Builds a coverage mask for one line of UTF-8 text with FreeType, then blends it onto an RGB
 * canvas as gradient letters with an optional rim and drop shadow. Font opens a FreeType library
 * and face in its constructor and releases both in its destructor. Render sets the face's pixel
 * size on each call, so a mask depends only on its own arguments. DrawText paints the whole shadow
 * pass before the rim and fill pass, so the letters always lie over their shadow.
 */
#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace data_generator {

namespace {

// The code points of a UTF-8 string; a broken sequence becomes '?'.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is
        // 4, and any other byte (a continuation byte, or 0xF8 and up) gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A bad lead byte or a truncated tail gives one '?' and advances a single byte, so the
        // next byte is tried as a new lead.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            points.push_back(U'?');
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead's payload bits. For example, "é" is C3 A9: 0xC3 & 0x1F is
        // 3, then (3 << 6) | (0xA9 & 0x3F) gives 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

}  // namespace

// Reads outside the mask give zero, so DrawText's rim and shadow can sample past its edges without
// checks.
float TextMask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0.0f;
    }
    return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Font::Font(const std::string& path) {
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType cannot start");
    }
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        // The destructor does not run when the constructor throws, so the library is freed here by
        // hand.
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot open the font " + path);
    }
}

Font::~Font() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TextMask Font::Render(const std::string& text, int pixelSize) const {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels. The descender is negative
    // and is negated to a depth below the baseline.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    const std::vector<char32_t> points = DecodeUtf8(text);

    // First the pen positions, to size the mask; then the glyphs into it.
    struct Placed {
        FT_UInt glyph;
        int penX;
    };
    std::vector<Placed> placed;
    int penX = 0;
    int right = 0;
    FT_UInt previous = 0;
    for (char32_t point : points) {
        const FT_UInt glyph = FT_Get_Char_Index(face, point);
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            penX += static_cast<int>(kerning.x >> 6);
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) {
            continue;
        }
        placed.push_back({glyph, penX});
        // A glyph's ink can reach past its advance, so the mask's width takes the larger of the
        // ink's right edge plus one and the final pen position.
        right = std::max(right, penX + static_cast<int>((face->glyph->metrics.horiBearingX + face->glyph->metrics.width) >> 6) + 1);
        penX += static_cast<int>(face->glyph->advance.x >> 6);
        previous = glyph;
    }
    TextMask mask;
    // The + 2 and + 1 leave a one-pixel border on every side. For example, ascender 14 and
    // descender 4 give height 20 with the baseline at row 15.
    mask.width = std::max(penX, right) + 2;
    mask.height = ascender + descender + 2;
    mask.baseline = ascender + 1;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0.0f);
    for (const Placed& p : placed) {
        // The glyph slot holds only the last loaded glyph, so each glyph is loaded again, this
        // time rendered to a bitmap.
        if (FT_Load_Glyph(face, p.glyph, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = 1 + p.penX + face->glyph->bitmap_left;
        const int top = mask.baseline - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                const int y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) {
                    continue;
                }
                const float value = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(column)] / 255.0f;
                float& cell = mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)];
                // Where glyphs overlap, their coverage adds, capped at 1.
                cell = std::min(1.0f, cell + value);
            }
        }
    }
    return mask;
}

int DrawText(RgbCanvas& canvas, const Font& font, const std::string& text, int pixelSize, int x, int y,
             Align align, const TextStyle& style) {
    const TextMask mask = font.Render(text, pixelSize);
    const int left = align == Align::kLeft ? x : align == Align::kCentre ? x - mask.width / 2 : x - mask.width;
    const int top = y - mask.baseline;
    // Margin scanned around the mask: the outline rounded up, plus one. An outline of 1.2 gives a
    // reach of 3.
    const int reach = static_cast<int>(std::ceil(style.outline)) + 1;

    // The rim: the letters grown by the outline's width.
    auto rim = [&](int mx, int my) {
        float best = mask.At(mx, my);
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                // Full weight up to outline − 0.5 from a letter pixel, fading to zero at outline +
                // 0.5. With outline 1.2, a diagonal neighbour (d ≈ 1.41) weighs about 0.29.
                const float weight = std::clamp(style.outline + 0.5f - d, 0.0f, 1.0f);
                best = std::max(best, mask.At(mx + dx, my + dy) * weight);
            }
        }
        return best;
    };
    for (int my = -reach; my < mask.height + reach; ++my) {
        for (int mx = -reach; mx < mask.width + reach; ++mx) {
            // The shadow follows the grown rim when there is an outline and the bare letters
            // otherwise, always at 0.8 of the mask's opacity.
            if (style.shadow > 0) {
                const float shade = style.outline > 0 ? rim(mx - style.shadow, my - style.shadow)
                                                      : mask.At(mx - style.shadow, my - style.shadow);
                canvas.Blend(left + mx, top + my, style.shadowColour, shade * 0.8f);
            }
        }
    }
    for (int my = -reach; my < mask.height + reach; ++my) {
        for (int mx = -reach; mx < mask.width + reach; ++mx) {
            if (style.outline > 0) {
                canvas.Blend(left + mx, top + my, style.outlineColour, rim(mx, my));
            }
            // The gradient runs by mask row; rows in the margin clamp to the top or bottom colour.
            const float amount = std::clamp(static_cast<float>(my) / static_cast<float>(mask.height), 0.0f, 1.0f);
            canvas.Blend(left + mx, top + my, Mix(style.top, style.bottom, amount), mask.At(mx, my));
        }
    }
    // The width includes the mask's two border columns.
    return mask.width;
}

}  // namespace data_generator
