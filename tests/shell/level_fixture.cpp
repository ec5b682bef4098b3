/*
 * Builds the fixture level's data and picture files in a test folder, along with the pictures that
 * tests compare rendered frames against. Text generators write the sprite, maze, object and dot
 * lists, and Write sends them to the folder beside indexed BMPs. The background, sheet and screen
 * pictures are each built once in a function-local static and shared by reference. So a frame
 * expected through DrawCell or DrawBanner uses the same pixels the game loaded, and ShowsCell and
 * ShowsBanner check a frame against that same sheet.
 */
#include "level_fixture.h"

#include <algorithm>
#include <sstream>

#include "display/animation.h"
#include "platform/headless/bmp_writer.h"

namespace shell_testing {

namespace {

// The sheet is 15 cells of 24 pixels wide (360) and two rows of 24 high (48); the three 94-wide
// banners in row 1 take only 282 of that width.
constexpr int kSheetWidth = 360;
constexpr int kSheetHeight = 48;
constexpr const char* kScreenPictures[] = {"logo.bmp", "title.bmp",    "menu.bmp", "win.bmp",
                                           "lose.bmp", "controls.bmp", "about.bmp"};

std::array<PALETTEENTRY, 256> LevelColours() {
    std::array<PALETTEENTRY, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        // Blue at 128 keeps every entry but the two ends away from pure
        // black and white, where the score's text takes its colours.
        colours[i] = {static_cast<BYTE>(i), static_cast<BYTE>((i * 37) & 255), 128, 0};
    }
    // Only the two ends are pinned to black and white; an entry in between, such as 2, gets green
    // (2 * 37) & 255 = 74 and blue 128.
    colours[0] = {0, 0, 0, 0};
    colours[255] = {255, 255, 255, 0};
    return colours;
}

Picture MakeBackground() {
    Picture picture(800, 600, 0);
    picture.palette = LevelColours();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Squares of 8 x 8 pixels in indices 1 to 8, never 0 or 255; for example, (16, 8) gets
            // 1 + (2 + 1) % 8 = 4.
            picture.Set(x, y, static_cast<std::uint8_t>(1 + (x / 8 + y / 8) % 8));
        }
    }
    return picture;
}

// Each sprite in four tones of its own, quartered, with every fourth pixel
// transparent, so that a shifted, flipped or unkeyed sprite shows.
void PaintSprite(Picture& sheet, int left, int top, int width, int base) {
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool hole = (x + y) % 4 == 0;
            // Tones run from base to base + 3, top-left to bottom-right; cell 14's base of 90
            // gives 90 to 93, clear of the banners' 150 to 173 and the background's 1 to 8.
            const int tone = base + (y >= kSpriteSide / 2 ? 1 : 0) + (x >= width / 2 ? 2 : 0);
            sheet.Set(left + x, top + y,
                      hole ? static_cast<std::uint8_t>(kTransparentIndex)
                           : static_cast<std::uint8_t>(tone));
        }
    }
}

Picture MakeSheet() {
    // Starting from the transparent index leaves every unpainted pixel of the sheet transparent.
    Picture sheet(kSheetWidth, kSheetHeight, kTransparentIndex);
    sheet.palette = LevelColours();
    for (int cell = 0; cell < kCellCount; ++cell) {
        PaintSprite(sheet, cell * kSpriteSide, 0, kSpriteSide, 20 + 5 * cell);
    }
    for (int banner = 0; banner < 3; ++banner) {
        PaintSprite(sheet, banner * kBannerSheetWidth, kBannerSheetY, kBannerSheetWidth,
                    150 + 10 * banner);
    }
    return sheet;
}

Picture MakeScreenPicture(int number) {
    // The fill 200 + number and a palette that depends on number tell the seven pictures apart by
    // colour and by index.
    Picture picture(800, 600, static_cast<std::uint8_t>(200 + number));
    for (int i = 0; i < 256; ++i) {
        picture.palette[i] = {static_cast<BYTE>((i * 5 + number * 31) & 255),
                              static_cast<BYTE>((i * 11) & 255), static_cast<BYTE>(number * 20), 0};
    }
    // A mark of its own in a corner, so that no two pictures are alike in
    // their indices either.
    for (int y = 0; y < 10; ++y) {
        // The mark is 10 * (number + 1) pixels wide: 10 for "logo.bmp", 70 for "about.bmp".
        for (int x = 0; x < 10 * (number + 1); ++x) {
            picture.Set(x, y, 240);
        }
    }
    return picture;
}

