/*
 * Checks how Bitmap reads 8-bit BMP files, built byte by byte by display_testing::BmpFile and
 * written into a temporary folder, and how it copies the image into locked surfaces. DrawTo copies
 * the whole image, CopyRectTo copies a rectangle counted from the top, and CopyPaletteTo copies
 * the colour table into a DirectDraw palette. A refused file returns 0, sets FailureReason to the
 * file's name and a reason, and leaves the bitmap's earlier image as it was. Copies are cut at the
 * destination's pitch and height, and nothing is written when the surface cannot be locked or the
 * rectangle falls outside the image.
 */
#include "display/bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/failure_reason.h"
#include "display_test_support.h"
#include "not_a_file.h"
#include "temp_folder.h"

namespace {

using display_testing::BmpFile;
using display_testing::Crop;
using display_testing::Pattern;
using display_testing::Pixels;

// Each test starts its own display, because the surfaces the images are drawn into are made
// through it.
class BitmapTest : public testing::Test {
protected:
    void SetUp() override { display_testing::StartDisplay(); }

    // Loads a picture from these bytes, written as "picture.bmp".
    int LoadBytes(Bitmap& bitmap, const std::string& bytes) {
        // Every load in a test writes over the same "picture.bmp", so a loop can reuse the name
        // case after case.
        folder.WriteBytes("picture.bmp", bytes);
        return bitmap.Load("picture.bmp");
    }

