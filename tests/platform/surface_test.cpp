/*
 * Checks the platform's basic DirectDraw calls: locking and pitch, BltFast clipping, colour keys
 * and overlap, and which surfaces CreateSurface refuses. It also covers the flip chain and its
 * reference counts, the one display mode accepted, and palette ranges. Pixels are 8-bit palette
 * indices, written with Fill and read back row by row with PixelsOf, so expected pictures are
 * plain byte vectors of width times height. Most tests take the fixture's display with
 * TakeDisplay. Those that test DirectDrawCreate or the cooperative level make their own window and
 * hand the object to Keep.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/direct_draw.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"

namespace {

using platform_test::Description;
using platform_test::Display;
using platform_test::Fill;
using platform_test::MakeSurface;
using platform_test::PixelsOf;
using platform_test::SizeOf;
using platform_test::TakeDisplay;

TEST(SurfaceLock, PitchIsTheWidthRoundedUpToThirtyTwo) {
    Display display = TakeDisplay();
    struct Case {
        int width;
        int pitch;
    };
    // The pitch is the next multiple of 32 at or above the width: 1 and 25 round to 32, 33 to 64,
    // 94 to 96, while 32 stays 32.
    for (const Case& c :
         {Case{1, 32}, Case{24, 32}, Case{25, 32}, Case{32, 32}, Case{33, 64}, Case{94, 96}}) {
        IDirectDrawSurface* surface = MakeSurface(display.directDraw, c.width, 3, false);
        const platform_test::Size size = SizeOf(surface);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, 3);
        EXPECT_EQ(size.pitch, c.pitch) << "width " << c.width;
        surface->Release();
    }
    EXPECT_EQ(SizeOf(display.primary).width, 800);
    EXPECT_EQ(SizeOf(display.primary).height, 600);
    // The back buffer's width of 800 is already a multiple of 32 (25 * 32), so its pitch equals
    // its width.
    EXPECT_EQ(SizeOf(display.back).pitch, 800);
}

TEST(SurfaceLock, OneLockAtATime) {
    Display display = TakeDisplay();
    IDirectDrawSurface* surface = MakeSurface(display.directDraw, 4, 4);
    DDSURFACEDESC desc = Description();
    RECT part{0, 0, 2, 2};
    // Only the whole surface can be locked: a rectangle gives DDERR_INVALIDPARAMS, and that failed
    // lock leaves nothing to unlock.
    EXPECT_EQ(surface->Lock(&part, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC again = Description();
    // While the lock is held, a second Lock and a blit reading the surface both report
    // DDERR_SURFACEBUSY until Unlock.
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(display.back->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(display.back->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DD_OK);
}

TEST(SurfaceLock, PixelsWrittenThroughThePitchComeBackInPlace) {
    Display display = TakeDisplay();
    IDirectDrawSurface* surface = MakeSurface(display.directDraw, 25, 3);
    std::vector<std::uint8_t> picture(25 * 3);
    // The picture holds 1..75 row by row, so the first pixel of row 1 is 26.
    std::iota(picture.begin(), picture.end(), std::uint8_t{1});
    Fill(surface, picture);

    // A reader that takes the width for the pitch finds row 1 in the wrong place.
    DDSURFACEDESC desc = Description();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const auto* bytes = static_cast<const std::uint8_t*>(desc.lpSurface);
    // With width 25 the pitch is 32, so row 1 starts at byte 32 and byte 25 is padding at the end
    // of row 0.
    EXPECT_EQ(bytes[desc.lPitch], 26);
    EXPECT_NE(bytes[25], 26);
    surface->Unlock(nullptr);
    // PixelsOf drops the padding and gives back exactly the 75 values written.
    EXPECT_EQ(PixelsOf(surface), picture);
}

// The 4 x 3 source holds 1..12 row by row; the destination is 8 x 6 of 0.
struct BlitCase {
    const char* name;
    int x;
    int y;
    // When true, BltFast gets no source rectangle and copies the whole 4 x 3 source; source is
    // then unused.
    bool wholeSource;
    RECT source;
    RECT written;     // the part of the destination that changes
    int firstColumn;  // the source pixel that lands on written's top-left
    // The source row that lands on written's top row.
    int firstRow;
};

// Builds the 8 x 6 destination a case expects: zeros except inside written, where each pixel takes
// the source value row * 4 + column + 1 at the matching offset. For the left edge case, (0, 1)
// maps to column 1 of row 0, value 2.
std::vector<std::uint8_t> ExpectedBlit(const BlitCase& c) {
    std::vector<std::uint8_t> expected(8 * 6, 0);
    for (int y = c.written.top; y < c.written.bottom; ++y) {
        for (int x = c.written.left; x < c.written.right; ++x) {
            const int column = c.firstColumn + (x - c.written.left);
            const int row = c.firstRow + (y - c.written.top);
            expected[static_cast<std::size_t>(y) * 8 + x] =
                static_cast<std::uint8_t>(row * 4 + column + 1);
        }
    }
    return expected;
}

TEST(SurfaceBltFast, ClipsToTheDestinationAndTheSource) {
    Display display = TakeDisplay();
    IDirectDrawSurface* source = MakeSurface(display.directDraw, 4, 3);
    std::vector<std::uint8_t> numbers(12);
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    Fill(source, numbers);
    IDirectDrawSurface* dest = MakeSurface(display.directDraw, 8, 6);

    const RECT none{};
    // Top-left corner: placed at (-3, -2), only source pixel (3, 2), value 12, lands on (0, 0).
    // Source rectangle past the source: {-1, 2, 6, 9} is cut to columns 0..3 of row 2, and the one
    // column cut off its left moves the destination to x = 1.
    const BlitCase cases[] = {
        {"inside", 2, 1, true, none, {2, 1, 6, 4}, 0, 0},
        {"left edge", -1, 1, true, none, {0, 1, 3, 4}, 1, 0},
        {"top edge", 2, -2, true, none, {2, 0, 6, 1}, 0, 2},
        {"right edge", 6, 1, true, none, {6, 1, 8, 4}, 0, 0},
        {"bottom edge", 2, 4, true, none, {2, 4, 6, 6}, 0, 0},
        {"top-left corner", -3, -2, true, none, {0, 0, 1, 1}, 3, 2},
        {"bottom-right corner", 7, 5, true, none, {7, 5, 8, 6}, 0, 0},
        {"wholly outside", 8, 0, true, none, {0, 0, 0, 0}, 0, 0},
        {"far negative", -2000000000, 0, true, none, {0, 0, 0, 0}, 0, 0},
        {"source rectangle", 0, 0, false, {1, 1, 3, 3}, {0, 0, 2, 2}, 1, 1},
        {"source rectangle past the source", 0, 0, false, {-1, 2, 6, 9}, {1, 0, 5, 1}, 0, 2},
        {"empty source rectangle", 0, 0, false, {2, 2, 2, 3}, {0, 0, 0, 0}, 0, 0},
    };
    for (const BlitCase& c : cases) {
        platform_test::FillWith(dest, 0);
        RECT sourceRect = c.source;
        // BltFast takes DWORD coordinates, so negative positions arrive as large unsigned values;
        // the cases expect them to be read as negative and clipped.
        EXPECT_EQ(dest->BltFast(static_cast<DWORD>(c.x), static_cast<DWORD>(c.y), source,
                                c.wholeSource ? nullptr : &sourceRect, DDBLTFAST_WAIT),
                  DD_OK)
            << c.name;
        EXPECT_EQ(PixelsOf(dest), ExpectedBlit(c)) << c.name;
    }

    // A rectangle whose left exceeds its right is refused, while the empty rectangle of zero width
    // above succeeds and writes nothing.
    RECT inverted{3, 0, 1, 2};
    EXPECT_EQ(dest->BltFast(0, 0, source, &inverted, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
}

TEST(SurfaceBltFast, CopiesIndicesUnchangedWhateverThePalettes) {
    Display display = TakeDisplay();
    IDirectDrawSurface* source = MakeSurface(display.directDraw, 16, 16);
    IDirectDrawSurface* dest = MakeSurface(display.directDraw, 16, 16);
    IDirectDrawPalette* red = platform_test::MakePalette(display.directDraw, {{255, 0, 0, 0}});
    IDirectDrawPalette* green = platform_test::MakePalette(display.directDraw, {{0, 255, 0, 0}});
    source->SetPalette(red);
    dest->SetPalette(green);
    std::vector<std::uint8_t> everyIndex(256);
    std::iota(everyIndex.begin(), everyIndex.end(), std::uint8_t{0});
    Fill(source, everyIndex);
    // BltFast copies indices, not colours, so the red and green palettes have no effect and all
    // 256 indices arrive as they were.
    EXPECT_EQ(dest->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(PixelsOf(dest), everyIndex);
}

TEST(SurfaceBltFast, TheSourceKeyIsSkippedOnlyWhenAsked) {
    Display display = TakeDisplay();
    IDirectDrawSurface* sprite = MakeSurface(display.directDraw, 3, 1);
    Fill(sprite, {253, 7, 253});
    DDCOLORKEY key{253, 253};
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    IDirectDrawSurface* dest = MakeSurface(display.directDraw, 3, 1);

    struct Case {
        DWORD flags;
        std::vector<std::uint8_t> expected;
    };
    // With SRCCOLORKEY the key index 253 is skipped and the 9s beneath stay; with NOCOLORKEY 253
    // is copied like any other index.
    const Case cases[] = {
        {DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT, {9, 7, 9}},
        {DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT, {253, 7, 253}},
    };
    for (const Case& c : cases) {
        Fill(dest, {9, 9, 9});
        EXPECT_EQ(dest->BltFast(0, 0, sprite, nullptr, c.flags), DD_OK);
        EXPECT_EQ(PixelsOf(dest), c.expected) << "flags " << c.flags;
    }

    // A key covers the range from its low to its high value.
    DDCOLORKEY range{5, 7};
    sprite->SetColorKey(DDCKEY_SRCBLT, &range);
    Fill(sprite, {4, 6, 8});
    Fill(dest, {9, 9, 9});
    // Values 5 to 7 are keyed, so 6 is skipped while 4 and 8 are copied, giving 4, 9, 8.
    dest->BltFast(0, 0, sprite, nullptr, DDBLTFAST_SRCCOLORKEY);
    EXPECT_EQ(PixelsOf(dest), (std::vector<std::uint8_t>{4, 9, 8}));
}

TEST(SurfaceBltFast, ASurfaceCopiedOntoItselfReadsItsOldPicture) {
    Display display = TakeDisplay();
    IDirectDrawSurface* surface = MakeSurface(display.directDraw, 4, 1);
    Fill(surface, {1, 2, 3, 4});
    // Copying {1, 2, 3, 4} one pixel right onto itself reads the old picture and gives 1, 1, 2, 3;
    // a copy that read pixels already written would give 1, 1, 1, 1.
    EXPECT_EQ(surface->BltFast(1, 0, surface, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(PixelsOf(surface), (std::vector<std::uint8_t>{1, 1, 2, 3}));
}

TEST(SurfaceCreation, RefusesWhatItCannotMake) {
    Display display = TakeDisplay();
    struct Case {
        const char* name;
        DWORD flags;
        DWORD width;
        DWORD height;
        DWORD caps;
        DWORD backBuffers;
    };
    const DWORD sized = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    const DWORD chain = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Each case must be refused with DDERR_INVALIDPARAMS and leave the out pointer null, from
    // missing size flags to a primary given a size of its own.
    const Case cases[] = {
        {"no size", DDSD_CAPS, 0, 0, DDSCAPS_OFFSCREENPLAIN, 0},
        {"zero width", sized, 0, 4, DDSCAPS_OFFSCREENPLAIN, 0},
        {"too tall", sized, 4, 5000, DDSCAPS_OFFSCREENPLAIN, 0},
        {"a back buffer alone", sized, 4, 4, DDSCAPS_BACKBUFFER, 0},
        {"two back buffers", DDSD_CAPS | DDSD_BACKBUFFERCOUNT, 0, 0, chain, 2},
        {"a chain without its caps", DDSD_CAPS | DDSD_BACKBUFFERCOUNT, 0, 0, DDSCAPS_PRIMARYSURFACE,
         1},
        {"a primary of its own size", sized, 640, 480, DDSCAPS_PRIMARYSURFACE, 0},
    };
    for (const Case& c : cases) {
        DDSURFACEDESC desc = Description();
        desc.dwFlags = c.flags;
        desc.dwWidth = c.width;
        desc.dwHeight = c.height;
        desc.ddsCaps.dwCaps = c.caps;
        desc.dwBackBufferCount = c.backBuffers;
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(display.directDraw->CreateSurface(&desc, &surface, nullptr), DDERR_INVALIDPARAMS)
            << c.name;
        EXPECT_EQ(surface, nullptr) << c.name;
    }

    // There is one display, so one primary surface at a time.
    DDSURFACEDESC second = Description();
    second.dwFlags = DDSD_CAPS;
    second.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* surface = nullptr;
    // The fixture's display already holds a primary, so a second one is refused with a failure
    // code.
    EXPECT_LT(display.directDraw->CreateSurface(&second, &surface, nullptr), 0);
    EXPECT_EQ(surface, nullptr);
}

TEST(SurfaceCreation, AFlipChainNeedsExclusiveUse) {
    HWND window = platform_test::MakeWindow();
    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    platform_test::Keep(directDraw);
    DDSURFACEDESC desc = Description();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* primary = nullptr;
    // Before SetCooperativeLevel grants exclusive fullscreen use, a flip chain is refused with
    // DDERR_NOEXCLUSIVEMODE; the same description succeeds afterwards.
    EXPECT_EQ(directDraw->CreateSurface(&desc, &primary, nullptr), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_EQ(directDraw->CreateSurface(&desc, &primary, nullptr), DD_OK);
    platform_test::Keep(primary);
}

TEST(FlipChain, TheBackBufferIsAttachedToThePrimary) {
    Display display = TakeDisplay();
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* again = nullptr;
    // Asking the primary for DDSCAPS_BACKBUFFER gives the fixture's back buffer with a reference
    // added, which the Release after it drops.
    EXPECT_EQ(display.primary->GetAttachedSurface(&caps, &again), DD_OK);
    EXPECT_EQ(again, display.back);
    again->Release();
    EXPECT_NE(display.back, display.primary);

    DDSCAPS other{DDSCAPS_OFFSCREENPLAIN};
    EXPECT_EQ(display.primary->GetAttachedSurface(&other, &again), DDERR_NOTFOUND);
    // The back buffer has nothing attached to it, and the failed lookup sets the out pointer to
    // null.
    EXPECT_EQ(display.back->GetAttachedSurface(&caps, &again), DDERR_NOTFOUND);
    EXPECT_EQ(again, nullptr);
}

// The game releases the back buffer and then the primary; either order
// must give back both surfaces exactly once.
TEST(FlipChain, ReleasingInEitherOrderFreesBothOnce) {
    // Each pass releases every object itself and ends with ResetCore, so the second pass starts
    // again from no live objects.
    for (bool backFirst : {true, false}) {
        Display display = TakeDisplay(false);
        IDirectDrawPalette* palette = platform_test::MakePalette(display.directDraw, {}, false);
        display.primary->SetPalette(palette);
        EXPECT_EQ(platform::LiveSurfaceCount(), 2);
        if (backFirst) {
            EXPECT_EQ(display.back->Release(), 1u) << "the primary still holds its back buffer";
            EXPECT_EQ(platform::LiveSurfaceCount(), 2);
            // Releasing the primary then frees both surfaces, as the count of 0 below confirms.
            EXPECT_EQ(display.primary->Release(), 0u);
        } else {
            EXPECT_EQ(display.primary->Release(), 0u);
            EXPECT_EQ(platform::LiveSurfaceCount(), 1) << "the program still holds the back buffer";
            EXPECT_EQ(display.back->Release(), 0u);
        }
        EXPECT_EQ(platform::LiveSurfaceCount(), 0);
        // The primary's hold on its palette went with it; the reference MakePalette gave is the
        // one left.
        EXPECT_EQ(platform::LivePaletteCount(), 1) << "the program's own reference remains";
        EXPECT_EQ(palette->Release(), 0u);
        EXPECT_EQ(platform::LivePaletteCount(), 0);
        EXPECT_EQ(display.directDraw->Release(), 0u);
        EXPECT_EQ(platform::LiveDirectDrawCount(), 0);
        DestroyWindow(display.window);
        platform::ResetCore();
    }
}

TEST(DisplayMode, OnlyEightHundredBySixHundredInEightBits) {
    HWND window = platform_test::MakeWindow();
    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    platform_test::Keep(directDraw);
    // SetDisplayMode needs exclusive use first, and SetCooperativeLevel needs both a window and
    // EXCLUSIVE together with FULLSCREEN.
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 8), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    struct Mode {
        DWORD width;
        DWORD height;
        DWORD bits;
    };
    // Other sizes, the swapped 600 x 800 and 16 bits all fail and leave the headless display
    // windowed.
    for (const Mode& mode :
         {Mode{640, 480, 8}, Mode{800, 600, 16}, Mode{1024, 768, 8}, Mode{600, 800, 8}}) {
        EXPECT_LT(directDraw->SetDisplayMode(mode.width, mode.height, mode.bits), 0)
            << mode.width << " x " << mode.height << " x " << mode.bits;
        EXPECT_FALSE(headless::Fullscreen());
    }
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 8), DD_OK);
    EXPECT_TRUE(headless::Fullscreen());
}

TEST(Palette, EntriesAreSetAndReadWithinTheTable) {
    Display display = TakeDisplay();
    IDirectDrawPalette* palette =
        platform_test::MakePalette(display.directDraw, {{1, 2, 3, 0}, {4, 5, 6, 0}});
    PALETTEENTRY entries[256]{};
    // GetEntries reads the whole table from 0; entry 1 is the second colour given to MakePalette.
    ASSERT_EQ(palette->GetEntries(0, 0, 256, entries), DD_OK);
    EXPECT_EQ(entries[1].peGreen, 5);

    const PALETTEENTRY replacement[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    EXPECT_EQ(palette->SetEntries(0, 254, 2, replacement), DD_OK);
    ASSERT_EQ(palette->GetEntries(0, 254, 2, entries), DD_OK);
    EXPECT_EQ(entries[0].peRed, 10);
    EXPECT_EQ(entries[1].peBlue, 60);

    struct Range {
        DWORD start;
        DWORD count;
    };
    // A range is valid only when it ends within 256 entries: 255 + 2 and 256 + 1 pass the end, 0 +
    // 257 is too long, and 1 + 0xFFFFFFFF would wrap to 0 if summed as a DWORD.
    for (const Range& range :
         {Range{255, 2}, Range{256, 1}, Range{0, 257}, Range{1, 0xFFFFFFFFu}}) {
        EXPECT_EQ(palette->SetEntries(0, range.start, range.count, replacement),
                  DDERR_INVALIDPARAMS)
            << range.start << " + " << range.count;
        EXPECT_EQ(palette->GetEntries(0, range.start, range.count, entries), DDERR_INVALIDPARAMS);
    }

    IDirectDrawPalette* wrongKind = nullptr;
    // A flags value of 0, without DDPCAPS_8BIT, is refused.
    EXPECT_EQ(display.directDraw->CreatePalette(0, entries, &wrongKind, nullptr),
              DDERR_INVALIDPARAMS);
}

TEST(Palette, ASurfaceHoldsTheOneAttachedToIt) {
    Display display = TakeDisplay();
    IDirectDrawPalette* first = platform_test::MakePalette(display.directDraw, {}, false);
    IDirectDrawPalette* second = platform_test::MakePalette(display.directDraw, {}, false);
    IDirectDrawPalette* found = nullptr;
    // A surface starts with no palette.
    EXPECT_EQ(display.back->GetPalette(&found), DDERR_NOTFOUND);
    display.back->SetPalette(first);
    // SetPalette takes a reference on the new palette and gives back the one it held on the
    // palette it replaces.
    display.back->SetPalette(second);
    ASSERT_EQ(display.back->GetPalette(&found), DD_OK);
    EXPECT_EQ(found, second);
    // GetPalette added a reference; releasing it here leaves the counts below showing only the
    // surface's hold.
    found->Release();
    EXPECT_EQ(first->Release(), 0u) << "a replaced palette is let go";
    EXPECT_EQ(second->Release(), 1u) << "the attached one is still held";
    EXPECT_EQ(platform::LivePaletteCount(), 1);
}

}  // namespace
