/*
 * Builds the game's single 256-entry palette and matches any colour to it. BuildColours lays the
 * entries out in a fixed order. The named ColourIndex colours come first, then a sky ramp, greys,
 * a gold ramp, a reduced colour cube and padding greys. The transparent key, one grey and white
 * end the list at indices 253 to 255. GamePalette rounds these float colours into bytes once.
 * PaletteColour reads those bytes back and NearestIndex searches them, so every match is made
 * against the colours actually stored.
 */
#include "palette.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace data_generator {

namespace {

constexpr Rgb C(int r, int g, int b) {
    return Rgb{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

// The exact colours, in ColourIndex order.
const std::array<Rgb, kNamedColourCount>& NamedColours() {
    // Built once, on the first call. The entry order must follow ColourIndex exactly, because
    // those enum values are used directly as palette indices.
    static const std::array<Rgb, kNamedColourCount> colours = {
        C(0, 0, 0),        // kBlack
        C(6, 6, 22),       // kFloor
        C(96, 150, 255),   // kWallEdge
        C(52, 84, 200),    // kWallEdgeDim
        C(18, 26, 84),     // kWallFill
        C(38, 56, 150),    // kWallLine
        C(255, 140, 200),  // kPenEdge
        C(170, 70, 140),   // kPenEdgeDim
        C(255, 196, 228),  // kDoor
        C(255, 214, 168),  // kDotColour
        C(255, 226, 190),  // kPillColour
        C(255, 250, 236),  // kPillShine
        C(255, 246, 150),  // kPlayerLight
        C(255, 212, 24),   // kPlayerBody
        C(226, 152, 0),    // kPlayerShade
        C(120, 62, 0),     // kPlayerOutline
        C(92, 16, 24),     // kMouth
        C(244, 244, 255),  // kEyeWhite
        C(24, 28, 110),    // kPupil
        C(232, 44, 52),    // kChaser1Body: red
        C(150, 18, 30),    // kChaser1Shade
        C(64, 204, 84),    // kChaser2Body: green
        C(24, 124, 44),    // kChaser2Shade
        C(170, 96, 246),   // kChaser3Body: violet
        C(100, 46, 170),   // kChaser3Shade
        C(255, 152, 34),   // kChaser4Body: orange
        C(176, 88, 8),     // kChaser4Shade
        C(30, 12, 40),     // kChaserOutline
        C(44, 64, 226),    // kFrightBody
        C(24, 34, 150),    // kFrightShade
        C(150, 170, 255),  // kFrightLight
        C(255, 214, 214),  // kFrightFace
        C(255, 250, 190),  // kSpark
        C(240, 170, 60),   // kSparkDim
        C(222, 30, 40),    // kAppleRed
        C(140, 14, 24),    // kAppleShade
        C(70, 190, 60),    // kLeafGreen
        C(110, 70, 30),    // kStem
        C(60, 200, 255),   // kGemBlue
        C(200, 244, 255),  // kGemLight
        C(20, 110, 170),   // kGemDark
        C(10, 10, 30),     // kStatusBar
        C(70, 90, 170),    // kStatusLine
        C(30, 20, 70),     // kBannerPlate
        C(255, 214, 60),   // kBannerEdge
    };
    return colours;
}

std::vector<Rgb> BuildColours() {
    // The 45 named entries, the 24 + 16 + 12 ramp entries and 118 cube entries make 215. The
    // padding loop raises that to 253, so the last three pushes land at 253, 254 and 255.
    std::vector<Rgb> colours(NamedColours().begin(), NamedColours().end());
    // The pictures' night-sky background, top to bottom.
    for (int i = 0; i < 24; ++i) {
        // Same endpoints as the backdrop gradient in picture_art.cpp, so its rows find close
        // entries. Dividing by 23 makes the last step hit the end colour exactly.
        colours.push_back(Mix(C(4, 6, 30), C(46, 14, 70), static_cast<float>(i) / 23.0f));
    }
    // Greys, between black and white.
    for (int i = 1; i <= 16; ++i) {
        // Steps of 15, from 15 to 240. Black and white are left out because entries 0 and 255
        // already hold them.
        const int v = i * 15;
        colours.push_back(C(v, v, v));
    }
    // The title's gold, light to deep.
    for (int i = 0; i < 12; ++i) {
        // Same endpoints as TitleStyle's gradient in picture_art.cpp.
        colours.push_back(Mix(C(255, 246, 160), C(236, 110, 0), static_cast<float>(i) / 11.0f));
    }
    // Everything else is matched against a cube of 5 reds, 6 greens and 4
    // blues, less black and white, which have their own entries.
    for (int r = 0; r < 5; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 4; ++b) {
                const bool blackOrWhite = (r == 0 && g == 0 && b == 0) || (r == 4 && g == 5 && b == 3);
                if (!blackOrWhite) {
                    // Red levels are 0, 63, 127, 191 and 255 after integer division, green goes in
                    // steps of 51 and blue in steps of 85. All three reach 255 at their top level.
                    colours.push_back(C(r * 255 / 4, g * 51, b * 85));
                }
            }
        }
    }
    // Checked before padding, so growing a ramp or the cube cannot silently push the fixed entries
    // off 253 to 255.
    if (colours.size() > kTransparent) {
        throw std::logic_error("the palette holds more than 253 colours");
    }
    // Any entries left over take further greys.
    for (int i = 0; colours.size() < kTransparent; ++i) {
        // Multiplying by 29 spreads the greys over 8 to 247: i = 0, 1, 2 give 8, 37, 66. Blue is 8
        // higher than the other channels.
        const int v = 8 + (i * 29) % 240;
        colours.push_back(C(v, v, v + 8));
    }
    colours.push_back(C(255, 0, 255));  // kTransparent
    colours.push_back(C(128, 128, 136));
    colours.push_back(C(255, 255, 255));  // kWhite
    return colours;
}

const std::vector<Rgb>& Colours() {
    static const std::vector<Rgb> colours = BuildColours();
    return colours;
}

float Distance(Rgb a, Rgb b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    // Weighted squared distance, with green counted heaviest. Only the ordering of candidates
    // matters, so no square root is taken. A difference of 10 in green alone scores 400; in red
    // alone it scores 200.
    return 2.0f * dr * dr + 4.0f * dg * dg + 3.0f * db * db;
}

int Clamp(float value) {
    // Clamps to 0..255 and then rounds half away from zero, so 254.6 gives 255 and -3 gives 0.
    return std::lround(std::fmin(255.0f, std::fmax(0.0f, value)));
}

}  // namespace

