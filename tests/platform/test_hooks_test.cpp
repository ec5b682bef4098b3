/*
 * Checks the fault switches and live-object counts that let tests make the platform fail on
 * purpose. ActiveFaults gives the shared set of switches. A test turns on a switch or sets a call
 * number, and assigning {} turns every switch off again. Numbered faults count calls, so the
 * primary made by TakeDisplay is CreateSurface call 1.
 */
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

using platform::ActiveFaults;
using platform_test::Description;
using platform_test::Display;
using platform_test::MakeSurface;
using platform_test::TakeDisplay;

TEST(Faults, TheDisplayCanBeUnavailable) {
    ActiveFaults().failDirectDrawCreate = true;
    // The out pointer starts non-null, at its own address, so the check below shows that a failed
    // DirectDrawCreate writes null into it.
    IDirectDraw* directDraw = reinterpret_cast<IDirectDraw*>(&directDraw);
    EXPECT_LT(DirectDrawCreate(nullptr, &directDraw, nullptr), 0);
    EXPECT_EQ(directDraw, nullptr);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 0);

    ActiveFaults() = {};
    ActiveFaults().refuseDisplayMode = true;
    HWND window = platform_test::MakeWindow();
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    platform_test::Keep(directDraw);
    // With the display mode refused, SetDisplayMode fails even after exclusive fullscreen use is
    // asked for, and the display stays windowed.
    directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    EXPECT_LT(directDraw->SetDisplayMode(800, 600, 8), 0);
    EXPECT_FALSE(headless::Fullscreen());
}

TEST(Faults, TheKthCreationFails) {
    Display display = TakeDisplay();  // CreateSurface call 1, the primary
    // Surface call 3 and palette call 2 are set to fail; the MakeSurface below is call 2 and
    // succeeds.
    ActiveFaults().failCreateSurfaceNumber = 3;
    ActiveFaults().failCreatePaletteNumber = 2;
    IDirectDrawSurface* second = MakeSurface(display.directDraw, 4, 4);
    EXPECT_NE(second, nullptr);

    DDSURFACEDESC desc = Description();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 4;
    IDirectDrawSurface* third = nullptr;
    EXPECT_LT(display.directDraw->CreateSurface(&desc, &third, nullptr), 0);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(MakeSurface(display.directDraw, 4, 4), nullptr) << "only the third call fails";
    EXPECT_EQ(platform::LiveSurfaceCount(), 4) << "primary, back buffer and two more";

    PALETTEENTRY colours[256]{};
    IDirectDrawPalette* palettes[3] = {};
    // Only the second of the three calls fails and leaves its pointer null; Keep is given all
    // three, the null one included.
    const HRESULT results[3] = {
        display.directDraw->CreatePalette(DDPCAPS_8BIT, colours, &palettes[0], nullptr),
        display.directDraw->CreatePalette(DDPCAPS_8BIT, colours, &palettes[1], nullptr),
        display.directDraw->CreatePalette(DDPCAPS_8BIT, colours, &palettes[2], nullptr),
    };
    for (IDirectDrawPalette* palette : palettes) {
        platform_test::Keep(palette);
    }
    EXPECT_EQ(results[0], DD_OK);
    EXPECT_LT(results[1], 0);
    EXPECT_EQ(palettes[1], nullptr);
    EXPECT_EQ(results[2], DD_OK);
    EXPECT_EQ(platform::LivePaletteCount(), 2);
}

TEST(Faults, RestoreOfOneSurfaceAlwaysFails) {
    Display display = TakeDisplay();  // call 1: the primary and its back buffer
    IDirectDrawSurface* background = MakeSurface(display.directDraw, 800, 600);  // call 2
    IDirectDrawSurface* frame = MakeSurface(display.directDraw, 24, 24);         // call 3
    // Restore-fault numbers follow the CreateSurface call count, so 2 is the background and 1 is
    // the primary together with its back buffer.
    ActiveFaults().failRestoreOfSurfaceNumber = 2;
    headless::Schedule(backend::EventKind::SurfacesLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    MSG msg;
    // PM_NOREMOVE reads the queue without taking any message off it.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(display.primary->Restore(), DD_OK);
    EXPECT_LT(background->Restore(), 0);
    EXPECT_LT(background->Restore(), 0) << "every time";
    EXPECT_EQ(frame->Restore(), DD_OK);

    ActiveFaults().failRestoreOfSurfaceNumber = 1;
    EXPECT_LT(display.primary->Restore(), 0);
    EXPECT_LT(display.back->Restore(), 0) << "the back buffer goes with its primary";
}

TEST(Faults, LockAndDeviceContextCanFail) {
    Display display = TakeDisplay();
    ActiveFaults().failLock = true;
    ActiveFaults().failGetDC = true;
    DDSURFACEDESC desc = Description();
    // The device context starts non-null so the check below shows that a failed GetDC writes null.
    HDC dc = reinterpret_cast<HDC>(&desc);
    EXPECT_LT(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), 0);
    EXPECT_EQ(display.back->GetDC(&dc), DDERR_CANTCREATEDC);
    EXPECT_EQ(dc, nullptr);
    // With the faults cleared the same Lock succeeds, and the surface is unlocked again.
    ActiveFaults() = {};
    EXPECT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    display.back->Unlock(nullptr);
}

TEST(Faults, EverySurfaceLostBeforeAGivenFlip) {
    Display display = TakeDisplay();
    // The loss comes before flip 3, so the first two flips succeed and the third reports it.
    headless::Schedule(backend::EventKind::SurfacesLost, headless::Moment::BeforeFlip(3));
    std::vector<HRESULT> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(display.primary->Flip(nullptr, DDFLIP_WAIT));
    }
    EXPECT_EQ(results, (std::vector<HRESULT>{DD_OK, DD_OK, DDERR_SURFACELOST}));
}

TEST(LiveCounts, FollowCreationAndRelease) {
    // This display starts with one DirectDraw object and two surfaces, the primary and its back
    // buffer, and the test releases them by hand at the end.
    Display display = TakeDisplay(false);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 1);
    EXPECT_EQ(platform::LiveSurfaceCount(), 2);
    IDirectDrawSurface* surface = MakeSurface(display.directDraw, 4, 4, false);
    // AddRef and Release return the new count; the surface stays live until its count reaches 0.
    EXPECT_EQ(surface->AddRef(), 2u);
    EXPECT_EQ(surface->Release(), 1u);
    EXPECT_EQ(platform::LiveSurfaceCount(), 3);
    EXPECT_EQ(surface->Release(), 0u);
    EXPECT_EQ(platform::LiveSurfaceCount(), 2);
    display.back->Release();
    display.primary->Release();
    // Releasing the DirectDraw object last brings it and every surface count to zero.
    EXPECT_EQ(display.directDraw->Release(), 0u);
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 0);
}

}  // namespace
