// The display object owns every surface and palette it made: once it has
// gone, they cannot be used, and a program that gives them back afterwards
// does so too late, which the list of releases shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/direct_draw.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"

namespace {

using Object = platform::ReleaseRecord::Object;

// One expected entry of the release list: the kind of object, its record number compared as is,
// and whether it was released after its display object.
struct Expected {
    Object object;
    int number;
    bool late;
};

void ExpectReleases(const std::vector<Expected>& expected) {
    const std::vector<platform::ReleaseRecord>& released = platform::Releases();
    // ASSERT stops the test when the lengths differ, so the loop below never indexes past the
    // recorded list.
    ASSERT_EQ(released.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Labels each failure with the index of the entry that differs.
        SCOPED_TRACE(i);
        EXPECT_EQ(released[i].object, expected[i].object);
        EXPECT_EQ(released[i].number, expected[i].number);
        EXPECT_EQ(released[i].afterItsDisplay, expected[i].late);
    }
}

TEST(Release, InTheShutDownsOrderEverythingIsGivenBackInTime) {
    // keep is false for the display and the background, so this test releases each itself and the
    // end-of-run cleanup does not release them again.
    platform_test::Display display = platform_test::TakeDisplay(false);
    IDirectDrawSurface* background = platform_test::MakeSurface(display.directDraw, 800, 600, false);
    // Surfaces are released before the display object, so none is late; afterwards no surface or
    // display object is left alive.
    display.back->Release();
    display.primary->Release();
    background->Release();
    display.directDraw->Release();

    ExpectReleases({{Object::BackBuffer, 1, false},
                    {Object::PrimarySurface, 1, false},
                    {Object::OffScreenSurface, 2, false},
                    {Object::DirectDraw, 0, false}});
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 0);
}

TEST(Release, SurfacesOutlivingTheirDisplayAreUnusableAndGivenBackLate) {
    platform_test::Display display = platform_test::TakeDisplay(false);
    IDirectDrawSurface* sprite = platform_test::MakeSurface(display.directDraw, 24, 24, false);
    // Only the display object is released; the sprite, primary and back buffer are still held by
    // the test.
    display.directDraw->Release();

    DDSURFACEDESC desc = platform_test::Description();
    // Every use of an orphaned surface fails with a negative result, and the failed Flip shows
    // nothing, so the flip count stays 0.
    EXPECT_LT(sprite->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), 0);
    EXPECT_LT(display.back->BltFast(0, 0, sprite, nullptr, DDBLTFAST_WAIT), 0);
    EXPECT_LT(display.primary->Flip(nullptr, DDFLIP_WAIT), 0);
    EXPECT_NE(display.primary->IsLost(), DD_OK);
    EXPECT_LT(display.primary->Restore(), 0);
    HDC dc = nullptr;
    EXPECT_LT(display.back->GetDC(&dc), 0);
    EXPECT_EQ(headless::FlipCount(), 0);

    // Released after their display, each is recorded late yet still freed, so the live surface
    // count ends at 0.
    display.back->Release();
    display.primary->Release();
    sprite->Release();
    ExpectReleases({{Object::DirectDraw, 0, false},
                    {Object::BackBuffer, 1, true},
                    {Object::PrimarySurface, 1, true},
                    {Object::OffScreenSurface, 2, true}});
    EXPECT_EQ(platform::LiveSurfaceCount(), 0) << "late, but given back all the same";
}

// What a program still holds once it has released the display object: the
// flip chain, shown once, with a palette on the primary, and a keyed
// sprite; beside them a second display object that lives on, with a
// surface and a palette of its own.
struct Orphans {
    // Members are initialised in declaration order, so display must come first: the sprite and the
    // palette are made from display.directDraw.
    platform_test::Display display = platform_test::TakeDisplay(false);
    IDirectDrawSurface* sprite = platform_test::MakeSurface(display.directDraw, 24, 24);
    IDirectDrawPalette* front =
        platform_test::MakePalette(display.directDraw, {{0, 0, 0, 0}, {200, 10, 20, 0}});
    IDirectDraw* other = nullptr;
    IDirectDrawSurface* live = nullptr;
    IDirectDrawPalette* livePalette = nullptr;

