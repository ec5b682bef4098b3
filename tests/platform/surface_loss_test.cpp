/*
 * Checks how the headless platform's DirectDraw surfaces behave when the program loses focus or is
 * told its surfaces are lost. It covers which calls then report DDERR_SURFACELOST, when Restore
 * succeeds, what a lost or restored surface holds, and what the screen shows meanwhile. Each test
 * takes a display from the fixture and schedules a backend event on the headless clock. That event
 * arrives either when the message queue is read with TakeMessages or when the flip it was
 * scheduled before is reached. The order is always schedule, deliver, then check.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    // PM_REMOVE takes each message off the queue, so the loop ends only once the queue is empty.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
}

// The display plus an 800 x 600 surface made on its own, so a test can check a surface outside the
// flip chain beside the primary and its back buffer.
struct Lost {
    Display display;
    IDirectDrawSurface* background;
};

// The background and the back buffer both hold index 5 before the focus goes, so a later read can
// tell old pixels from what the loss leaves. FocusLost is scheduled at the current millisecond and
// delivered before returning, so the caller gets surfaces that are already lost.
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
    // Each surface, in the chain or made alone, reports the loss through IsLost, Lock and GetDC
    // alike.
    for (IDirectDrawSurface* surface : surfaces) {
        EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
        EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACELOST);
        EXPECT_EQ(surface->Restore(), DDERR_WRONGMODE) << "the program is not active";
    }
    EXPECT_EQ(display.back->BltFast(0, 0, lost.background, nullptr, DDBLTFAST_WAIT),
              DDERR_SURFACELOST);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    // The refused Flip is not counted as a frame shown.
    EXPECT_EQ(headless::FlipCount(), 0);

    // With the focus back the program is active again, so Restore no longer answers
    // DDERR_WRONGMODE.
    headless::Schedule(backend::EventKind::FocusGained,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    EXPECT_EQ(display.primary->Restore(), DD_OK);
    EXPECT_EQ(display.back->IsLost(), DD_OK) << "restoring the primary restores its back buffer";
    EXPECT_EQ(lost.background->IsLost(), DDERR_SURFACELOST) << "each surface is restored alone";
    EXPECT_EQ(lost.background->Restore(), DD_OK);
    platform_test::FillWith(lost.background, 6);
    EXPECT_EQ(lost.background->Restore(), DD_OK);
    EXPECT_EQ(platform_test::PixelsOf(lost.background), std::vector<std::uint8_t>(800 * 600, 6))
        << "restoring an intact surface does nothing";
    // Only once the chain and the background are both restored do the blit and flip that failed
    // above succeed.
    EXPECT_EQ(display.back->BltFast(0, 0, lost.background, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

// What a lost surface holds, seen through a pointer taken before the loss,
// and what it holds once restored, before anything is drawn again: neither
// keeps anything of the old picture, the two differ, and each is made in
// good part of index 253, which the game's pictures leave unused and its
// keyed blits skip, so that neither can pass for a picture on the screen.
TEST(SurfaceLoss, TheContentsAreReplacedByPatternsNoPictureHas) {
    Display display = TakeDisplay();
    IDirectDrawSurface* background = MakeSurface(display.directDraw, 800, 600);
    platform_test::FillWith(background, 5);
    DDSURFACEDESC desc = platform_test::Description();
    // The lock is taken before the loss, so desc.lpSurface is the pointer a game would still hold
    // when the surface goes; reading through it shows what the lost surface holds.
    ASSERT_EQ(background->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    headless::Schedule(backend::EventKind::FocusLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    // Rows are copied 800 bytes at a time at lPitch steps, so only the visible width is kept and
    // any padding past it is left out.
    const auto* rows = static_cast<const std::uint8_t*>(desc.lpSurface);
    std::vector<std::uint8_t> whileLost;
    for (int y = 0; y < 600; ++y) {
        whileLost.insert(whileLost.end(), rows + y * desc.lPitch, rows + y * desc.lPitch + 800);
    }
    background->Unlock(nullptr);
    headless::Schedule(backend::EventKind::FocusGained,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    // Restore fills the surface again, with a pattern that must differ from the one seen while
    // lost.
    ASSERT_EQ(background->Restore(), DD_OK);
    const std::vector<std::uint8_t> restored = platform_test::PixelsOf(background);

    EXPECT_NE(whileLost, restored);
    struct Seen {
        const char* when;
        const std::vector<std::uint8_t>& pixels;
    };
    for (const Seen& seen : {Seen{"while lost", whileLost}, Seen{"restored", restored}}) {
        SCOPED_TRACE(seen.when);
        const std::set<std::uint8_t> indices(seen.pixels.begin(), seen.pixels.end());
        EXPECT_EQ(indices.count(5), 0u) << "nothing of the old picture is left";
        EXPECT_GE(indices.size(), 2u) << "a pattern, not a plain fill";
        // 800 * 600 / 4 is 120000, so at least a quarter of the 480000 pixels must be index 253.
        EXPECT_GE(std::count(seen.pixels.begin(), seen.pixels.end(), 253), 800 * 600 / 4);
    }
}

// The screen keeps the last picture shown through a loss and through the
// restore: a lost primary is not the game's to show, and a restored one
// holds nothing of the game's until the game draws into it.
TEST(SurfaceLoss, NeitherTheLossNorTheRestoreShowsAnything) {
    Display display = TakeDisplay();
    display.primary->SetPalette(platform_test::MakePalette(display.directDraw, {{9, 9, 9, 0}}));
    platform_test::FillWith(display.back, 5);
    // This one flip gives the screen a known picture; FlipCount below counts it.
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    const headless::Frame before = headless::Screen();
    std::vector<headless::Frame> shown;
    // Every frame shown from here on is recorded, so any frame produced by the loss or by Restore
    // would show up in shown.
    headless::OnShow([&](const headless::Frame& frame) { shown.push_back(frame); });

    headless::Schedule(backend::EventKind::SurfacesLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    TakeMessages();
    ASSERT_EQ(display.primary->IsLost(), DDERR_SURFACELOST);
    ASSERT_EQ(display.primary->Restore(), DD_OK);

    EXPECT_TRUE(shown.empty());
    // The single flip is the one made before the loss; neither the loss nor the restore adds one.
    EXPECT_EQ(headless::FlipCount(), 1);
    EXPECT_EQ(headless::Screen().pixels, before.pixels);
}

TEST(SurfaceLoss, ALossEventLosesTheSurfacesOfAnActiveProgram) {
    Display display = TakeDisplay();
    // BeforeFlip(2) ties the event to the second Flip rather than to a time, so no message reading
    // is needed: the first flip succeeds and the second finds the surfaces lost.
    headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::BeforeFlip(2));
    ASSERT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST)
        << "the loss is found at the start of the flip it comes before";
    EXPECT_EQ(display.primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(display.primary->Restore(), DD_OK) << "the program stayed active";
    EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Two flips are counted: the first one and the one after Restore, not the one refused.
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
    // Row 15 at lPitch, column 15, is the last pixel of the 16 x 16 surface; the write goes
    // through the pointer taken before the loss, and Unlock still succeeds while the surface stays
    // lost.
    static_cast<std::uint8_t*>(desc.lpSurface)[15 * desc.lPitch + 15] = 1;
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
