/*
 * Checks ShowBitmapScreen and FlipScreen on the headless display. A picture is flipped onto the
 * screen whole in its own colours, and one that cannot be loaded leaves screen and palette as they
 * were. A flip blocked by a locked back buffer shows nothing but still answers 1. When the
 * surfaces are lost before a flip, the recovery draws the level. The fixture starts the display
 * and writes a full-screen title picture before each test.
 */
#include "display/presentation.h"

#include <gtest/gtest.h>

#include "display/level_graphics.h"
#include "level_fixture.h"

namespace {

using namespace display_testing;

class PresentationTest : public testing::Test {
protected:
    void SetUp() override {
        StartDisplay();
        WritePicture("title.bmp", kDisplayWidth, kDisplayHeight, title, titleColours);
    }

    testing_support::TempFolder folder;
    // The picture and its colours use the same seed, so they belong together.
    const Pixels title = Pattern(kDisplayWidth, kDisplayHeight, 21);
    const std::vector<PALETTEENTRY> titleColours = Colours(21);
};

TEST_F(PresentationTest, APictureIsShownWholeInItsOwnColours) {
    ShowBitmapScreen("title.bmp");
    EXPECT_EQ(headless::FlipCount(), 1);
    ExpectFrameShows(headless::LastFrame(), title, titleColours);
}

TEST_F(PresentationTest, APictureThatCannotBeLoadedLeavesTheScreenAsItWas) {
    ShowBitmapScreen("title.bmp");
    BmpFile fourBits(kDisplayWidth, kDisplayHeight, Pattern(kDisplayWidth, kDisplayHeight, 5));
    // A four-bit depth makes the file unloadable, while its width and height still match the
    // display.
    fourBits.infoHeader.biBitCount = 4;
    folder.WriteBytes("menu.bmp", fourBits.Bytes());

    for (const char* file : {"menu.bmp", "no such picture.bmp"}) {
        SCOPED_TRACE(file);
        ShowBitmapScreen(file);
        // The count stays at the title's one flip, so neither failed load flipped.
        EXPECT_EQ(headless::FlipCount(), 1);
        EXPECT_TRUE(SameColours(PaletteEntries(g_PrimaryPalette), titleColours));
        EXPECT_EQ(ReadSurface(g_PrimarySurface), title);
    }
}

TEST_F(PresentationTest, AFlipThatFailsWithoutALossShowsNothingNew) {
    // Keeping the back buffer locked makes the flip fail without any surface being lost.
    const Locked busy = LockSurface(g_BackBuffer);
    ASSERT_NE(busy.bits, nullptr);
    EXPECT_EQ(FlipScreen(), 1);
    EXPECT_EQ(headless::FlipCount(), 0);
    // Unlocks here so the lock does not outlast the test.
    g_BackBuffer->Unlock(nullptr);
}

class FlipLossTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        WriteLevelFiles(folder);
        ASSERT_EQ(LoadLevelGraphics(), 1);
        g_ScreenState = ScreenTitle;
        ShowBitmapScreen("title.bmp");
        // The title's ShowBitmapScreen used the first flip, so the loss is met by the test's own
        // FlipScreen.
        headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::BeforeFlip(2));
    }
    // LoadLevelGraphics in SetUp built the animations, so they are released after each test.
    void TearDown() override { g_World.ReleaseAnimations(); }
};

TEST_F(FlipLossTest, LeavesTheLevelPictureOnAPictureScreen) {
    EXPECT_EQ(FlipScreen(), 1);
    EXPECT_EQ(headless::FlipCount(), 1) << "the lost flip shows no frame";
    EXPECT_EQ(g_PrimarySurface->IsLost(), DD_OK);

    // The recovery drew the level into the primary, which is the screen:
    // the level in the level's colours shows, and the picture does not come
    // back by itself.
    ExpectFrameShows(headless::Screen(), LevelPicture(), LevelColours());
    EXPECT_FALSE(headless::Screen().flipped);
    ExpectFramesFilled(MakeSpriteFile().places);
}

TEST_F(FlipLossTest, AnswersZeroWhenTheSurfacesStayLost) {
    // Restoring keeps failing, so the flip's recovery cannot finish.
    platform::ActiveFaults().failRestoreOfSurfaceNumber = 2;  // the background
    EXPECT_EQ(FlipScreen(), 0);
    EXPECT_EQ(g_BackgroundSurface->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