    testing_support::TempFolder folder;
};

TEST_F(BitmapTest, RowsArePackedWithoutThePadBytesOfTheFile) {
    // BMP rows are padded to a multiple of four bytes, and these widths cover every remainder. For
    // example, width 25 is stored as 28 bytes a row, and the 3 pad bytes must not reach the image.
    for (int width : {24, 25, 26, 27}) {
        SCOPED_TRACE(width);
        const Pixels picture = Pattern(width, 3, width);
        Bitmap bitmap;
        ASSERT_EQ(LoadBytes(bitmap, BmpFile(width, 3, picture).Bytes()), 1);
        EXPECT_EQ(bitmap.GetWidth(), width);
        EXPECT_EQ(bitmap.GetHeight(), 3);

        IDirectDrawSurface* surface = display_testing::CreateOffscreen(width, 3);
        ASSERT_EQ(bitmap.DrawTo(surface), 1);
        EXPECT_EQ(display_testing::ReadSurface(surface), picture);
        surface->Release();
    }
}

// The pixels must start right after a 14-byte file header, a 40-byte info header and 256 four-byte
// colours, at byte 1078. A bfOffBits of 2000 points past the end of this small file and must be
// ignored.
TEST_F(BitmapTest, PixelsAreReadFromTheEndOfTheColourTableWhateverTheHeaderSays) {
    const Pixels picture = Pattern(8, 2);
    BmpFile file(8, 2, picture);
    file.fileHeader.bfOffBits = 2000;
    Bitmap bitmap;
    // Bytes after the last row are never read.
    ASSERT_EQ(LoadBytes(bitmap, file.Bytes() + "trailing bytes"), 1);

    IDirectDrawSurface* surface = display_testing::CreateOffscreen(8, 2);
    bitmap.DrawTo(surface);
    EXPECT_EQ(display_testing::ReadSurface(surface), picture);
    surface->Release();
}

// The picture's bytes with `mark` as its first two in place of "BM".
std::string WithoutTheMark(BmpFile& f, const char* mark) {
    // bfType is a little-endian WORD, so mark[0] becomes the file's first byte. "\0\0" writes two
    // zero bytes.
    f.fileHeader.bfType = static_cast<WORD>(mark[0] | mark[1] << 8);
    return f.Bytes();
}

// The file header is not tested: a picture whose first two bytes are not
// "BM" loads like any other.
TEST_F(BitmapTest, APictureWithoutTheMarkOfABmpFileStillLoads) {
    const Pixels picture = Pattern(8, 2);
    for (const char* mark : {"\0\0", "XY", "MB", "BX"}) {
        SCOPED_TRACE(mark);
        BmpFile file(8, 2, picture);
        Bitmap bitmap;
        ASSERT_EQ(LoadBytes(bitmap, WithoutTheMark(file, mark)), 1) << FailureReason();

        IDirectDrawSurface* surface = display_testing::CreateOffscreen(8, 2);
        bitmap.DrawTo(surface);
        EXPECT_EQ(display_testing::ReadSurface(surface), picture);
        surface->Release();
    }
}

// A PNG file's signature and first chunk, and some of its data.
std::string Png() {
    // The length 33 must be given because the bytes hold NUL characters, which would end a plain
    // C-string constructor early. The 3000 bytes that follow make the file long enough that it is
    // not refused for being short.
    const std::string header("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x03\x20\0\0\x02\x58\x08\x03\0\0\0"
                             "\x1C\x2B\x3C\x4D", 33);
    return header + std::string(3000, '\x5A');
}

constexpr const char* kNoBmpFile = "is no BMP file (it does not begin with \"BM\")";

// One file to refuse: a name for the trace, a function that changes a good BmpFile and returns its
// bytes, and the reason expected after "picture.bmp: ". The cuts follow an 8 x 4 picture's layout:
// the file header ends at byte 14, the info header at 54 and the colour table at 1078, and each
// row is 8 bytes with no padding. Cutting at 10, 30 or 600 therefore ends in the file header, the
// info header or the colour table.
struct Forgery {
    const char* name;
    std::function<std::string(BmpFile&)> make;
    const char* reason;  // after the file's name
};

// Every file that must be refused, each built from a good 8 x 4 picture.
const Forgery kForgeries[] = {
    {"four bits per pixel", [](BmpFile& f) { f.infoHeader.biBitCount = 4; return f.Bytes(); },
     "has 4 bits per pixel, not 8"},
    {"24 bits per pixel", [](BmpFile& f) { f.infoHeader.biBitCount = 24; return f.Bytes(); },
     "has 24 bits per pixel, not 8"},
    {"run-length compressed",
     [](BmpFile& f) { f.infoHeader.biCompression = 1; return f.Bytes(); },
     "is compressed, which the game does not read"},
    {"zero width", [](BmpFile& f) { f.infoHeader.biWidth = 0; return f.Bytes(); },
     "is 0 x 4 pixels: each side must be 1 to 4,096"},
    {"negative width", [](BmpFile& f) { f.infoHeader.biWidth = -8; return f.Bytes(); },
     "is -8 x 4 pixels: each side must be 1 to 4,096"},
    {"zero height", [](BmpFile& f) { f.infoHeader.biHeight = 0; return f.Bytes(); },
     "is 8 x 0 pixels: each side must be 1 to 4,096"},
    {"top row first (negative height)",
     [](BmpFile& f) { f.infoHeader.biHeight = -4; return f.Bytes(); },
     "is 8 x -4 pixels: its rows are stored top row first, which the game does not read"},
    {"top row first, and taller than 4096",
     [](BmpFile& f) { f.infoHeader.biHeight = -5000; return f.Bytes(); },
     "is 8 x -5000 pixels: its rows are stored top row first, which the game does not read"},
    {"top row first, with no width",
     [](BmpFile& f) {
         // With a width of 0 as well, the size message wins over the top-row-first one, while a
         // height of -5000 with a good width still gets the top-row-first message.
         f.infoHeader.biWidth = 0;
         f.infoHeader.biHeight = -4;
         return f.Bytes();
     },
     "is 0 x -4 pixels: each side must be 1 to 4,096"},
    {"wider than 4096", [](BmpFile& f) { f.infoHeader.biWidth = 4097; return f.Bytes(); },
     "is 4097 x 4 pixels: each side must be 1 to 4,096"},
    {"taller than 4096", [](BmpFile& f) { f.infoHeader.biHeight = 4097; return f.Bytes(); },
     "is 8 x 4097 pixels: each side must be 1 to 4,096"},
    {"width x height overflowing",
     [](BmpFile& f) {
         // 65536 x 65536 is 2^32 pixels, more than a 32-bit int holds. Each side is over 4096 on
         // its own, and the plain size message is expected.
         f.infoHeader.biWidth = 0x10000;
         f.infoHeader.biHeight = 0x10000;
         return f.Bytes();
     },
     "is 65536 x 65536 pixels: each side must be 1 to 4,096"},
    {"empty file", [](BmpFile&) { return std::string(); }, "ends within its file header"},
    {"ends in the file header", [](BmpFile& f) { return f.Bytes().substr(0, 10); },
     "ends within its file header"},
    {"ends in the info header", [](BmpFile& f) { return f.Bytes().substr(0, 30); },
     "ends within its picture header"},
    {"ends in the colour table", [](BmpFile& f) { return f.Bytes().substr(0, 600); },
     "ends within its colour table"},
    {"ends inside the last row",
     [](BmpFile& f) {
         // Dropping the last 5 bytes leaves 3 of the last stored row's 8. That row is reported as
         // row 4, so rows are numbered from 1 in file order. Cutting at 1078 + 8 keeps row 1 whole
         // and none of row 2, so the report is row 2.
         const std::string bytes = f.Bytes();
         return bytes.substr(0, bytes.size() - 5);
     },
     "ends within row 4 of its pixels"},
    {"ends before the last row", [](BmpFile& f) { return f.Bytes().substr(0, 1078 + 8); },
     "ends within row 2 of its pixels"},
    // What does not begin with "BM" is refused as no BMP file, whatever
    // else it would be refused for.
    {"a text file", [](BmpFile&) { return std::string(700, '7') + "\n" + std::string(700, '8'); },
     kNoBmpFile},
    {"a PNG file", [](BmpFile&) { return Png(); }, kNoBmpFile},
    {"no mark, ending within its file header", [](BmpFile&) { return std::string("GIF89a"); },
     kNoBmpFile},
    {"no mark, a byte long", [](BmpFile&) { return std::string("P"); }, kNoBmpFile},
    {"only the mark's first byte", [](BmpFile&) { return std::string("B"); },
     "ends within its file header"},
    {"the mark's second byte wrong, 24 bits per pixel",
     [](BmpFile& f) {
         // Only the second byte is wrong here, and that alone turns the 24-bit refusal into
         // kNoBmpFile. A file holding just "B" matches as far as it goes, so it gets the
         // file-header message instead.
         f.infoHeader.biBitCount = 24;
         return WithoutTheMark(f, "BN");
     },
     kNoBmpFile},
    {"no mark, compressed",
     [](BmpFile& f) {
         f.infoHeader.biCompression = 1;
         return WithoutTheMark(f, "XY");
     },
     kNoBmpFile},
    {"no mark, top row first",
     [](BmpFile& f) {
         // The missing mark also wins over the top-row-first message.
         f.infoHeader.biHeight = -4;
         return WithoutTheMark(f, "XY");
     },
     kNoBmpFile},
    {"no mark, ending within its pixels",
     [](BmpFile& f) { return WithoutTheMark(f, "MB").substr(0, 1078 + 8); }, kNoBmpFile},
};

// Each pass first loads a good 6 x 5 image, so a refusal must keep that image's size and pixels,
// not leave part of the 8 x 4 file behind.
TEST_F(BitmapTest, RefusedFilesLeaveTheLoadedImageAsItWas) {
    const Pixels original = Pattern(6, 5, 1);
    for (const Forgery& forgery : kForgeries) {
        SCOPED_TRACE(forgery.name);
        Bitmap bitmap;
        ASSERT_EQ(LoadBytes(bitmap, BmpFile(6, 5, original).Bytes()), 1);

        // A fresh good file is built for each case, because make changes the BmpFile it is given.
        BmpFile file(8, 4, Pattern(8, 4, 2));
        EXPECT_EQ(LoadBytes(bitmap, forgery.make(file)), 0);
        EXPECT_EQ(FailureReason(), std::string("picture.bmp: ") + forgery.reason);

        EXPECT_EQ(bitmap.GetWidth(), 6);
        EXPECT_EQ(bitmap.GetHeight(), 5);
        IDirectDrawSurface* surface = display_testing::CreateOffscreen(6, 5);
        bitmap.DrawTo(surface);
        EXPECT_EQ(display_testing::ReadSurface(surface), original);
        surface->Release();
    }
}

// A bitmap that never loaded anything reports 0 x 0 after any refusal.
TEST_F(BitmapTest, ANewBitmapStaysEmptyWhenItsFileIsRefused) {
    for (const Forgery& forgery : kForgeries) {
        SCOPED_TRACE(forgery.name);
        Bitmap bitmap;
        BmpFile file(8, 4, Pattern(8, 4));
        EXPECT_EQ(LoadBytes(bitmap, forgery.make(file)), 0);
        EXPECT_EQ(bitmap.GetWidth(), 0);
        EXPECT_EQ(bitmap.GetHeight(), 0);
    }
}

// What cannot be opened, or read, as a file is refused for what it is.
TEST_F(BitmapTest, WhatIsNoReadableFileIsRefused) {
    for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
        SCOPED_TRACE(row.name);
        // Each row puts something that is not a readable file at picture.bmp. The load runs
        // through WithinDeadline, and the reason must match that row.
        testing_support::NotAFileOnDisk standIn(row, folder.Path() / "picture.bmp");
        Bitmap bitmap;
        EXPECT_EQ(standIn.WithinDeadline([&] { return bitmap.Load("picture.bmp"); }), 0);
        EXPECT_EQ(FailureReason(), std::string("picture.bmp: ") + row.reason);
        EXPECT_EQ(bitmap.GetWidth(), 0);
    }
    // A regular file whose every read fails.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "picture.bmp");
    Bitmap bitmap;
    EXPECT_EQ(bitmap.Load("picture.bmp"), 0);
    EXPECT_EQ(FailureReason(), "picture.bmp: cannot be read");
}

