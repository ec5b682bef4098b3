#include <gtest/gtest.h>

#include <set>

#include "platform/direct_draw.h"
#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"

namespace {

using platform_test::Display;
using platform_test::MakeSurface;
using platform_test::TakeDisplay;

// Takes every waiting message, as the game's loop does.
void TakeMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
}

struct Lost {
    Display display;
    IDirectDrawSurface* background;
};

Lost LoseTheFocus() {
    Lost lost{TakeDisplay(), nullptr};
    lost.background = MakeSurface(lost.display.directDraw, 800, 600);
    platform_test::FillWith(lost.background, 5);
    platform_test::FillWith(lost.display.back, 5);
    headless::Schedule(backend::EventKind::FocusLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    return lost;
}

TEST(SurfaceLoss, FocusLostLosesEverySurfaceUntilRestored) {
    Lost lost = LoseTheFocus();
    Display& display = lost.display;
    IDirectDrawSurface* surfaces[] = {display.primary, display.back, lost.background};
    DDSURFACEDESC desc = platform_test::Description();
    HDC dc = nullptr;
    for (IDirectDrawSurface* surface : surfaces) {
        EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
        EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACELOST);
        EXPECT_EQ(surface->Restore(), DDERR_WRONGMODE) << "the program is not active";
    }
    EXPECT_EQ(display.back->BltFast(0, 0, lost.background, nullptr, DDBLTFAST_WAIT),
              DDERR_SURFACELOST);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(headless::FlipCount(), 0);

    headless::Schedule(backend::EventKind::FocusGained,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    EXPECT_EQ(display.primary->Restore(), DD_OK);
    EXPECT_EQ(display.back->IsLost(), DD_OK) << "restoring the primary restores its back buffer";
    EXPECT_EQ(lost.background->IsLost(), DDERR_SURFACELOST) << "each surface is restored alone";
    EXPECT_EQ(lost.background->Restore(), DD_OK);
    EXPECT_EQ(lost.background->Restore(), DD_OK) << "restoring an intact surface does nothing";
    EXPECT_EQ(display.back->BltFast(0, 0, lost.background, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

TEST(SurfaceLoss, TheContentsAreReplacedByAVisiblePattern) {
    Lost lost = LoseTheFocus();
    headless::Schedule(backend::EventKind::FocusGained,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    ASSERT_EQ(lost.background->Restore(), DD_OK);
    const std::vector<std::uint8_t> pixels = platform_test::PixelsOf(lost.background);
    const std::set<std::uint8_t> indices(pixels.begin(), pixels.end());
    EXPECT_EQ(indices.count(5), 0u) << "nothing of the old picture is left";
    EXPECT_GE(indices.size(), 2u) << "a pattern, not a plain fill";
}

TEST(SurfaceLoss, ALossEventLosesTheSurfacesOfAnActiveProgram) {
    Display display = TakeDisplay();
    headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::BeforeFlip(2));
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST)
        << "the loss is found at the start of the flip it comes before";
    EXPECT_EQ(display.primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(display.primary->Restore(), DD_OK) << "the program stayed active";
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(headless::FlipCount(), 2);
}

TEST(SurfaceLoss, APointerFromLockStaysUsableThroughALoss) {
    Display display = TakeDisplay();
    IDirectDrawSurface* surface = MakeSurface(display.directDraw, 16, 16);
    DDSURFACEDESC desc = platform_test::Description();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    headless::Schedule(backend::EventKind::SurfacesLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    static_cast<std::uint8_t*>(desc.lpSurface)[15 * desc.lPitch + 15] = 1;
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
