/*
 * Checks that LoadLevelGraphics draws the level picture into the background surface, gives both
 * palettes the level's colours, loads the sprite sheet and fills every frame the sprite file
 * places. A table of failing steps then prepares the folder or arms a platform fault before the
 * display starts. For each step it checks that loading answers 0 with the expected reason, that
 * each step before it stays done and that none after it is done. Each test releases the world's
 * animations at its end, because the loader builds them.
 */
#include "display/level_graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "common/failure_reason.h"
#include "level_fixture.h"

namespace {

using namespace display_testing;

// True only when every animation set in the world holds something; a world with no sets at all
// also counts as built.
bool SetsBuilt() {
    for (const AnimationSet& set : g_World.GetAnimationSets()) {
        if (set.empty()) {
            return false;
        }
    }
    return true;
}

// A palette counts as black only when all 256 entries are zero in every channel and in the flags.
bool IsBlack(IDirectDrawPalette* palette) {
    return SameColours(PaletteEntries(palette), std::vector<PALETTEENTRY>(256, {0, 0, 0, 0}));
}

TEST(LoadLevelGraphicsTest, LoadsThePictureTheColoursAndEveryFrame) {
    testing_support::TempFolder folder;
    StartDisplay();
    WriteLevelFiles(folder);

    ASSERT_EQ(LoadLevelGraphics(), 1);
    EXPECT_EQ(ReadSurface(g_BackgroundSurface), LevelPicture());
    // The sheet's own colours never reach a palette.
    EXPECT_TRUE(SameColours(PaletteEntries(g_PrimaryPalette), LevelColours()));
    EXPECT_TRUE(SameColours(PaletteEntries(g_BackPalette), LevelColours()));
    EXPECT_EQ(g_SpriteSheet.GetWidth(), kSheetWidth);
    ExpectFramesFilled(MakeSpriteFile().places);
    g_World.ReleaseAnimations();
}

// What has been done when a step fails: each step that succeeded stays done.
struct FailingStep {
    const char* name;
    std::function<void(const testing_support::TempFolder&)> prepare;
    // The flags follow load order, and in every row a run of trues is followed only by falses.
    bool levelDrawn, primaryColours, backColours, sheetLoaded, setsBuilt;
    const char* reason;  // the line start-up would write, after "glomper: "
};

// Makes gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const FailingStep& step, std::ostream* out) {
    *out << step.name;
}

const FailingStep kFailingSteps[] = {
    {"NoLevelPicture",
     [](const testing_support::TempFolder& folder) {
         // Everything but the level picture is written, so loading fails at its first step and
         // nothing is done.
         WriteSpriteSheet();
         folder.WriteText("sprites.dat", MakeSpriteFile().Text());
     },
     false, false, false, false, false, "lvl1.bmp: not found"},
    {"NoPrimaryPalette",
     [](const testing_support::TempFolder& folder) {
         WriteLevelFiles(folder);
         // The first palette made fails; by then the level picture is already drawn, so only that
         // flag is true.
         platform::ActiveFaults().failCreatePaletteNumber = 1;
     },
     true, false, false, false, false, "display: the screen's palette could not be made"},
    {"NoBackPalette",
     [](const testing_support::TempFolder& folder) {
         WriteLevelFiles(folder);
         platform::ActiveFaults().failCreatePaletteNumber = 2;
     },
     true, true, false, false, false, "display: the back buffer's palette could not be made"},
    {"NoSpriteSheet",
     [](const testing_support::TempFolder& folder) {
         WriteLevelPicture();
         folder.WriteText("sprites.dat", MakeSpriteFile().Text());
     },
     true, true, true, false, false, "sprites.bmp: not found"},
    {"NoSpriteFrames",
     [](const testing_support::TempFolder&) {
         // Without sprites.dat the sheet is loaded and the sets are built before the frame file is
         // looked for, so every flag is true.
         WriteLevelPicture();
         WriteSpriteSheet();
     },
     true, true, true, true, true, "sprites.dat: not found"},
};

class LoadLevelGraphicsFailureTest : public testing::TestWithParam<FailingStep> {};

TEST_P(LoadLevelGraphicsFailureTest, StopsAtTheFailingStep) {
    const FailingStep& step = GetParam();
    testing_support::TempFolder folder;
    HWND window = OpenWindow();
    step.prepare(folder);
    ASSERT_EQ(InitDirectDraw(window), 1);
    // Filling the background with 0xAB bytes makes sure a picture that was never drawn cannot
    // match the level by chance.
    FillSurfaceMemory(g_BackgroundSurface, 0xAB);

    EXPECT_EQ(LoadLevelGraphics(), 0);
    EXPECT_EQ(FailureReason(), step.reason);
    EXPECT_EQ(ReadSurface(g_BackgroundSurface) == LevelPicture(), step.levelDrawn);
    // A palette that is still null cannot be read, so its checks are skipped.
    if (g_PrimaryPalette != nullptr) {
        EXPECT_EQ(SameColours(PaletteEntries(g_PrimaryPalette), LevelColours()),
                  step.primaryColours);
        // A palette that did not get the level's colours must be all black, not partly set.
        EXPECT_EQ(IsBlack(g_PrimaryPalette), !step.primaryColours);
    }
    if (g_BackPalette != nullptr) {
        EXPECT_EQ(SameColours(PaletteEntries(g_BackPalette), LevelColours()), step.backColours);
        EXPECT_EQ(IsBlack(g_BackPalette), !step.backColours);
    }
    EXPECT_EQ(g_SpriteSheet.GetWidth() == kSheetWidth, step.sheetLoaded);
    EXPECT_EQ(SetsBuilt(), step.setsBuilt);
    g_World.ReleaseAnimations();
}

// Each instance is named after its row, for example NoBackPalette, so a failure names the step.
INSTANTIATE_TEST_SUITE_P(Steps, LoadLevelGraphicsFailureTest, testing::ValuesIn(kFailingSteps),
                         [](const testing::TestParamInfo<FailingStep>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
