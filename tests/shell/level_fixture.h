#pragma once

// A small level of our own, written into a test's folder: a grid maze of
// 6 x 4 nodes 100 pixels apart, a patterned background, a sprite sheet whose
// every sprite has its own colours and transparent pixels, the world's
// actors where the test wants them, and plain pictures for the seven
// picture screens. Everything a test expects can be worked out from it.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "temp_folder.h"

namespace shell_testing {

// The maze: node r * 6 + c stands at (100 + 100 c, 100 + 100 r), linked to
// each grid neighbour. Node 22 is the pen's door and 23 the home node.
constexpr int kGridColumns = 6;
constexpr int kGridRows = 4;
int NodeX(int node);
int NodeY(int node);

struct Place {
    int x;
    int y;
};

struct ActorRecord {
    int x;
    int y;
    int node;  // -1: none
};

// Cells of the sprite sheet: 24 x 24 sprites in row 0, banners in row 1.
enum SpriteCell : int {
    CellPlayer = 0,
    CellChaser1 = 1,  // chasers 1 to 4 in cells 1 to 4
    CellFrightened = 5,
    CellEaten = 6,
    CellPowerPill = 7,
    CellDot = 8,
    CellLifeIcon = 9,
    CellObject = 10,
    CellCaught0 = 11,  // the caught look's frames 0 to 3 in cells 11 to 14
    kCellCount = 15,
};
constexpr int kSpriteSide = 24;
constexpr int kBannerSheetY = 24;
constexpr int kBannerSheetWidth = 94;

struct LevelFixture {
    // Each on its node, and standing still: a step of zero never reaches a node.
    ActorRecord player{300, 300, 14};
    std::array<ActorRecord, 4> chasers{{{600, 100, 5}, {600, 200, 11}, {600, 400, 23}, {100, 400, 18}}};
    std::array<Place, 4> pills{{{200, 100}, {500, 100}, {200, 400}, {500, 400}}};
    std::array<Place, 3> lifeIcons{{{30, 590}, {60, 590}, {90, 590}}};
    Place banner{300, 180};
    std::vector<Place> dots{{332, 300}, {200, 500}, {216, 500}};
    std::vector<std::string> missingPictures;  // screen pictures left out

    void Write(const testing_support::TempFolder& folder) const;
};

// What the fixture's files hold, for building the pictures a test expects.
const Picture& FixtureBackground();  // "lvl1.bmp", in the level's colours
const Picture& FixtureSheet();       // "sprites.bmp"
// The picture of one screen, "logo.bmp" and so on, each in colours of its own.
const Picture& FixtureScreenPicture(const std::string& file);

// Draws a 24 x 24 sprite cell as the game draws sprites: its bottom centre
// on (x, y), the transparent index left out.
void DrawCell(Picture& picture, int cell, int x, int y);
// Banner 0, 1 or 2 likewise.
void DrawBanner(Picture& picture, int banner, int x, int y);

}  // namespace shell_testing

namespace shell_testing {

// The sprite of a cell, or banner, with its bottom centre on (x, y): true
// when every one of its visible pixels is in the frame.
bool ShowsCell(const Picture& frame, int cell, int x, int y);
bool ShowsBanner(const Picture& frame, int banner, int x, int y);

}  // namespace shell_testing