TEST_F(BitmapTest, ColourTableEntriesBecomePaletteEntries) {
    BmpFile file(4, 1, Pattern(4, 1));
    // RGBQUAD holds blue, green, red and then a reserved byte, so {10, 20, 30, 40} is blue 10,
    // green 20 and red 30. The 40 must not reach peFlags.
    file.colours[7] = {10, 20, 30, 40};
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, file.Bytes()), 1);

    ASSERT_EQ(bitmap.CopyPaletteTo(g_BackPalette), 1);
    const std::vector<PALETTEENTRY> entries = display_testing::PaletteEntries(g_BackPalette);
    EXPECT_EQ(entries[7].peRed, 30);
    EXPECT_EQ(entries[7].peGreen, 20);
    EXPECT_EQ(entries[7].peBlue, 10);
    EXPECT_EQ(entries[7].peFlags, 0);
    // Entry 255 shows the copy runs to the end of the 256-colour table.
    EXPECT_EQ(entries[255].peRed, file.colours[255].rgbRed);
}

TEST_F(BitmapTest, CopyingColoursIntoNoPaletteFails) {
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(4, 1, Pattern(4, 1)).Bytes()), 1);
    EXPECT_EQ(bitmap.CopyPaletteTo(nullptr), 0);
}

// The file stores rows bottom first, while y here counts from the top. At (16, 6) the 24 x 24
// rectangle reaches exactly the last column (39) and the last row (29) of the 40 x 30 image.
TEST_F(BitmapTest, CopyRectTakesRowsCountedFromTheTop) {
    const Pixels picture = Pattern(40, 30);
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(40, 30, picture).Bytes()), 1);

    struct Case {
        int x, y;
    };
    for (Case c : {Case{0, 0}, Case{16, 6}}) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        IDirectDrawSurface* frame = display_testing::CreateOffscreen(24, 24);
        ASSERT_EQ(bitmap.CopyRectTo(frame, 24, 24, c.x, c.y), 1);
        EXPECT_EQ(display_testing::ReadSurface(frame), Crop(picture, 40, c.x, c.y, 24, 24));
        frame->Release();
    }
}

