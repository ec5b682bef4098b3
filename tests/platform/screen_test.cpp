// The primary surface is the screen: whatever the program writes into it,
// and every colour it gives the primary's palette, shows at once, without a
// flip and without counting as one. Nothing else shows before a flip.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/direct_draw.h"
#include "platform/headless/headless_control.h"
#include "platform_fixture.h"

namespace {

using platform_test::Display;
using platform_test::FillWith;
using platform_test::MakePalette;
using platform_test::MakeSurface;
using platform_test::PixelsOf;
using platform_test::SameColour;
using platform_test::TakeDisplay;

constexpr PALETTEENTRY kRed{200, 10, 20, 0};
constexpr PALETTEENTRY kGreen{10, 200, 20, 0};

// A display whose primary holds index 1 in red and whose back buffer holds
// index 2, with a palette of its own, shown once by a flip.
struct Screen {
    Display display = TakeDisplay();
    IDirectDrawPalette* front = MakePalette(display.directDraw, {{0, 0, 0, 0}, kRed, kGreen});
    IDirectDrawPalette* back = MakePalette(display.directDraw, {});
    IDirectDrawSurface* sprite = MakeSurface(display.directDraw, 4, 4);

    Screen() {
        display.primary->SetPalette(front);
        display.back->SetPalette(back);
        FillWith(display.back, 1);
        EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        FillWith(display.back, 2);
        FillWith(sprite, 2);
    }
};

struct WriteCase {
    const char* name;
    std::function<void(Screen&)> write;
    bool shows;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

void DrawText(IDirectDrawSurface* surface) {
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    RECT rect{0, 0, 100, 20};
    DrawTextA(dc, "123", -1, &rect, DT_RIGHT | DT_SINGLELINE);
    surface->ReleaseDC(dc);
}

class ScreenWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ScreenWrite, ShowsAtOnceOnlyOnThePrimary) {
    Screen screen;
    const int flips = headless::FlipCount();
    const int shows = headless::ShowCount();
    GetParam().write(screen);

    EXPECT_EQ(headless::FlipCount(), flips) << "a write is no flip";
    EXPECT_EQ(headless::ShowCount(), shows + (GetParam().shows ? 1 : 0));
    const headless::Frame shown = headless::Screen();
    EXPECT_EQ(shown.flipped, !GetParam().shows);
    EXPECT_EQ(shown.number, flips);
    // The screen is the primary as it now stands, in its palette's colours.
    EXPECT_EQ(shown.pixels, PixelsOf(screen.display.primary));
    PALETTEENTRY colour{};
    screen.front->GetEntries(0, 1, 1, &colour);
    EXPECT_TRUE(SameColour(shown.palette[1], colour));
}

INSTANTIATE_TEST_SUITE_P(
    Platform, ScreenWrite,
    ::testing::Values(
        WriteCase{"unlock_of_the_primary",
                  [](Screen& s) {
                      platform_test::Fill(s.display.primary, std::vector<std::uint8_t>(800 * 600, 2));
                  },
                  true},
        WriteCase{"blit_onto_the_primary",
                  [](Screen& s) {
                      s.display.primary->BltFast(10, 10, s.sprite, nullptr, DDBLTFAST_WAIT);
                  },
                  true},
        WriteCase{"text_on_the_primary", [](Screen& s) { DrawText(s.display.primary); }, true},
        WriteCase{"colours_of_the_primarys_palette",
                  [](Screen& s) { s.front->SetEntries(0, 1, 1, &kGreen); }, true},
        WriteCase{"unlock_of_the_back_buffer", [](Screen& s) { FillWith(s.display.back, 3); },
                  false},
        WriteCase{"blit_onto_the_back_buffer",
                  [](Screen& s) { s.display.back->BltFast(10, 10, s.sprite, nullptr, DDBLTFAST_WAIT); },
                  false},
        WriteCase{"text_on_the_back_buffer", [](Screen& s) { DrawText(s.display.back); }, false},
        WriteCase{"unlock_of_an_off_screen_surface", [](Screen& s) { FillWith(s.sprite, 5); },
                  false},
        WriteCase{"colours_of_the_back_buffers_palette",
                  [](Screen& s) { s.back->SetEntries(0, 1, 1, &kGreen); }, false},
        WriteCase{"blit_that_misses_the_primary",
                  [](Screen& s) {
                      s.display.primary->BltFast(900, 10, s.sprite, nullptr, DDBLTFAST_WAIT);
                  },
                  false}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A lost primary belongs to another program: nothing the game does to it
// reaches the screen until it is restored.
TEST(ScreenWhileLost, ShowsNothingOfTheGame) {
    Screen screen;
    headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::AtMillisecond(0));
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(screen.display.primary->IsLost(), DDERR_SURFACELOST);
    const int shows = headless::ShowCount();
    EXPECT_LT(screen.display.primary->BltFast(0, 0, screen.sprite, nullptr, DDBLTFAST_WAIT), 0);
    screen.front->SetEntries(0, 1, 1, &kGreen);
    EXPECT_EQ(headless::ShowCount(), shows);
}

// Colours set before a flip show at once on the old picture; the flip then
// shows the new picture in them, as the display the game was made for does.
TEST(ScreenColoursBeforeAFlip, ShowTheOldPictureInTheNewColoursFirst) {
    Screen screen;
    std::vector<headless::Frame> seen;
    headless::OnShow([&](const headless::Frame& frame) { seen.push_back(frame); });
    headless::OnPresent([&](const headless::Frame& frame) { seen.push_back(frame); });
    const PALETTEENTRY blue{5, 5, 250, 0};
    screen.front->SetEntries(0, 1, 1, &blue);
    screen.front->SetEntries(0, 2, 1, &blue);
    ASSERT_EQ(screen.display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].flipped);
    EXPECT_EQ(seen[0].IndexAt(0, 0), 1);
    EXPECT_TRUE(SameColour(seen[0].ColourAt(0, 0), blue));
    EXPECT_TRUE(seen[2].flipped);
    EXPECT_EQ(seen[2].number, 2);
    EXPECT_EQ(seen[2].IndexAt(0, 0), 2);
    EXPECT_TRUE(SameColour(seen[2].ColourAt(0, 0), blue));
    EXPECT_EQ(&headless::Screen(), &headless::LastFrame()) << "after a flip the screen is its frame";
}

// A watched moment sees the last picture presented at or before it.
TEST(ScreenWatch, SeesTheLastPictureBeforeTheMoment) {
    Screen screen;
    const std::uint32_t start = headless::Now();
    int seenIndex = -1;
    int calls = 0;
    headless::WatchScreen(start + 50, [&](const headless::Frame& frame) {
        seenIndex = frame.IndexAt(0, 0);
        ++calls;
    });
    Sleep(50);  // reaches the moment, does not pass it
    FillWith(screen.display.primary, 2);
    EXPECT_EQ(calls, 0);
    Sleep(1);
    FillWith(screen.display.primary, 3);
    Sleep(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenIndex, 2);
}

}  // namespace
