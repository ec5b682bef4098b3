/*
 * Tests DrawTextA drawing score text into the 8-bit back buffer through a device context from
 * GetDC, and how that context holds the surface. Each fixture test puts a palette with known
 * nearest-black and nearest-white entries on the primary, fills the back buffer with a marker
 * index, draws, and reads the pixels back. Touched turns the pixels into the box of changed
 * pixels. Cell turns one 8 x 13 glyph cell into an ink/paper string so that glyphs can be
 * compared. The DeviceContext tests check that a held context blocks other access to the surface
 * until ReleaseDC, and that a released context draws nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/direct_draw.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"

namespace {

using platform_test::Display;
using platform_test::TakeDisplay;

// Filled into the back buffer before drawing, so any pixel still holding this index was not drawn
// on; its dark red is neither the nearest black nor the nearest white.
constexpr std::uint8_t kUntouched = 99;
constexpr std::uint8_t kInk = 17;    // nearest to black in the palette below
constexpr std::uint8_t kPaper = 42;  // nearest to white

// A palette with no exact black or white, so that the nearest entries count.
std::vector<PALETTEENTRY> ScorePalette() {
    // Mid grey lies far from both black and white, so entries 17 and 42 are the only nearest
    // matches for ink and paper.
    std::vector<PALETTEENTRY> colours(256, PALETTEENTRY{128, 128, 128, 0});
    colours[kInk] = {12, 8, 20, 0};
    colours[kPaper] = {250, 240, 236, 0};
    colours[kUntouched] = {90, 0, 0, 0};
    return colours;
}

class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = TakeDisplay();
        // The back buffer has no palette of its own here, so the primary's palette decides which
        // indices the text gets; TheSurfacesOwnPaletteComesFirst covers the other case.
        display.primary->SetPalette(platform_test::MakePalette(display.directDraw, ScorePalette()));
        platform_test::FillWith(display.back, kUntouched);
    }

    // Draws the text as the game prints its score and returns the back
    // buffer's pixels.
    std::vector<std::uint8_t> Draw(const std::string& text, RECT rect) {
        HDC dc = nullptr;
        EXPECT_EQ(display.back->GetDC(&dc), DD_OK);
        // A count of -1 means the text is NUL-terminated; each draw in these tests returns 13, the
        // height of one cell, while a released context returns 0.
        EXPECT_EQ(DrawTextA(dc, text.c_str(), -1, &rect, DT_RIGHT | DT_SINGLELINE), 13);
        EXPECT_EQ(display.back->ReleaseDC(dc), DD_OK);
        return platform_test::PixelsOf(display.back);
    }

    static std::uint8_t At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        // Rows are taken as exactly 800 pixels with no padding, as PixelsOf returns them; for
        // example (3, 2) is index 1603.
        return pixels[static_cast<std::size_t>(y) * 800 + x];
    }

    // The columns and rows that were drawn on.
    static RECT Touched(const std::vector<std::uint8_t>& pixels) {
        // Starts inverted so the first touched pixel sets all four edges; right and bottom are
        // exclusive, and if nothing was drawn the box stays with left greater than right.
        RECT box{800, 600, 0, 0};
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (At(pixels, x, y) != kUntouched) {
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    // One character's 8 x 13 cell, as ink (1) and paper (0).
    static std::string Cell(const std::vector<std::uint8_t>& pixels, int left, int top) {
        std::string cell;
        for (int y = top; y < top + 13; ++y) {
            for (int x = left; x < left + 8; ++x) {
                // Any index other than ink or paper becomes '?', so a stray colour makes the cell
                // differ from every expected pattern.
                cell += At(pixels, x, y) == kInk ? '1' : At(pixels, x, y) == kPaper ? '0' : '?';
            }
        }
        return cell;
    }

    Display display;
    // The rectangle is 63 columns wide and 15 rows high, two rows more than one cell.
    const RECT scoreRect{144, 564, 207, 579};
};

TEST_F(DrawTextTest, TheScoreStandsRightAlignedAtTheTopOfItsRectangle) {
    const std::vector<std::uint8_t> pixels = Draw("-100", scoreRect);
    const RECT box = Touched(pixels);
    // Four 8-pixel cells right-aligned to 207 start at 207 - 32 = 175.
    EXPECT_EQ(box.left, 207 - 4 * 8);
    EXPECT_EQ(box.right, 207);
    EXPECT_EQ(box.top, 564);
    EXPECT_EQ(box.bottom, 564 + 13)
        << "one line at the top; the rest of the rectangle is left alone";

    std::set<std::uint8_t> used;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            used.insert(At(pixels, x, y));
        }
    }
    EXPECT_EQ(used, (std::set<std::uint8_t>{kInk, kPaper})) << "black text on an opaque white cell";

    // The minus sign is one horizontal bar, unlike any digit.
    const std::string minus = Cell(pixels, box.left, box.top);
    EXPECT_NE(minus.find('1'), std::string::npos);
    // Dividing a position in the cell string by 8 gives its row, so the first and last ink pixels
    // on the same row mean a single horizontal bar.
    EXPECT_EQ(minus.find_first_of('1') / 8, minus.find_last_of('1') / 8);
    // In "-100" the cells at +16 and +24 are both '0' and must match, while the '1' at +8 must
    // differ.
    EXPECT_EQ(Cell(pixels, box.left + 16, box.top), Cell(pixels, box.left + 24, box.top));
    EXPECT_NE(Cell(pixels, box.left + 8, box.top), Cell(pixels, box.left + 16, box.top));
}

TEST_F(DrawTextTest, EveryDigitHasAGlyphOfItsOwnAndAnUnknownCharacterIsBlank) {
    std::set<std::string> glyphs;
    // Thirteen characters give twelve distinct cells only if space and '~' draw the same blank and
    // every other glyph is unique; each draw paints its whole cell opaque, so no earlier glyph
    // shows through.
    for (char c : std::string("0123456789- ~")) {
        const std::vector<std::uint8_t> pixels = Draw(std::string(1, c), scoreRect);
        // One character right-aligned to 207 fills columns 199 to 206.
        glyphs.insert(Cell(pixels, 207 - 8, 564));
    }
    const std::string blank(8 * 13, '0');
    EXPECT_EQ(glyphs.size(), 12u) << "ten digits, the minus sign and one blank";
    EXPECT_EQ(glyphs.count(blank), 1u) << "space and an unknown character draw a blank cell";
}

TEST_F(DrawTextTest, WideTextIsClippedToTheRectangle) {
    // Eleven characters need 88 columns, more than the 63 in the rectangle, so the left edge is
    // cut at 144 and the bottom is 564 + 13 = 577.
    const std::vector<std::uint8_t> pixels = Draw("-2147483648", scoreRect);
    const RECT box = Touched(pixels);
    EXPECT_EQ(box.left, 144);
    EXPECT_EQ(box.right, 207);
    EXPECT_EQ(box.top, 564);
    EXPECT_EQ(box.bottom, 577);
    // The last characters stand where they would in a wide rectangle.
    const std::vector<std::uint8_t> wide = Draw("-2147483648", RECT{0, 564, 207, 579});
    // The right-aligned text must keep the same columns whether or not it was clipped, so clipping
    // does not shift it left.
    for (int x = 144; x < 207; ++x) {
        EXPECT_EQ(At(pixels, x, 570), At(wide, x, 570)) << "column " << x;
    }
}

TEST_F(DrawTextTest, ClippedToAShortRectangleAndToTheSurface) {
    // Expected bottoms are min(bottom, top + 13, 600): 600, 105 and 8 for the three cases, and the
    // tops are clamped to 0.
    const RECT cases[] = {
        {700, 595, 820, 640},  // past the surface's right and bottom
        {100, 100, 140, 105},  // five rows high
        {-50, -5, 10, 8},      // before the surface's left and top
    };
    for (const RECT& rect : cases) {
        // Refilled so each case's box reflects only its own draw.
        platform_test::FillWith(display.back, kUntouched);
        const RECT box = Touched(Draw("88888888", rect));
        EXPECT_GE(box.left, std::max<LONG>(rect.left, 0));
        EXPECT_LE(box.right, std::min<LONG>(rect.right, 800));
        EXPECT_EQ(box.top, std::max<LONG>(rect.top, 0));
        EXPECT_EQ(box.bottom, std::min<LONG>({rect.bottom, rect.top + 13, 600}));
    }
}

TEST_F(DrawTextTest, TheSurfacesOwnPaletteComesFirst) {
    std::vector<PALETTEENTRY> own(256, PALETTEENTRY{128, 128, 128, 0});
    own[3] = {0, 0, 0, 0};
    own[4] = {255, 255, 255, 0};
    // The back buffer's own palette has exact black at 3 and white at 4; the top-left pixel of the
    // "0" cell is paper and so must be 4, and some ink pixel must be 3.
    display.back->SetPalette(platform_test::MakePalette(display.directDraw, own));
    const std::vector<std::uint8_t> pixels = Draw("0", scoreRect);
    EXPECT_EQ(At(pixels, 199, 564), 4);
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), 3), pixels.end());
}

TEST(DeviceContext, HoldsTheSurfaceUntilReleased) {
    Display display = TakeDisplay();
    IDirectDrawSurface* other = platform_test::MakeSurface(display.directDraw, 8, 8);
    HDC dc = nullptr;
    ASSERT_EQ(display.back->GetDC(&dc), DD_OK);
    HDC second = nullptr;
    DDSURFACEDESC desc = platform_test::Description();
    // While the context is held, a second GetDC, a Lock, and a BltFast into or out of the surface
    // are all refused as busy.
    EXPECT_EQ(display.back->GetDC(&second), DDERR_SURFACEBUSY);
    EXPECT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(display.back->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(other->BltFast(0, 0, display.back, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    // A context handed to another surface's ReleaseDC is refused and stays held, which is why the
    // following release succeeds.
    EXPECT_EQ(other->ReleaseDC(dc), DDERR_INVALIDPARAMS) << "not this surface's context";
    EXPECT_EQ(display.back->ReleaseDC(dc), DD_OK);

    RECT rect{0, 0, 100, 20};
    EXPECT_EQ(DrawTextA(dc, "1", -1, &rect, DT_RIGHT | DT_SINGLELINE), 0)
        << "a context given back draws nothing";
    EXPECT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    display.back->Unlock(nullptr);
    // Releasing the same context a second time fails.
    EXPECT_EQ(display.back->ReleaseDC(dc), DDERR_INVALIDPARAMS);
}

TEST(DeviceContext, IsNotGivenWhileLocked) {
    Display display = TakeDisplay();
    DDSURFACEDESC desc = platform_test::Description();
    ASSERT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    HDC dc = nullptr;
    EXPECT_EQ(display.back->GetDC(&dc), DDERR_SURFACEBUSY);
    EXPECT_EQ(dc, nullptr);
}

TEST(DeviceContext, AnExplicitLengthDrawsThatManyCharacters) {
    Display display = TakeDisplay();
    platform_test::FillWith(display.back, kUntouched);
    HDC dc = nullptr;
    ASSERT_EQ(display.back->GetDC(&dc), DD_OK);
    RECT rect{0, 0, 100, 13};
    // A count of 2 draws only "12", left-aligned from x 0 across 16 columns, so pixel 15 of row 0
    // is drawn and pixel 16 is not.
    EXPECT_EQ(DrawTextA(dc, "12345", 2, &rect, DT_SINGLELINE), 13);
    display.back->ReleaseDC(dc);
    const std::vector<std::uint8_t> pixels = platform_test::PixelsOf(display.back);
    EXPECT_NE(pixels[15], kUntouched) << "left-aligned without DT_RIGHT";
    EXPECT_EQ(pixels[16], kUntouched);
}

}  // namespace
