/*
 * Paints the level picture. Each play-area pixel gets a wall shade chosen by its distance to the
 * nearest floor band, the ground a sprite sweeps along one maze link. The door bar, the title and
 * the status bar go on top. The maze is drawn in palette indices, copied to an RGB canvas so the
 * text can be blended smoothly, and matched back to the palette without dithering.
 */
#include "level_art.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "level_places.h"

namespace data_generator {

namespace {

// Floor left clear around the ground a sprite covers, on every side.
constexpr int kFloorMargin = 3;

// Pixels a sprite covers on its way along one link, with the margin: a
// 24 x 24 sprite at (x, y) covers columns x - 12 .. x + 11, rows y - 24 .. y - 1.
struct Band {
    float left;
    float top;
    float right;   // past the last column
    float bottom;  // past the last row
    // True when either end of the link is outside the player's reach, so the band belongs to the
    // pen.
    bool pen;

    // Distance to an axis-aligned box: zero inside or on its edges, otherwise Euclidean to the
    // nearest edge or corner.
    float DistanceTo(float px, float py) const {
        const float dx = std::max({left - px, px - right, 0.0f});
        const float dy = std::max({top - py, py - bottom, 0.0f});
        return std::hypot(dx, dy);
    }
};

std::vector<Band> FloorBands(const MazeLayout& layout) {
    std::vector<Band> bands;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        // Only down and right links are taken, so each two-way link gives one band.
        for (int d : {kDown, kRight}) {
            const int link = layout.nodes[i].links[static_cast<std::size_t>(d)];
            if (link == kNoLink) {
                continue;
            }
            const Point a = layout.nodes[i].at;
            const Point b = layout.nodes[static_cast<std::size_t>(link)].at;
            const bool pen = !layout.playerReaches[i] || !layout.playerReaches[static_cast<std::size_t>(link)];
            // For example, a link from (100, 50) down to (100, 90) gives the band 85..115 across
            // and 23..93 down.
            bands.push_back(Band{static_cast<float>(std::min(a.x, b.x) - 12 - kFloorMargin),
                                 static_cast<float>(std::min(a.y, b.y) - 24 - kFloorMargin),
                                 static_cast<float>(std::max(a.x, b.x) + 12 + kFloorMargin),
                                 static_cast<float>(std::max(a.y, b.y) + kFloorMargin), pen});
        }
    }
    return bands;
}

void DrawStatusBar(RgbCanvas& canvas, const Font& boldFont) {
    canvas.FillRect(0, kStatusBarTop, kScreenWidth, kScreenHeight - kStatusBarTop, PaletteColour(kStatusBar));
    canvas.FillRect(0, kStatusBarTop, kScreenWidth, 1, PaletteColour(kStatusLine));
    // A one-pixel frame in the status line's colour surrounds the white box.
    const int whiteLeft = kScoreLeft - kScoreMargin;
    const int whiteWidth = kScoreRight - kScoreLeft + 2 * kScoreMargin;
    canvas.FillRect(whiteLeft - 1, kScoreTop - 1, whiteWidth + 2, kScoreBottom - kScoreTop + 2,
                    PaletteColour(kStatusLine));
    canvas.FillRect(whiteLeft, kScoreTop, whiteWidth, kScoreBottom - kScoreTop, PaletteColour(kWhite));
    TextStyle label;
    label.top = PaletteColour(kWhite);
    label.bottom = Rgb{200, 210, 255};
    DrawText(canvas, boldFont, "SCORE", 14, whiteLeft - 8, kScoreBottom - 2, Align::kRight, label);
    TextStyle hint;
    hint.top = hint.bottom = Rgb{150, 160, 210};
    DrawText(canvas, boldFont, "P  pause      Esc  menu", 12, kScreenWidth - 24, kScoreBottom - 2, Align::kRight, hint);
}

}  // namespace

// Bright rim up to 2 px from the floor, then a dim rim up to 3. Only walls thick enough to hold
// pixels more than 6 px from every band get the inner line. In the pen, that line takes the dim
// pen edge colour.
std::uint8_t WallColour(float distance, bool pen) {
    if (distance <= 2.0f) {
        return pen ? kPenEdge : kWallEdge;
    }
    if (distance <= 3.0f) {
        return pen ? kPenEdgeDim : kWallEdgeDim;
    }
    if (distance > 6.0f && distance <= 7.0f) {
        return pen ? kPenEdgeDim : kWallLine;
    }
    return kWallFill;
}

IndexedImage DrawLevel(const MazeLayout& layout, const Font& boldFont) {
    const std::vector<Band> bands = FloorBands(layout);
    IndexedImage maze(kScreenWidth, kScreenHeight, kWallFill);
    for (int y = 0; y < kStatusBarTop; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            float nearest = std::numeric_limits<float>::max();
            bool pen = false;
            for (const Band& band : bands) {
                const float d = band.DistanceTo(px, py);
                // On a tie, a pen band wins, so pen colours claim pixels that are equally near
                // both kinds of band.
                if (d < nearest || (d == nearest && band.pen)) {
                    nearest = d;
                    pen = band.pen;
                }
            }
            // With no bands at all, nearest stays at the float maximum and every pixel gets plain
            // wall fill.
            maze.Set(x, y, nearest <= 0.0f ? static_cast<std::uint8_t>(kFloor) : WallColour(nearest, pen));
        }
    }

    // The door: a bar across the way down into the pen, in the middle of
    // the pen's top wall.
    const Point door = layout.nodes[kDoorRecord].at;
    const Point home = layout.nodes[static_cast<std::size_t>(layout.homeNode)].at;
    // The bar starts 14 rows above the midpoint of the door and home nodes and is 3 rows tall. For
    // example, door.y 250 and home.y 290 give barTop 256.
    const int barTop = (door.y + home.y) / 2 - 14;
    maze.FillRect(door.x - 12 - kFloorMargin, barTop, 24 + 2 * kFloorMargin, 3, kDoor);

    RgbCanvas canvas(kScreenWidth, kScreenHeight, PaletteColour(kBlack));
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            canvas.Set(x, y, PaletteColour(maze.At(x, y)));
        }
    }
    // The game's name on the wall block at the top of the maze.
    TextStyle name;
    name.top = PaletteColour(kPlayerLight);
    name.bottom = PaletteColour(kPlayerShade);
    name.outline = 1.2f;
    name.outlineColour = Rgb{8, 4, 30};
    DrawText(canvas, boldFont, "GLOMPER", 18, kScreenWidth / 2, 46, Align::kCentre, name);
    // Painted last, over the rows below kStatusBarTop that the maze loop left as wall fill.
    DrawStatusBar(canvas, boldFont);
    return canvas.Quantize(false);
}

}  // namespace data_generator