// One pair per frame: every directional animation of a set shows the same
// sprite, so that a picture does not hang on the way an actor faces.
void WriteSpriteCells(std::ostringstream& out, int count, int cell, bool stepping = false) {
    // Each set is its frame count, then one line per direction of x y pairs; with stepping, frame
    // 2 of the caught set starts at (11 + 2) * 24 = 312.
    out << count << '\n';
    for (int direction = 0; direction < 4; ++direction) {
        for (int frame = 0; frame < count; ++frame) {
            out << (cell + (stepping ? frame : 0)) * kSpriteSide << " 0 ";
        }
        out << '\n';
    }
}

std::string SpritesDat() {
    std::ostringstream out;
    WriteSpriteCells(out, 4, CellPlayer);
    for (int chaser = 0; chaser < 4; ++chaser) {
        WriteSpriteCells(out, 2, CellChaser1 + chaser);
    }
    WriteSpriteCells(out, 2, CellFrightened);
    WriteSpriteCells(out, 1, CellEaten);
    WriteSpriteCells(out, 4, CellCaught0, true);
    // Sets 8 and 9 are written by hand with the object cell twice on one line, not through
    // WriteSpriteCells.
    for (int set = 8; set <= 9; ++set) {
        out << "2 " << CellObject * kSpriteSide << " 0 " << CellObject * kSpriteSide << " 0\n";
    }
    // The pill, dot and life icon get a single pair each, and each banner gets its own sheet
    // position.
    out << CellPowerPill * kSpriteSide << " 0\n";
    out << CellDot * kSpriteSide << " 0\n";
    out << CellLifeIcon * kSpriteSide << " 0\n";
    for (int banner = 0; banner < 3; ++banner) {
        out << banner * kBannerSheetWidth << ' ' << kBannerSheetY << '\n';
    }
    return out.str();
}

std::string MazeDat() {
    std::ostringstream out;
    const int count = kGridColumns * kGridRows;
    out << count << '\n';
    for (int node = 0; node < count; ++node) {
        // Node 14 is column 2, row 2, at (300, 300); node 15 is at (400, 300).
        const int column = node % kGridColumns;
        // Home is the last node; every way there runs right along a row,
        // then down the last column.
        const int home = node == count - 1 ? -100 : (column < kGridColumns - 1 ? 3 : 1);
        out << NodeX(node) << ' ' << NodeY(node) << ' ' << home << '\n';
    }
    for (int node = 0; node < count; ++node) {
        const int column = node % kGridColumns;
        const int row = node / kGridColumns;
        // A missing neighbour is -1, so node 0 writes "-1 6 -1 1" and node 23 writes "17 -1 22
        // -1".
        out << (row > 0 ? node - kGridColumns : -1) << ' '
            << (row < kGridRows - 1 ? node + kGridColumns : -1) << ' '
            << (column > 0 ? node - 1 : -1) << ' '
            << (column < kGridColumns - 1 ? node + 1 : -1) << '\n';
    }
    return out.str();
}

std::string ObjectsDat(const LevelFixture& level) {
    std::ostringstream out;
    const ActorRecord& p = level.player;
    // The player takes type 0 and the chasers type 1, each with its position and node from the
    // fixture.
    out << "0 " << p.x << ' ' << p.y << " 0 0 100 " << p.node << '\n';
    for (const ActorRecord& c : level.chasers) {
        out << "1 " << c.x << ' ' << c.y << " 0 0 100 " << c.node << '\n';
    }
    // Five further records follow at x 780, y 120 to 200, each with node -1, making ten actor
    // lines in all.
    for (int i = 5; i < 10; ++i) {
        out << "0 780 " << 20 + 20 * i << " 0 0 0 -1\n";
    }
    for (const Place& pill : level.pills) {
        out << pill.x << ' ' << pill.y << '\n';
    }
    for (const Place& icon : level.lifeIcons) {
        out << icon.x << ' ' << icon.y << '\n';
    }
    out << level.banner.x << ' ' << level.banner.y << '\n';
    return out.str();
}

