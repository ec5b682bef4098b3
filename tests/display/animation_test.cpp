/*
 * Checks how Animation makes, fills, draws, restores and releases its frames once
 * display_testing::StartDisplay has set up a display. Each frame is its own surface, filled here
 * through WriteSurface. A draw puts the frame's bottom-centre on the given point, skips
 * kTransparentIndex pixels and is cut at the destination's edges. A frame whose surface could not
 * be made stays null and is passed over by every later call. RestoreFrames stops at the first
 * frame that stays lost. Frame indices outside the animation, and an animation made with no
 * display, fill and draw nothing.
 */
#include "display/animation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display_test_support.h"

namespace {

using display_testing::Pixels;

// Every destination is filled with this byte first, so any pixel a draw leaves alone still reads
// kUntouched afterwards.
constexpr std::uint8_t kUntouched = 0xAB;

// A frame picture with transparent pixels scattered through it and index 0
// in its top-left corner, which must be drawn like any other.
Pixels FramePicture(int width, int height) {
    // The frame pictures here are 24 rows high, the height Animation is made with in each test.
    Pixels picture = display_testing::Pattern(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // About one pixel in five becomes transparent, shifted two columns on each row. (0, 0)
            // gives 0, not 1, so the top-left pixel keeps the pattern's own value.
            if ((x + 2 * y) % 5 == 1) {
                picture[y * width + x] = kTransparentIndex;
            }
        }
    }
    return picture;
}

// The destination as it should look after a keyed draw of the picture with
// its top-left pixel at (left, top), cut at the destination's edges.
Pixels Drawn(const Pixels& picture, int width, int height, int left, int top, int destWidth,
             int destHeight) {
    // Pixels the sprite does not cover keep kUntouched, just as FillSurfaceMemory leaves the real
    // destination.
    Pixels dest(static_cast<std::size_t>(destWidth) * destHeight, kUntouched);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = left + x;
            const int dy = top + y;
            const std::uint8_t index = picture[y * width + x];
            // A pixel is written only when it lands inside the destination and is not the key
            // index, so a partly off-screen sprite keeps only its visible part.
            if (dx >= 0 && dx < destWidth && dy >= 0 && dy < destHeight &&
                index != kTransparentIndex) {
                dest[dy * destWidth + dx] = index;
            }
        }
    }
    return dest;
}

// One draw case: a sprite `width` wide and 24 high, drawn at the point (x, y).
struct Placement {
    const char* name;
    int width, x, y;
    int left, top;  // where the sprite's top-left pixel must land
};

// Lets gtest print a failing placement as its size and point, not as raw bytes.
void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.width << " wide at (" << p.x << ", " << p.y << ")";
}

class AnimationDrawTest : public testing::TestWithParam<Placement> {};

TEST_P(AnimationDrawTest, PutsTheBottomCentreOnThePointAndSkipsKeyPixels) {
    const Placement& p = GetParam();
    // The display must exist before the Animation is made. Without one every frame stays null, as
    // the last test shows.
    display_testing::StartDisplay();
    Animation animation(1, p.width, 24);
    ASSERT_NE(animation.GetFrameSurface(0), nullptr);
    const Pixels picture = FramePicture(p.width, 24);
    display_testing::WriteSurface(animation.GetFrameSurface(0), picture);

    IDirectDrawSurface* dest = display_testing::CreateOffscreen(kDisplayWidth, kDisplayHeight);
    display_testing::FillSurfaceMemory(dest, kUntouched);
    animation.Draw(0, p.x, p.y, dest);

    EXPECT_EQ(display_testing::ReadSurface(dest),
              Drawn(picture, p.width, 24, p.left, p.top, kDisplayWidth, kDisplayHeight));
    dest->Release();
    animation.ReleaseFrames();
}

