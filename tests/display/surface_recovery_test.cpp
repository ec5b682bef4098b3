#include "display/presentation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/level_graphics.h"
#include "level_fixture.h"

namespace {

using namespace display_testing;

struct ScreenPicture {
    int screen;
    const char* file;  // null: the screen has no picture of its own to redraw
};

void PrintTo(const ScreenPicture& picture, std::ostream* out) {
    *out << "screen " << picture.screen;
}

const ScreenPicture kPictureScreens[] = {
    {ScreenLogo, "logo.bmp"}, {ScreenTitle, "title.bmp"}, {ScreenMenu, "menu.bmp"},
    {ScreenWin, "win.bmp"},   {ScreenLose, "lose.bmp"},
};

Pixels PictureOf(int screen) {
    return Pattern(kDisplayWidth, kDisplayHeight, 40 + screen);
}

std::vector<PALETTEENTRY> ColoursOf(int screen) {
    return Colours(40 + screen);
}

class SurfaceRecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        StartDisplay();
        WriteLevelFiles(folder);
        for (const ScreenPicture& picture : kPictureScreens) {
            WritePicture(picture.file, kDisplayWidth, kDisplayHeight, PictureOf(picture.screen),
                         ColoursOf(picture.screen));
        }
        ASSERT_EQ(LoadLevelGraphics(), 1);
        // A picture on the screen, its colours in the primary palette.
        ShowBitmapScreen("menu.bmp");
    }
    void TearDown() override { g_World.ReleaseAnimations(); }

    testing_support::TempFolder folder;
};

TEST_F(SurfaceRecoveryTest, BringsBackEverySurfaceWithTheLevelAndEveryFrame) {
    LoseSurfaces();
    EXPECT_EQ(RestoreSurfaces(), 1);

    for (IDirectDrawSurface* surface : {g_PrimarySurface, g_BackBuffer, g_BackgroundSurface}) {
        EXPECT_EQ(ReadSurface(surface), LevelPicture());
    }
    EXPECT_TRUE(SameColours(PaletteEntries(g_PrimaryPalette), LevelColours()));
    EXPECT_TRUE(SameColours(PaletteEntries(g_BackPalette), LevelColours()));
    ExpectFramesFilled(MakeSpriteFile().places);
}

class RedrawTest : public SurfaceRecoveryTest, public testing::WithParamInterface<ScreenPicture> {};

// What the screen shows, not what the surfaces hold: every picture shown
// from the loss on, in turn. The primary is the screen, so the level drawn
// into it shows at once in the colours the screen had, then in the level's;
// a picture screen's colours come before its flip. Nothing else shows: not
// the lost surfaces' pattern, nor what the restored ones held.
TEST_P(RedrawTest, ShowsTheScreensPictureAgainWhenItHasOne) {
    const ScreenPicture& screen = GetParam();
    g_ScreenState = screen.screen;
    std::vector<headless::Frame> seen;
    headless::OnShow([&](const headless::Frame& frame) { seen.push_back(frame); });
    headless::OnPresent([&](const headless::Frame& frame) { seen.push_back(frame); });
    LoseSurfaces();
    RestoreSurfaces();
    RedrawScreenBitmap();

    struct Shown {
        Pixels picture;
        std::vector<PALETTEENTRY> colours;
        bool flipped;
    };
    std::vector<Shown> expected{{LevelPicture(), ColoursOf(ScreenMenu), false},
                                {LevelPicture(), LevelColours(), false}};
    if (screen.file != nullptr) {
        expected.push_back({LevelPicture(), ColoursOf(screen.screen), false});
        expected.push_back({PictureOf(screen.screen), ColoursOf(screen.screen), true});
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "picture " << i << " shown");
        EXPECT_EQ(seen[i].flipped, expected[i].flipped);
        ExpectFrameShows(seen[i], expected[i].picture, expected[i].colours);
    }
}

std::string ScreenName(int screen) {
    static const char* const kNames[] = {"logo", "title",     "menu",   "play",     "win",
                                         "lose", "get_ready", "caught", "controls", "about"};
    return kNames[screen];
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RedrawTest,
    testing::Values(ScreenPicture{ScreenLogo, "logo.bmp"}, ScreenPicture{ScreenTitle, "title.bmp"},
                    ScreenPicture{ScreenMenu, "menu.bmp"}, ScreenPicture{ScreenWin, "win.bmp"},
                    ScreenPicture{ScreenLose, "lose.bmp"}, ScreenPicture{ScreenPlay, nullptr},
                    ScreenPicture{ScreenGetReady, nullptr}, ScreenPicture{ScreenCaught, nullptr},
                    ScreenPicture{ScreenControls, nullptr}, ScreenPicture{ScreenAbout, nullptr}),
    [](const testing::TestParamInfo<ScreenPicture>& info) { return ScreenName(info.param.screen); });

