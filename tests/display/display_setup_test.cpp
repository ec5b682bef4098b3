/*
 * Tests InitDirectDraw through the headless backend. A successful start-up leaves a primary
 * surface and a back buffer, each with its own black palette, plus a separate background surface
 * of display size. Faults injected at each step must make it return 0, record a reason, and keep
 * exactly the globals made before that step. A refused palette leaves only that palette missing.
 * Each test opens the window first, then sets faults, then calls InitDirectDraw.
 */
#include "display/display_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "common/failure_reason.h"
#include "display_test_support.h"

namespace {

// True only for exactly 256 entries whose red, green and blue are all zero; the flags byte is
// ignored, and an empty list counts as not black.
bool IsBlack(const std::vector<PALETTEENTRY>& entries) {
    for (const PALETTEENTRY& entry : entries) {
        if (entry.peRed != 0 || entry.peGreen != 0 || entry.peBlue != 0) {
            return false;
        }
    }
    return entries.size() == 256;
}

TEST(InitDirectDrawTest, TakesTheDisplayWithTwoBlackPalettesAndABackground) {
    HWND window = display_testing::OpenWindow();
    ASSERT_EQ(InitDirectDraw(window), 1);
    EXPECT_TRUE(headless::Fullscreen());

    ASSERT_NE(g_PrimaryPalette, nullptr);
    ASSERT_NE(g_BackPalette, nullptr);
    EXPECT_NE(g_PrimaryPalette, g_BackPalette);
    EXPECT_TRUE(IsBlack(display_testing::PaletteEntries(g_PrimaryPalette)));
    EXPECT_TRUE(IsBlack(display_testing::PaletteEntries(g_BackPalette)));

    IDirectDrawPalette* attached = nullptr;
    // GetPalette and GetAttachedSurface hand back a counted reference, so each is released once it
    // has been compared.
    ASSERT_GE(g_PrimarySurface->GetPalette(&attached), 0);
    EXPECT_EQ(attached, g_PrimaryPalette);
    attached->Release();
    ASSERT_GE(g_BackBuffer->GetPalette(&attached), 0);
    EXPECT_EQ(attached, g_BackPalette);
    attached->Release();

    // Asks the flip chain for its back buffer, which must be the very object held in g_BackBuffer.
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* backBuffer = nullptr;
    ASSERT_GE(g_PrimarySurface->GetAttachedSurface(&caps, &backBuffer), 0);
    EXPECT_EQ(backBuffer, g_BackBuffer);
    backBuffer->Release();

    // Locked only to learn the surface's size; it is unlocked at once and its bits are never read.
    const display_testing::Locked background = display_testing::LockSurface(g_BackgroundSurface);
    g_BackgroundSurface->Unlock(nullptr);
    EXPECT_EQ(background.width, kDisplayWidth);
    EXPECT_EQ(background.height, kDisplayHeight);
    EXPECT_NE(g_BackgroundSurface, g_PrimarySurface);
    EXPECT_NE(g_BackgroundSurface, g_BackBuffer);
}

// One failing step: the fault to inject, which globals must be non-null afterwards, and the reason
// recorded.
struct FailedStep {
    const char* name;
    std::function<void(platform::Faults&)> fault;
    bool directDraw, primary, primaryPalette, backBuffer, backPalette, background;
    const char* reason;  // the line start-up would write, after "glomper: "
};

// Lets gtest print a case by its name alone in failure messages.
void PrintTo(const FailedStep& step, std::ostream* out) {
    *out << step.name;
}

// The set-up stops at the first step that fails and undoes nothing.
const FailedStep kFailedSteps[] = {
    {"NoDisplayObject", [](platform::Faults& f) { f.failDirectDrawCreate = true; },
     false, false, false, false, false, false, "display: no DirectDraw object could be made"},
    {"ModeRefused", [](platform::Faults& f) { f.refuseDisplayMode = true; },
     true, false, false, false, false, false,
     "display: no 800 x 600 mode with 8 bits per pixel"},
    {"NoPrimarySurface", [](platform::Faults& f) { f.failCreateSurfaceNumber = 1; },
     true, false, false, false, false, false, "display: the primary surface could not be made"},
    {"NoBackgroundSurface", [](platform::Faults& f) { f.failCreateSurfaceNumber = 2; },
     true, true, true, true, true, false, "display: the background surface could not be made"},
};

// One case per test, so that each starts in a fresh process with the
// display's globals untouched.
class InitDirectDrawFailureTest : public testing::TestWithParam<FailedStep> {};

TEST_P(InitDirectDrawFailureTest, EndsAtTheFirstFailingStepKeepingWhatWasMade) {
    const FailedStep& step = GetParam();
    HWND window = display_testing::OpenWindow();
    // Set after OpenWindow, which resets the headless backend, and before InitDirectDraw.
    step.fault(platform::ActiveFaults());

    EXPECT_EQ(InitDirectDraw(window), 0);
    EXPECT_EQ(FailureReason(), step.reason);
    EXPECT_EQ(g_DirectDraw != nullptr, step.directDraw);
    EXPECT_EQ(g_PrimarySurface != nullptr, step.primary);
    EXPECT_EQ(g_PrimaryPalette != nullptr, step.primaryPalette);
    EXPECT_EQ(g_BackBuffer != nullptr, step.backBuffer);
    EXPECT_EQ(g_BackPalette != nullptr, step.backPalette);
    EXPECT_EQ(g_BackgroundSurface != nullptr, step.background);
}

INSTANTIATE_TEST_SUITE_P(Steps, InitDirectDrawFailureTest, testing::ValuesIn(kFailedSteps),
                         [](const testing::TestParamInfo<FailedStep>& info) {
                             // Names each case from its step, such as
                             // Steps/InitDirectDrawFailureTest.NoPrimarySurface/… becoming
                             // ".../NoPrimarySurface".
                             return std::string(info.param.name);
                         });

class MissingPaletteTest : public testing::TestWithParam<int> {};

TEST_P(MissingPaletteTest, DoesNotEndTheSetUp) {
    const int failing = GetParam();
    HWND window = display_testing::OpenWindow();
    // Palette creations are counted from 1: going by the checks below, 1 refuses the primary's
    // palette and 2 the back buffer's.
    platform::ActiveFaults().failCreatePaletteNumber = failing;

    // Set-up still succeeds, and the background is still made after a refused palette.
    EXPECT_EQ(InitDirectDraw(window), 1);
    EXPECT_EQ(g_PrimaryPalette == nullptr, failing == 1);
    EXPECT_EQ(g_BackPalette == nullptr, failing == 2);
    EXPECT_NE(g_BackgroundSurface, nullptr);
}

INSTANTIATE_TEST_SUITE_P(FirstOrSecond, MissingPaletteTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             // Each case is named after whose palette is refused.
                             return std::string(info.param == 1 ? "the_screens" : "the_back_buffers");
                         });

}  // namespace