// Every dot a horizontal run of its own.
std::string DotsDat(const LevelFixture& level) {
    std::ostringstream out;
    out << level.dots.size() << '\n';
    for (const Place& dot : level.dots) {
        // A dot at (316, 300) becomes "1 300 316 316": a run of length one on row 300 from x 316
        // to 316.
        out << "1 " << dot.y << ' ' << dot.x << ' ' << dot.x << '\n';
    }
    // The closing 0 follows the dot runs.
    out << "0\n";
    return out.str();
}

void WritePicture(const testing_support::TempFolder& folder, const std::string& name,
                  const Picture& picture) {
    headless::WriteIndexedBmp((folder.Path() / name).string(), picture.width, picture.height,
                              picture.pixels, picture.palette.data());
}

}  // namespace

int NodeX(int node) {
    return 100 + 100 * (node % kGridColumns);
}

int NodeY(int node) {
    return 100 + 100 * (node / kGridColumns);
}

void LevelFixture::Write(const testing_support::TempFolder& folder) const {
    WritePicture(folder, "lvl1.bmp", FixtureBackground());
    WritePicture(folder, "sprites.bmp", FixtureSheet());
    folder.WriteText("sprites.dat", SpritesDat());
    folder.WriteText("maze.dat", MazeDat());
    folder.WriteText("objects.dat", ObjectsDat(*this));
    folder.WriteText("dots.dat", DotsDat(*this));
    for (const char* name : kScreenPictures) {
        // Comparing a const char* against the std::string entries goes through std::string's
        // operator==, so names are matched by their text.
        if (std::find(missingPictures.begin(), missingPictures.end(), name) ==
            missingPictures.end()) {
            WritePicture(folder, name, FixtureScreenPicture(name));
        }
    }
}

const Picture& FixtureBackground() {
    // Built on first use and kept for the whole test run, so that written files and expected
    // pictures share one copy.
    static const Picture background = MakeBackground();
    return background;
}

const Picture& FixtureSheet() {
    static const Picture sheet = MakeSheet();
    return sheet;
}

const Picture& FixtureScreenPicture(const std::string& file) {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> all;
        for (int i = 0; i < 7; ++i) {
            all.push_back(MakeScreenPicture(i));
        }
        return all;
    }();
    for (int i = 0; i < 7; ++i) {
        if (file == kScreenPictures[i]) {
            return pictures[static_cast<std::size_t>(i)];
        }
    }
    // An unknown name falls back to the logo picture.
    return pictures[0];
}

void DrawCell(Picture& picture, int cell, int x, int y) {
    // Cell 0 drawn at (300, 300) copies sheet (0, 0) to a top-left of (288, 276).
    picture.Blit(FixtureSheet(), cell * kSpriteSide, 0, kSpriteSide, kSpriteSide,
                 x - kSpriteSide / 2, y - kSpriteSide, kTransparentIndex);
}

void DrawBanner(Picture& picture, int banner, int x, int y) {
    picture.Blit(FixtureSheet(), banner * kBannerSheetWidth, kBannerSheetY, kBannerSheetWidth,
                 kSpriteSide, x - kBannerSheetWidth / 2, y - kSpriteSide, kTransparentIndex);
}

}  // namespace shell_testing

namespace shell_testing {

namespace {

bool ShowsBlock(const Picture& frame, int sx, int sy, int width, int left, int top) {
    const Picture& sheet = FixtureSheet();
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = sheet.At(sx + x, sy + y);
            // Only the sheet's visible pixels are compared, so the background may show through the
            // holes in any way.
            if (index != kTransparentIndex && frame.At(left + x, top + y) != index) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ShowsCell(const Picture& frame, int cell, int x, int y) {
    return ShowsBlock(frame, cell * kSpriteSide, 0, kSpriteSide, x - kSpriteSide / 2,
                      y - kSpriteSide);
}

bool ShowsBanner(const Picture& frame, int banner, int x, int y) {
    return ShowsBlock(frame, banner * kBannerSheetWidth, kBannerSheetY, kBannerSheetWidth,
                      x - kBannerSheetWidth / 2, y - kSpriteSide);
}

}  // namespace shell_testing