TEST_F(SurfaceRecoveryTest, APrimarySurfaceThatStaysLostEndsTheRecoveryAtOnce) {
    platform::ActiveFaults().failRestoreOfSurfaceNumber = 1;
    LoseSurfaces();
    EXPECT_EQ(RestoreSurfaces(), 0);
    EXPECT_EQ(g_BackgroundSurface->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(AnimationOf(AnimSetPlayer, DirUp)->GetFrameSurface(0)->IsLost(), DDERR_SURFACELOST);
}

TEST_F(SurfaceRecoveryTest, ABackgroundThatStaysLostLeavesTheFramesLost) {
    platform::ActiveFaults().failRestoreOfSurfaceNumber = 2;
    LoseSurfaces();
    EXPECT_EQ(RestoreSurfaces(), 0);
    EXPECT_EQ(ReadSurface(g_PrimarySurface), LevelPicture());
    EXPECT_EQ(ReadSurface(g_BackBuffer), LevelPicture());
    EXPECT_EQ(AnimationOf(AnimSetDot, 0)->GetFrameSurface(0)->IsLost(), DDERR_SURFACELOST);
}

TEST_F(SurfaceRecoveryTest, TheLevelIsNotDrawnIntoLaterSurfacesOnceADrawFailed) {
    // The primary palette is gone: its colour copy fails, so neither the back
    // buffer nor the background gets the level picture, and the frames are
    // restored but not filled.
    g_PrimaryPalette = nullptr;
    LoseSurfaces();
    EXPECT_EQ(RestoreSurfaces(), 0);
    EXPECT_EQ(ReadSurface(g_PrimarySurface), LevelPicture());
    EXPECT_NE(ReadSurface(g_BackBuffer), LevelPicture());
    EXPECT_NE(ReadSurface(g_BackgroundSurface), LevelPicture());
    Animation* player = AnimationOf(AnimSetPlayer, DirUp);
    EXPECT_EQ(player->GetFrameSurface(0)->IsLost(), DD_OK);
    EXPECT_NE(FramePixels(AnimSetPlayer, DirUp, 0), SheetRectangle(AnimSetPlayer, 0, 0));
}

// Frame surfaces are numbered by their creation: two for the display, then
// the player's and chasers' looks direction by direction (19 frames in each
// pass), then the single sets.
constexpr int kFirstFrameSurface = 3;
constexpr int kFramesPerDirection = 19;

struct StuckFrame {
    const char* name;
    int surfaceNumber;
    int stillLostSet, stillLostAnimation;  // not asked to restore after the failure
    int restoredSet, restoredAnimation;    // asked all the same
};

void PrintTo(const StuckFrame& step, std::ostream* out) {
    *out << step.name;
}

const StuckFrame kStuckFrames[] = {
    // In a four-way set the failure leaves that set; the next set is tried.
    {"InAChaserSet", kFirstFrameSurface + 4, AnimSetChaser1, DirDown, AnimSetChaser2, DirUp},
    // Among the single sets it ends the walk.
    {"InAPowerPillSet", kFirstFrameSurface + 4 * kFramesPerDirection + 4, AnimSetDot, 0,
     AnimSetObject9, 0},
};

class StuckFrameTest : public SurfaceRecoveryTest,
                       public testing::WithParamInterface<StuckFrame> {};

TEST_P(StuckFrameTest, LeavesEveryFrameUnfilled) {
    const StuckFrame& stuck = GetParam();
    platform::ActiveFaults().failRestoreOfSurfaceNumber = stuck.surfaceNumber;
    LoseSurfaces();

    EXPECT_EQ(RestoreSurfaces(), 0);
    EXPECT_EQ(AnimationOf(stuck.stillLostSet, stuck.stillLostAnimation)->GetFrameSurface(0)->IsLost(),
              DDERR_SURFACELOST);
    Animation* restored = AnimationOf(stuck.restoredSet, stuck.restoredAnimation);
    EXPECT_EQ(restored->GetFrameSurface(0)->IsLost(), DD_OK);
    // Restored, but not given its picture again.
    EXPECT_NE(FramePixels(AnimSetPlayer, DirUp, 0), SheetRectangle(AnimSetPlayer, 0, 0));
    EXPECT_EQ(ReadSurface(g_BackgroundSurface), LevelPicture());
}

INSTANTIATE_TEST_SUITE_P(Frames, StuckFrameTest, testing::ValuesIn(kStuckFrames),
                         [](const testing::TestParamInfo<StuckFrame>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