// Expected corner is (x - width / 2, y - 24). For example 100 - 24 / 2 = 88 and 200 - 24 = 176;
// for the banner 300 - 94 / 2 = 253 and 120 - 24 = 96. At (5, 10) the corner is (-7, -14), so only
// the lower right of the frame shows. At (795, 610) only its upper left is kept.
INSTANTIATE_TEST_SUITE_P(
    Placements, AnimationDrawTest,
    testing::Values(Placement{"even_width", 24, 100, 200, 88, 176},  // 12 columns each side
                    Placement{"odd_width", 25, 100, 200, 88, 176},   // 25 / 2 = 12
                    Placement{"banner", 94, 300, 120, 253, 96},
                    Placement{"cut_at_the_top_left", 24, 5, 10, -7, -14},
                    Placement{"cut_at_the_bottom_right", 24, 795, 610, 783, 586}),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(AnimationTest, AFrameThatCouldNotBeMadeIsPassedOver) {
    display_testing::StartDisplay();
    // The surface count is taken after the display's own surfaces exist, so the check below counts
    // only the animation's frames.
    const int surfacesBefore = platform::LiveSurfaceCount();
    // The set-up made two surfaces; the animation's second frame is the
    // fourth surface asked for.
    platform::ActiveFaults().failCreateSurfaceNumber = 4;
    Animation animation(3, 24, 24);
    ASSERT_EQ(animation.GetFrameCount(), 3);
    ASSERT_NE(animation.GetFrameSurface(0), nullptr);
    ASSERT_EQ(animation.GetFrameSurface(1), nullptr);
    ASSERT_NE(animation.GetFrameSurface(2), nullptr);
    // Three frames were asked for and one failed, so exactly two surfaces stay alive.
    EXPECT_EQ(platform::LiveSurfaceCount(), surfacesBefore + 2);

    Bitmap* noSheet = nullptr;
    // Loading into the null frame fails before the missing sheet matters.
    EXPECT_EQ(animation.LoadFrame(noSheet, 1, 0, 0), 0);

    const Pixels first(24 * 24, 1);
    const Pixels third(24 * 24, 3);
    display_testing::WriteSurface(animation.GetFrameSurface(0), first);
    display_testing::WriteSurface(animation.GetFrameSurface(2), third);
    IDirectDrawSurface* dest = display_testing::CreateOffscreen(100, 30);
    display_testing::FillSurfaceMemory(dest, kUntouched);
    // Each 24 x 24 frame covers x - 12 to x + 11 and rows 0 to 23. Row 10 at columns 5, 35 and 65
    // therefore falls inside the first, second and third frame in turn.
    animation.Draw(0, 12, 24, dest);
    animation.Draw(1, 42, 24, dest);
    animation.Draw(2, 72, 24, dest);
    const Pixels shown = display_testing::ReadSurface(dest);
    EXPECT_EQ(shown[10 * 100 + 5], 1);
    EXPECT_EQ(shown[10 * 100 + 35], kUntouched);
    EXPECT_EQ(shown[10 * 100 + 65], 3);
    dest->Release();

    display_testing::LoseSurfaces();
    // Restoring succeeds although frame 1 has no surface: the null frame is skipped rather than
    // counted as a failure.
    EXPECT_TRUE(animation.RestoreFrames());
    EXPECT_EQ(animation.GetFrameSurface(2)->IsLost(), DD_OK);

    animation.ReleaseFrames();
    // Releasing returns every frame surface, leaving the count where it started.
    EXPECT_EQ(platform::LiveSurfaceCount(), surfacesBefore);
}

TEST(AnimationTest, RestoreStopsAtTheFirstFrameThatStaysLost) {
    display_testing::StartDisplay();
    Animation animation(3, 24, 24);
    // Surfaces 1 and 2 are the set-up's; 4 is the animation's second frame.
    platform::ActiveFaults().failRestoreOfSurfaceNumber = 4;
    display_testing::LoseSurfaces();

    // Frame 1 stays lost, so RestoreFrames returns false. Frame 0 was restored before it. Frame 2
    // is never tried and is still lost.
    EXPECT_FALSE(animation.RestoreFrames());
    EXPECT_EQ(animation.GetFrameSurface(0)->IsLost(), DD_OK);
    EXPECT_EQ(animation.GetFrameSurface(1)->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(animation.GetFrameSurface(2)->IsLost(), DDERR_SURFACELOST);
    animation.ReleaseFrames();
}

TEST(AnimationTest, AFrameIndexOutsideTheAnimationFillsAndDrawsNothing) {
    display_testing::StartDisplay();
    Animation animation(2, 24, 24);
    IDirectDrawSurface* dest = display_testing::CreateOffscreen(48, 48);
    display_testing::FillSurfaceMemory(dest, kUntouched);
    // The cases are one below the first frame, one past the last, and far past it.
    for (int frame : {-1, 2, 1000}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(animation.GetFrameSurface(frame), nullptr);
        EXPECT_EQ(animation.LoadFrame(nullptr, frame, 0, 0), 0);
        animation.Draw(frame, 24, 24, dest);
    }
    for (std::uint8_t byte : display_testing::ReadSurfaceMemory(dest)) {
        ASSERT_EQ(byte, kUntouched);
    }
    dest->Release();
    animation.ReleaseFrames();
}

// With no display, the frame count and size are still kept, but every frame is null. Loading
// fails, drawing even into a null destination does nothing, and restoring with nothing to restore
// counts as success.
TEST(AnimationTest, WithoutADisplayEveryFrameStaysEmpty) {
    ASSERT_EQ(g_DirectDraw, nullptr);
    Animation animation(4, 24, 24);
    EXPECT_EQ(animation.GetFrameCount(), 4);
    EXPECT_EQ(animation.GetWidth(), 24);
    EXPECT_EQ(animation.GetHeight(), 24);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(animation.GetFrameSurface(frame), nullptr);
        EXPECT_EQ(animation.LoadFrame(nullptr, frame, 0, 0), 0);
        animation.Draw(frame, 100, 100, nullptr);
    }
    EXPECT_TRUE(animation.RestoreFrames());
    animation.ReleaseFrames();
}

}  // namespace