TEST_F(BitmapTest, CopyRectRefusesARectangleOutsideTheImage) {
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(40, 30, Pattern(40, 30)).Bytes()), 1);
    struct Case {
        int w, h, x, y;
    };
    // These cases start left of or above the image, end one past its right (17 + 24 = 41) or
    // bottom (7 + 24 = 31), have a negative or too-wide size, or start at INT_MAX, where x + w
    // would overflow an int.
    const Case cases[] = {
        {24, 24, -1, 0}, {24, 24, 0, -1}, {24, 24, 17, 0}, {24, 24, 0, 7},
        {-1, 24, 0, 0},  {24, -1, 0, 0},  {41, 1, 0, 0},   {24, 24, 2147483647, 0},
    };
    IDirectDrawSurface* frame = display_testing::CreateOffscreen(24, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at (" << c.x << ", " << c.y
                                        << ")");
        // The frame is refilled before each case, so any byte a refused copy wrote would show.
        display_testing::FillSurfaceMemory(frame, 0xAB);
        EXPECT_EQ(bitmap.CopyRectTo(frame, c.w, c.h, c.x, c.y), 0);
        for (std::uint8_t byte : display_testing::ReadSurfaceMemory(frame)) {
            ASSERT_EQ(byte, 0xAB);
        }
    }
    // The last column and row of the image are still inside.
    EXPECT_EQ(bitmap.CopyRectTo(frame, 24, 24, 16, 6), 1);
    frame->Release();
}

