// The display object owns every surface it made: once it has gone, they
// cannot be used, and a program that gives them back afterwards does so
// too late, which the list of releases shows.

#include <gtest/gtest.h>

#include "platform/direct_draw.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"

namespace {

using Object = platform::ReleaseRecord::Object;

struct Expected {
    Object object;
    int number;
    bool late;
};

void ExpectReleases(const std::vector<Expected>& expected) {
    const std::vector<platform::ReleaseRecord>& released = platform::Releases();
    ASSERT_EQ(released.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(released[i].object, expected[i].object);
        EXPECT_EQ(released[i].number, expected[i].number);
        EXPECT_EQ(released[i].afterItsDisplay, expected[i].late);
    }
}

TEST(Release, InTheShutDownsOrderEverythingIsGivenBackInTime) {
    platform_test::Display display = platform_test::TakeDisplay(false);
    IDirectDrawSurface* background = platform_test::MakeSurface(display.directDraw, 800, 600, false);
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
    display.directDraw->Release();

    DDSURFACEDESC desc = platform_test::Description();
    EXPECT_LT(sprite->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), 0);
    EXPECT_LT(display.back->BltFast(0, 0, sprite, nullptr, DDBLTFAST_WAIT), 0);
    EXPECT_LT(display.primary->Flip(nullptr, DDFLIP_WAIT), 0);
    EXPECT_NE(display.primary->IsLost(), DD_OK);
    EXPECT_LT(display.primary->Restore(), 0);
    HDC dc = nullptr;
    EXPECT_LT(display.back->GetDC(&dc), 0);
    EXPECT_EQ(headless::FlipCount(), 0);

    display.back->Release();
    display.primary->Release();
    sprite->Release();
    ExpectReleases({{Object::DirectDraw, 0, false},
                    {Object::BackBuffer, 1, true},
                    {Object::PrimarySurface, 1, true},
                    {Object::OffScreenSurface, 2, true}});
    EXPECT_EQ(platform::LiveSurfaceCount(), 0) << "late, but given back all the same";
}

}  // namespace
