/*
 * Tests Flip on the headless display's primary surface. A flip presents the back buffer as a
 * frame, read through headless::LastFrame in the primary's palette; it swaps the front and back
 * pictures, is refused without a flip chain or while the back buffer is busy, and is paced on a
 * virtual clock. The BMP test writes a test card with WriteIndexedBmp, checks it with an
 * independent reader, draws it into the back buffer, sets the palette, flips and compares through
 * FrameShows. The timing tests measure headless::Now around Sleep and Flip, both of which advance
 * that clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/direct_draw.h"
#include "platform/headless/bmp_writer.h"
#include "platform/headless/headless_control.h"
#include "platform_fixture.h"
#include "temp_folder.h"

namespace {

using platform_test::Display;
using platform_test::Fill;
using platform_test::FrameShows;
using platform_test::MakeSurface;
using platform_test::Picture;
using platform_test::TakeDisplay;

// Little-endian 32-bit read; each byte goes through unsigned char first so values above 127 do not
// sign-extend. For example, bytes 20 03 00 00 give 800.
std::uint32_t Little32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Reads an 8-bit BMP the plain way: size from the info header, colours
// after it, rows bottom first from offset 1078, each padded to 4 bytes.
Picture ReadBmpByHand(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture picture;
    // Offsets 18 and 22 are the width and height in the 40-byte info header that follows the
    // 14-byte file header; a positive height means rows are stored bottom first.
    picture.width = static_cast<int>(Little32(bytes, 18));
    picture.height = static_cast<int>(Little32(bytes, 22));
    for (int i = 0; i < 256; ++i) {
        // The colour table starts at 14 + 40 = 54 with four bytes per entry in blue, green, red,
        // reserved order; 256 entries end at 1078, where the pixels begin.
        const std::size_t at = 54 + static_cast<std::size_t>(i) * 4;
        picture.palette[i] = {static_cast<BYTE>(bytes[at + 2]), static_cast<BYTE>(bytes[at + 1]),
                              static_cast<BYTE>(bytes[at]), 0};
    }
    // Rounds up to a multiple of 4: 25 becomes 28, and 800 stays 800.
    const int stride = (picture.width + 3) & ~3;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int row = 0; row < picture.height; ++row) {
        // Picture row 0 is the last row stored in the file.
        const std::size_t from = 1078 + static_cast<std::size_t>(picture.height - 1 - row) * stride;
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels[static_cast<std::size_t>(row) * picture.width + x] =
                static_cast<std::uint8_t>(bytes[from + x]);
        }
    }
    return picture;
}

Picture TestCard(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x / 10 + y / 10 * 7 + x * y) % 256);
        }
    }
    for (int i = 0; i < 256; ++i) {
        // The three channels differ for each index, and i * 7 wraps in BYTE (i = 40 gives 24), so
        // a swapped channel order shows.
        picture.palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                              static_cast<BYTE>(i * 7), 0};
    }
    return picture;
}

TEST(Flip, ABmpDrawnIntoTheBackBufferIsShownInItsColours) {
    testing_support::TempFolder folder;
    const Picture card = TestCard(800, 600);
    ASSERT_TRUE(headless::WriteIndexedBmp("card.bmp", card.width, card.height, card.pixels,
                                          card.palette.data()));
    const Picture read = ReadBmpByHand("card.bmp");
    // The writer is checked against this separate reader before the display is used, so a later
    // mismatch points at the flip path.
    ASSERT_EQ(read.pixels, card.pixels);

    Display display = TakeDisplay();
    Fill(display.back, read.pixels);
    IDirectDrawPalette* palette = platform_test::MakePalette(display.directDraw, read.palette);
    ASSERT_EQ(display.primary->SetPalette(palette), DD_OK);
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    EXPECT_EQ(headless::FlipCount(), 1);
    EXPECT_TRUE(FrameShows(headless::LastFrame(), card));
}

TEST(Flip, ANarrowSurfaceBlittedIntoTheFrameKeepsItsRows) {
    Display display = TakeDisplay();
    platform_test::FillWith(display.back, 0);
    IDirectDrawSurface* narrow = MakeSurface(display.directDraw, 25, 4);
    std::vector<std::uint8_t> rows(25 * 4);
    // Each row is filled with its row number plus one: indices 0 to 24 are 1, 25 to 49 are 2, and
    // so on.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<std::uint8_t>(i / 25 + 1);
    }
    Fill(narrow, rows);
    ASSERT_EQ(display.back->BltFast(100, 200, narrow, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    const headless::Frame& frame = headless::LastFrame();
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(frame.IndexAt(100, 200 + y), y + 1);
        EXPECT_EQ(frame.IndexAt(124, 200 + y), y + 1);
        // Column 125 is just past the 25-wide surface and must keep the 0 it was filled with.
        EXPECT_EQ(frame.IndexAt(125, 200 + y), 0) << "nothing of the pitch's padding shows";
    }
    EXPECT_EQ(frame.IndexAt(99, 200), 0);
    EXPECT_EQ(frame.IndexAt(100, 204), 0);
}

TEST(Flip, ExchangesThePicturesOfFrontAndBack) {
    Display display = TakeDisplay();
    platform_test::FillWith(display.back, 1);
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    platform_test::FillWith(display.back, 2);
    // Naming the back buffer as the flip target is accepted; afterwards the back buffer holds the
    // previous front picture (1) and the primary holds the new one (2).
    ASSERT_EQ(display.primary->Flip(display.back, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(headless::LastFrame().IndexAt(400, 300), 2);
    EXPECT_EQ(platform_test::PixelsOf(display.back)[0], 1)
        << "the back buffer holds the picture shown before";
    EXPECT_EQ(platform_test::PixelsOf(display.primary)[0], 2);
}

TEST(Flip, ShowsThePrimarysPaletteAsItIsAtTheFlip) {
    Display display = TakeDisplay();
    IDirectDrawPalette* front = platform_test::MakePalette(display.directDraw, {{0, 0, 0, 0}});
    IDirectDrawPalette* back = platform_test::MakePalette(display.directDraw, {{9, 9, 9, 0}});
    display.primary->SetPalette(front);
    display.back->SetPalette(back);
    platform_test::FillWith(display.back, 0);
    const PALETTEENTRY red{200, 10, 20, 0};
    // Entry 0 is changed after SetPalette, and the frame shows the changed red rather than the
    // back buffer's grey, so colours come from the primary's palette as it is at the flip.
    front->SetEntries(0, 0, 1, &red);
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_TRUE(platform_test::SameColour(headless::LastFrame().ColourAt(0, 0), red));
}

TEST(Flip, IsRefusedWhereThereIsNoChainOrTheBufferIsBusy) {
    Display display = TakeDisplay();
    IDirectDrawSurface* plain = MakeSurface(display.directDraw, 8, 8);
    // A surface outside a flip chain and the back buffer itself cannot flip, and the primary
    // refuses a target that is not in its chain.
    EXPECT_LT(plain->Flip(nullptr, DDFLIP_WAIT), 0);
    EXPECT_LT(display.back->Flip(nullptr, DDFLIP_WAIT), 0);
    EXPECT_EQ(display.primary->Flip(plain, DDFLIP_WAIT), DDERR_INVALIDPARAMS);

    HDC dc = nullptr;
    ASSERT_EQ(display.back->GetDC(&dc), DD_OK);
    // A device context held on the back buffer makes the flip busy.
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
    display.back->ReleaseDC(dc);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Only the flip at the end counts; the refused flips before it present no frame.
    EXPECT_EQ(headless::FlipCount(), 1) << "refused flips present nothing";
}

TEST(Flip, SixtyFlipsTakeOneVirtualSecond) {
    Display display = TakeDisplay();
    const std::uint32_t start = headless::Now();
    std::vector<std::uint32_t> times;
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        times.push_back(headless::Now() - start);
    }
    // Sixty flips end at exactly 1000 ms; each tick falls at n * 1000 / 60 rounded up (17, 34, 50,
    // 67...), so steps are 16 or 17 ms.
    EXPECT_EQ(times.back(), 1000u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        const std::uint32_t step = times[i] - times[i - 1];
        EXPECT_TRUE(step == 16 || step == 17) << "frame " << i << " took " << step << " ms";
    }
    EXPECT_EQ(headless::LastFrame().number, 60);
}

TEST(Flip, WaitsForTheNextTickNotAWholeFrameAfterWork) {
    Display display = TakeDisplay();
    const std::uint32_t start = headless::Now();
    Sleep(5);
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // After 5 ms of work the flip waits only until the tick at 17, not a whole frame after the
    // work.
    EXPECT_EQ(headless::Now() - start, 17u);
    Sleep(40);  // a slow frame misses two ticks and waits for the one after
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Work ends at 17 + 40 = 57, past the ticks at 34 and 50, so the flip waits until 67; the
    // frame is stamped 57 because it is presented before the wait.
    EXPECT_EQ(headless::Now() - start, 67u);
    EXPECT_EQ(headless::LastFrame().time - start, 57u) << "presented before the wait";
}

}  // namespace