TEST_F(BitmapTest, CopyRectIsCutAtTheDestinationsPitchAndHeight) {
    const Pixels picture = Pattern(100, 40);
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(100, 40, picture).Bytes()), 1);

    IDirectDrawSurface* small = display_testing::CreateOffscreen(10, 10);
    // The pitch is learnt by locking and unlocking at once. It may be wider than the 10-pixel
    // width.
    const display_testing::Locked layout = display_testing::LockSurface(small);
    small->Unlock(nullptr);
    ASSERT_LT(layout.pitch, 100);

    ASSERT_EQ(bitmap.CopyRectTo(small, 100, 40, 0, 0), 1);
    const Pixels memory = display_testing::ReadSurfaceMemory(small);
    // The whole memory is compared, pitch bytes per row over 10 rows. Bytes past the surface's
    // width but within its pitch also receive image bytes.
    EXPECT_EQ(memory, Crop(picture, 100, 0, 0, layout.pitch, 10));
    small->Release();
}

TEST_F(BitmapTest, DrawIntoAWiderPitchLeavesTheRestOfEachRowAlone) {
    const Pixels picture = Pattern(20, 5);
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(20, 5, picture).Bytes()), 1);

    IDirectDrawSurface* surface = display_testing::CreateOffscreen(40, 8);
    display_testing::FillSurfaceMemory(surface, 0xAB);
    ASSERT_EQ(bitmap.DrawTo(surface), 1);

    const display_testing::Locked layout = display_testing::LockSurface(surface);
    surface->Unlock(nullptr);
    const Pixels memory = display_testing::ReadSurfaceMemory(surface);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.pitch; ++x) {
            // Inside the 20 x 5 image each byte is the picture's; everything else in the row, up
            // to the pitch, and every row below must still hold 0xAB.
            const std::uint8_t wanted = x < 20 && y < 5 ? picture[y * 20 + x] : 0xAB;
            ASSERT_EQ(memory[y * layout.pitch + x], wanted) << "at (" << x << ", " << y << ")";
        }
    }
    surface->Release();
}

TEST_F(BitmapTest, DrawIntoANarrowerPitchTakesTheStartOfEachImageRow) {
    const Pixels picture = Pattern(100, 6);
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(100, 6, picture).Bytes()), 1);

    IDirectDrawSurface* surface = display_testing::CreateOffscreen(20, 6);
    const display_testing::Locked layout = display_testing::LockSurface(surface);
    surface->Unlock(nullptr);
    ASSERT_LT(layout.pitch, 100);

    ASSERT_EQ(bitmap.DrawTo(surface), 1);
    // Each of the 6 rows takes the first pitch bytes of the matching image row, and the rest of
    // the row is dropped.
    EXPECT_EQ(display_testing::ReadSurfaceMemory(surface),
              Crop(picture, 100, 0, 0, layout.pitch, 6));
    surface->Release();
}

TEST_F(BitmapTest, DrawOfATallerImageStopsAtTheSurfacesLastRow) {
    const Pixels picture = Pattern(32, 50);
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(32, 50, picture).Bytes()), 1);

    IDirectDrawSurface* surface = display_testing::CreateOffscreen(32, 10);
    ASSERT_EQ(bitmap.DrawTo(surface), 1);
    // Only the top 10 of the image's 50 rows are copied.
    EXPECT_EQ(display_testing::ReadSurface(surface), Crop(picture, 32, 0, 0, 32, 10));
    surface->Release();
}

TEST_F(BitmapTest, NothingIsCopiedIntoASurfaceThatCannotBeLocked) {
    Bitmap bitmap;
    ASSERT_EQ(LoadBytes(bitmap, BmpFile(24, 24, Pattern(24, 24)).Bytes()), 1);
    IDirectDrawSurface* surface = display_testing::CreateOffscreen(24, 24);
    // With every lock failing, both copy paths return 0.
    platform::ActiveFaults().failLock = true;
    EXPECT_EQ(bitmap.DrawTo(surface), 0);
    EXPECT_EQ(bitmap.CopyRectTo(surface, 24, 24, 0, 0), 0);
    platform::ActiveFaults().failLock = false;
    surface->Release();
}

}  // namespace