Rgb Mix(Rgb from, Rgb to, float amount) {
    // Linear blend per channel: amount 0 yields from, 1 yields to. Amounts outside 0..1
    // extrapolate and are not clamped here.
    return Rgb{from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
               from.b + (to.b - from.b) * amount};
}

const std::array<PALETTEENTRY, 256>& GamePalette() {
    // Computed once. Colours() holds exactly 256 entries, so every index is read. Each channel is
    // clamped and rounded into a byte, and the flags byte is left 0.
    static const std::array<PALETTEENTRY, 256> palette = [] {
        std::array<PALETTEENTRY, 256> entries{};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Rgb c = Colours()[i];
            entries[i] = {static_cast<BYTE>(Clamp(c.r)), static_cast<BYTE>(Clamp(c.g)),
                          static_cast<BYTE>(Clamp(c.b)), 0};
        }
        return entries;
    }();
    return palette;
}

Rgb PaletteColour(std::uint8_t index) {
    const PALETTEENTRY& e = GamePalette()[index];
    return C(e.peRed, e.peGreen, e.peBlue);
}

std::uint8_t NearestIndex(Rgb colour) {
    const int r = Clamp(colour.r);
    const int g = Clamp(colour.g);
    const int b = Clamp(colour.b);
    // Packs the rounded channels into 24 bits, so colours that round to the same bytes share one
    // cache entry.
    const int key = (r << 16) | (g << 8) | b;
    // Lives for the whole process, so a colour repeated over many pixels is searched only once.
    static std::unordered_map<int, std::uint8_t> cache;
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    const Rgb wanted = C(r, g, b);
    // Starting from black and using a strict less-than keeps the lowest index on ties. Index 253
    // is skipped, so a match never yields the transparent key.
    std::uint8_t best = kBlack;
    float bestDistance = Distance(wanted, PaletteColour(kBlack));
    for (int i = 1; i < 256; ++i) {
        if (i == kTransparent) {
            continue;
        }
        const float d = Distance(wanted, PaletteColour(static_cast<std::uint8_t>(i)));
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(i);
        }
    }
    cache[key] = best;
    return best;
}

}  // namespace data_generator