    Orphans() {
        // The display was taken with keep false, so the primary and back buffer are kept here
        // while directDraw is not; ReleaseTheDisplay gives it back itself.
        platform_test::Keep(display.primary);
        platform_test::Keep(display.back);
        display.primary->SetPalette(front);
        DDCOLORKEY key{253, 253};
        sprite->SetColorKey(DDCKEY_SRCBLT, &key);
        // The back buffer is filled with index 1 and flipped once, so the primary has been shown
        // with the front palette before any release.
        platform_test::FillWith(display.back, 1);
        EXPECT_EQ(display.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        // A second display object, kept for cleanup at the end, whose surface and palette must
        // stay usable after the first is released.
        EXPECT_EQ(DirectDrawCreate(nullptr, &other, nullptr), DD_OK);
        platform_test::Keep(other);
        live = platform_test::MakeSurface(other, 24, 24);
        livePalette = platform_test::MakePalette(other, {});
    }

    // Releases only the first display object; everything else stays held by the test.
    void ReleaseTheDisplay() { display.directDraw->Release(); }
};

// One call to try on an orphaned object; name gives the test its suffix and its printed form.
struct CallCase {
    const char* name;
    std::function<HRESULT(Orphans&)> call;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class CallAfterRelease : public ::testing::TestWithParam<CallCase> {};

// Every call but the three that give something back fails, whatever it
// would have answered before, and shows nothing.
TEST_P(CallAfterRelease, Fails) {
    Orphans orphans;
    // The call must first succeed, so that its failure afterwards comes only from the release.
    ASSERT_EQ(GetParam().call(orphans), DD_OK) << "the call works while the display lives";
    orphans.ReleaseTheDisplay();
    // Counts are taken after the release, so they show whether the failing call still presented
    // anything.
    const int shows = headless::ShowCount();
    const int flips = headless::FlipCount();

    EXPECT_EQ(GetParam().call(orphans), DDERR_GENERIC);
    EXPECT_EQ(headless::ShowCount(), shows);
    EXPECT_EQ(headless::FlipCount(), flips);
}

TEST(Release, WhatAnotherDisplayObjectMadeStillWorks) {
    Orphans orphans;
    orphans.ReleaseTheDisplay();
    DDSURFACEDESC desc = platform_test::Description();
    // Objects from the second display object still lock, unlock, take a palette and give up its
    // entries.
    ASSERT_EQ(orphans.live->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(orphans.live->Unlock(nullptr), DD_OK);
    EXPECT_EQ(orphans.live->SetPalette(orphans.livePalette), DD_OK);
    PALETTEENTRY colour{};
    EXPECT_EQ(orphans.livePalette->GetEntries(0, 0, 1, &colour), DD_OK);
}

// A call that hands out an object answers null with its failure.
HRESULT AttachedSurface(Orphans& o) {
    // found starts non-null (the sprite) so a failure that left it untouched is caught; on success
    // the handed-out back buffer is released so no extra reference remains.
    IDirectDrawSurface* found = o.sprite;
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    const HRESULT result = o.display.primary->GetAttachedSurface(&caps, &found);
    if (result == DD_OK) {
        found->Release();
    } else {
        EXPECT_EQ(found, nullptr);
    }
    return result;
}

HRESULT AttachedPalette(Orphans& o) {
    // Preset to another palette for the same reason: a failure must clear it to null.
    IDirectDrawPalette* found = o.livePalette;
    const HRESULT result = o.display.primary->GetPalette(&found);
    if (result == DD_OK) {
        found->Release();
    } else {
        EXPECT_EQ(found, nullptr);
    }
    return result;
}

HRESULT DeviceContext(Orphans& o) {
    // Any non-null value will do; the address of o makes a failure that leaves it alone visible.
    HDC dc = reinterpret_cast<HDC>(&o);
    const HRESULT result = o.sprite->GetDC(&dc);
    if (result == DD_OK) {
        o.sprite->ReleaseDC(dc);
    } else {
        EXPECT_EQ(dc, nullptr);
    }
    return result;
}

HRESULT LockAndUnlock(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc = platform_test::Description();
    const HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    // Unlock only after a lock that worked, so a failed lock makes no Unlock call of its own.
    if (result == DD_OK) {
        surface->Unlock(nullptr);
    }
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Release, CallAfterRelease,
    ::testing::Values(
        CallCase{"lock", [](Orphans& o) { return LockAndUnlock(o.sprite); }},
        CallCase{"lock_of_the_primary",
                 [](Orphans& o) { return LockAndUnlock(o.display.primary); }},
        CallCase{"blit_onto_it",
                 [](Orphans& o) {
                     // The source belongs to the live second display object, so only the orphaned
                     // destination can make this fail.
                     return o.display.back->BltFast(0, 0, o.live, nullptr, DDBLTFAST_WAIT);
                 }},
        CallCase{"blit_onto_the_primary",
                 [](Orphans& o) {
                     return o.display.primary->BltFast(0, 0, o.live, nullptr, DDBLTFAST_WAIT);
                 }},
        CallCase{"blit_from_it_onto_a_live_surface",
                 [](Orphans& o) {
                     // The reverse: a live destination with the orphaned, keyed sprite as source.
                     return o.live->BltFast(0, 0, o.sprite, nullptr,
                                            DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
                 }},
        CallCase{"flip", [](Orphans& o) { return o.display.primary->Flip(nullptr, DDFLIP_WAIT); }},
        CallCase{"get_attached_surface", AttachedSurface},
        CallCase{"set_color_key",
                 [](Orphans& o) {
                     DDCOLORKEY key{253, 253};
                     return o.sprite->SetColorKey(DDCKEY_SRCBLT, &key);
                 }},
        CallCase{"set_palette", [](Orphans& o) { return o.display.back->SetPalette(o.front); }},
        CallCase{"get_palette", AttachedPalette},
        CallCase{"is_lost", [](Orphans& o) { return o.display.primary->IsLost(); }},
        CallCase{"restore", [](Orphans& o) { return o.display.primary->Restore(); }},
        CallCase{"get_dc", DeviceContext},
        CallCase{"set_entries_of_the_primarys_palette",
                 [](Orphans& o) {
                     const PALETTEENTRY green{10, 200, 20, 0};
                     // The palette was made by the released display and set on its primary.
                     return o.front->SetEntries(0, 1, 1, &green);
                 }},
        CallCase{"get_entries",
                 [](Orphans& o) {
                     PALETTEENTRY colour{};
                     return o.front->GetEntries(0, 1, 1, &colour);
                 }}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

// take acquires a lock or DC before the release; giveBack returns it afterwards.
struct GiveBackCase {
    const char* name;
    std::function<HRESULT(IDirectDrawSurface*, HDC*)> take;
    std::function<HRESULT(IDirectDrawSurface*, HDC)> giveBack;
};

void PrintTo(const GiveBackCase& c, std::ostream* out) {
    *out << c.name;
}

class GiveBackAfterRelease : public ::testing::TestWithParam<GiveBackCase> {};

// A lock or a device context of the primary taken before the release is
// given back after it: that works, but the primary is no longer the screen,
// so what was written meanwhile never shows.
TEST_P(GiveBackAfterRelease, WorksAndShowsNothing) {
    Orphans orphans;
    IDirectDrawSurface* primary = orphans.display.primary;
    // The screen is captured before anything is taken, so it can be compared once the lock or DC
    // is given back.
    const headless::Frame before = headless::Screen();
    HDC dc = nullptr;
    ASSERT_EQ(GetParam().take(primary, &dc), DD_OK);
    orphans.ReleaseTheDisplay();
    const int shows = headless::ShowCount();

    // Giving back must work, present nothing new, and leave the screen's pixels as they were.
    EXPECT_EQ(GetParam().giveBack(primary, dc), DD_OK);
    EXPECT_EQ(headless::ShowCount(), shows);
    EXPECT_EQ(headless::Screen().pixels, before.pixels);
    EXPECT_EQ(LockAndUnlock(primary), DDERR_GENERIC) << "given back, and unusable still";
}

INSTANTIATE_TEST_SUITE_P(
    Release, GiveBackAfterRelease,
    ::testing::Values(
        GiveBackCase{"unlock",
                     [](IDirectDrawSurface* s, HDC*) {
                         DDSURFACEDESC desc = platform_test::Description();
                         const HRESULT result = s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
                         if (result == DD_OK) {
                             // Index 7 in the first pixel is something that would show if the
                             // unlock presented the primary.
                             static_cast<std::uint8_t*>(desc.lpSurface)[0] = 7;
                         }
                         return result;
                     },
                     [](IDirectDrawSurface* s, HDC) { return s->Unlock(nullptr); }},
        GiveBackCase{"release_dc",
                     [](IDirectDrawSurface* s, HDC* dc) {
                         const HRESULT result = s->GetDC(dc);
                         if (result == DD_OK) {
                             RECT rect{0, 0, 100, 20};
                             // Drawn text is likewise something that would show if releasing the
                             // DC presented the primary.
                             DrawTextA(*dc, "123", -1, &rect, DT_RIGHT | DT_SINGLELINE);
                         }
                         return result;
                     },
                     [](IDirectDrawSurface* s, HDC dc) { return s->ReleaseDC(dc); }}),
    [](const ::testing::TestParamInfo<GiveBackCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
