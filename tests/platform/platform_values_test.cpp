/*
 * Pins values and layouts the game depends on: DirectDraw result codes, virtual-key codes and BMP
 * header layout, and that descriptions of the wrong dwSize and null pointers are refused with
 * DDERR_INVALIDPARAMS. Failures are HRESULTs, so the game's sign checks (result < 0) must see
 * every listed failure as negative.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/direct_draw.h"
#include "platform/windows_api.h"
#include "platform_fixture.h"

namespace {

using platform_test::Description;

TEST(PlatformValues, ResultCodesAreTheOnesTheGameComparesWith) {
    EXPECT_EQ(DD_OK, 0);
    // The exact bit pattern is pinned because the game compares against this code, and as a signed
    // HRESULT it must also be below zero.
    EXPECT_EQ(static_cast<std::uint32_t>(DDERR_SURFACELOST), 0x887601C2u);
    EXPECT_LT(DDERR_SURFACELOST, 0);
    // Every listed error must be negative; a failure prints in hex to match how such codes are
    // written.
    for (HRESULT failure :
         {DDERR_GENERIC, DDERR_INVALIDPARAMS, DDERR_OUTOFMEMORY, DDERR_UNSUPPORTEDMODE,
          DDERR_NOEXCLUSIVEMODE, DDERR_NOTLOCKED, DDERR_SURFACEBUSY, DDERR_CANTCREATEDC,
          DDERR_NOTFOUND, DDERR_WRONGMODE}) {
        EXPECT_LT(failure, 0) << std::hex << failure;
    }
}

TEST(PlatformValues, VirtualKeyCodes) {
    struct Case {
        int code;
        int expected;
    };
    const Case cases[] = {
        {VK_BACK, 0x08},    {VK_TAB, 0x09},  {VK_RETURN, 0x0D}, {VK_SHIFT, 0x10},
        {VK_CONTROL, 0x11}, {VK_MENU, 0x12}, {VK_ESCAPE, 0x1B}, {VK_SPACE, 0x20},
        {VK_LEFT, 0x25},    {VK_UP, 0x26},   {VK_RIGHT, 0x27},  {VK_DOWN, 0x28},
        {VK_F1, 0x70},      {VK_F12, 0x7B},
    };
    // Each constant must equal the literal beside it, since key messages carry these codes in
    // wParam.
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, c.expected);
    }
}

TEST(PlatformValues, FileHeadersAreLaidOutAsInTheFile) {
    // 14 bytes means the file header is packed: bfType (2), bfSize (4) and two reserved words (2 +
    // 2) put bfOffBits at 10, with no alignment padding.
    EXPECT_EQ(sizeof(BITMAPFILEHEADER), 14u);
    EXPECT_EQ(sizeof(BITMAPINFOHEADER), 40u);
    EXPECT_EQ(sizeof(RGBQUAD), 4u);
    EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfOffBits), 10u);
    EXPECT_EQ(offsetof(BITMAPINFOHEADER, biWidth), 4u);
    EXPECT_EQ(offsetof(BITMAPINFOHEADER, biHeight), 8u);
    EXPECT_EQ(offsetof(BITMAPINFOHEADER, biBitCount), 14u);
}

TEST(PlatformValues, DescriptionsOfAnyOtherSizeAreRefused) {
    platform_test::Display display = platform_test::TakeDisplay();
    IDirectDrawSurface* surface = platform_test::MakeSurface(display.directDraw, 8, 8);
    // Each size differs from the one Description sets, so every description here must be refused.
    for (DWORD size : {0u, 107u, 109u, 124u}) {
        DDSURFACEDESC desc = Description();
        desc.dwSize = size;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 8;
        desc.dwHeight = 8;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        // The out pointer starts non-null (the address of desc) so that the check below proves the
        // refusal clears it.
        IDirectDrawSurface* made = reinterpret_cast<IDirectDrawSurface*>(&desc);
        EXPECT_EQ(display.directDraw->CreateSurface(&desc, &made, nullptr), DDERR_INVALIDPARAMS)
            << size;
        EXPECT_EQ(made, nullptr) << "the out pointer is cleared on failure";
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS) << size;
    }
    // No refused Lock took the surface, so Unlock finds it not locked.
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED) << "no refused lock holds the surface";
}

TEST(PlatformValues, NullPointersAreRefused) {
    platform_test::Display display = platform_test::TakeDisplay();
    IDirectDrawSurface* surface = platform_test::MakeSurface(display.directDraw, 8, 8);
    IDirectDrawSurface* out = nullptr;
    IDirectDrawPalette* palette = nullptr;
    PALETTEENTRY colours[256]{};
    HDC dc = nullptr;
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    // Each call is given null where it needs a pointer and must answer DDERR_INVALIDPARAMS.
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display.directDraw->CreateSurface(nullptr, &out, nullptr), DDERR_INVALIDPARAMS);
    DDSURFACEDESC desc = Description();
    EXPECT_EQ(display.directDraw->CreateSurface(&desc, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display.directDraw->CreatePalette(DDPCAPS_8BIT, nullptr, &palette, nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(display.directDraw->CreatePalette(DDPCAPS_8BIT, colours, nullptr, nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->BltFast(0, 0, nullptr, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display.primary->GetAttachedSurface(nullptr, &out), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display.primary->GetAttachedSurface(&caps, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->GetDC(nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->ReleaseDC(nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->GetPalette(nullptr), DDERR_INVALIDPARAMS);
    // A valid DC is taken so that DrawTextA is tested with null text and rectangle only; it draws
    // nothing and returns 0.
    EXPECT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_EQ(DrawTextA(dc, nullptr, -1, nullptr, DT_RIGHT | DT_SINGLELINE), 0);
    surface->ReleaseDC(dc);
}

}  // namespace
