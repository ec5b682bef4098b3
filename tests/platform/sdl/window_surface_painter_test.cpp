// The window-surface painter against a picture computed here, pixel by
// pixel, from the frame: the largest rectangle of the frame's shape,
// centred, each of its pixels the frame pixel under its centre, black
// around it. On every vector path this processor has, at window sizes with
// odd widths, scales that are not whole and pictures smaller than the
// frame; with changes of rows, which alone must be sent, and of single
// colours, which change every row.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/window_surface_painter.h"

namespace {

using sdl_backend::CanRun;
using sdl_backend::NameOf;
using sdl_backend::ShownFrame;
using sdl_backend::VectorPath;
using sdl_backend::WindowSurfacePainter;

constexpr std::uint32_t kPoison = 0xA5A5A5A5;

struct Frame {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<std::uint8_t> pixels;
    std::array<PALETTEENTRY, 256> palette{};

    std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    ShownFrame View() const { return {pixels.data(), width, height, pitch, palette.data()}; }
};

// Every index in every row, no two neighbours alike, and the bytes past
// each row's width, which the painter must not show, unlike all of them.
Frame MakeFrame(int width, int height, int pitch, std::uint32_t seed) {
    Frame frame{width, height, pitch, std::vector<std::uint8_t>(std::size_t(pitch) * height, 0xEE)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.At(x, y) = static_cast<std::uint8_t>(x + 3 * y);
        }
    }
    std::mt19937 random(seed);
    for (PALETTEENTRY& entry : frame.palette) {
        entry = {static_cast<BYTE>(random()), static_cast<BYTE>(random()),
                 static_cast<BYTE>(random()), 0};
    }
    return frame;
}

// A surface of 32-bit 0x00RRGGBB pixels, as the X server's window surface
// is, `pitch` pixels from row to row.
class Surface {
public:
    Surface(int width, int height, int pitch)
        : memory(static_cast<std::size_t>(pitch) * height, kPoison),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(memory.data(), width, height, 32, pitch * 4,
                                                     SDL_PIXELFORMAT_RGB888)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Surface* Get() const { return surface; }
    void Poison() { std::fill(memory.begin(), memory.end(), kPoison); }
    std::uint32_t At(int x, int y) const {
        return memory[static_cast<std::size_t>(y) * (surface->pitch / 4) + x];
    }

private:
    std::vector<std::uint32_t> memory;
    SDL_Surface* surface;
};

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

Placement PictureIn(const Frame& frame, int windowWidth, int windowHeight) {
    Placement place{};
    if (windowWidth * frame.height >= windowHeight * frame.width) {
        place.height = windowHeight;
        place.width = windowHeight * frame.width / frame.height;
    } else {
        place.width = windowWidth;
        place.height = windowWidth * frame.height / frame.width;
    }
    place.left = (windowWidth - place.width) / 2;
    place.top = (windowHeight - place.height) / 2;
    return place;
}

// The frame row that window row y shows, or -1 outside the picture.
int FrameRowAt(const Frame& frame, const Placement& place, int y) {
    const int inY = y - place.top;
    if (inY < 0 || inY >= place.height) {
        return -1;
    }
    return static_cast<int>((2LL * inY + 1) * frame.height / (2LL * place.height));
}

std::uint32_t Expected(const Frame& frame, const Placement& place, int x, int y) {
    const int inX = x - place.left;
    const int row = FrameRowAt(frame, place, y);
    if (row < 0 || inX < 0 || inX >= place.width) {
        return 0;
    }
    const int column = static_cast<int>((2LL * inX + 1) * frame.width / (2LL * place.width));
    const PALETTEENTRY& colour = frame.palette[frame.At(column, row)];
    return (std::uint32_t{colour.peRed} << 16) | (std::uint32_t{colour.peGreen} << 8) |
           colour.peBlue;
}

// "" when the surface shows the frame exactly, else its first wrong pixel.
std::string FirstDifference(const Frame& frame, const Surface& surface) {
    const SDL_Surface* s = surface.Get();
    const Placement place = PictureIn(frame, s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t expected = Expected(frame, place, x, y);
            if (surface.At(x, y) != expected) {
                std::ostringstream text;
                text << std::hex << "pixel (" << std::dec << x << ", " << y << ") of " << s->w
                     << " x " << s->h << " is " << std::hex << surface.At(x, y) << ", not "
                     << expected << std::dec << " (picture " << place.width << " x " << place.height
                     << " at " << place.left << ", " << place.top << ")";
                return text.str();
            }
        }
    }
    return "";
}

// The window rows the rectangles send, each rectangle as wide as the picture.
std::set<int> RowsSent(std::span<const SDL_Rect> rects, const Placement& place) {
    std::set<int> rows;
    for (const SDL_Rect& rect : rects) {
        EXPECT_EQ(rect.x, place.left);
        EXPECT_EQ(rect.w, place.width);
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            EXPECT_TRUE(rows.insert(y).second) << "row " << y << " sent twice";
        }
    }
    return rows;
}

bool IsWhole(std::span<const SDL_Rect> rects, const SDL_Surface* surface) {
    return rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == surface->w &&
           rects[0].h == surface->h;
}

std::vector<VectorPath> PathsHere() {
    std::vector<VectorPath> paths;
    for (VectorPath path : sdl_backend::kVectorPaths) {
        if (CanRun(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

TEST(WindowSurfacePainter, PaintsThePictureScaledWithItsBarsAtEverySize) {
    struct Case {
        int frameWidth, frameHeight, framePitch;
        int width, height, pitch;
    };
    const Case cases[] = {
        {80, 60, 96, 80, 60, 80},          // the frame's own size
        {80, 60, 80, 160, 120, 160},       // twice as large
        {80, 60, 80, 200, 150, 203},       // two and a half, rows padded
        {80, 60, 80, 143, 97, 143},        // odd, not whole, bars left and right
        {80, 60, 80, 146, 97, 146},        // bars of odd width between them
        {80, 60, 80, 61, 47, 61},          // smaller: rows and columns passed over
        {80, 60, 80, 37, 200, 40},         // much narrower, bars above and below
        {83, 61, 83, 301, 211, 305},       // a frame of odd width
        {800, 600, 832, 1280, 720, 1280},  // the picture 960 wide, not 959
        {800, 600, 832, 1366, 768, 1366}, {800, 600, 832, 1921, 1081, 1925},
    };
    for (VectorPath path : PathsHere()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(path)) + " " + std::to_string(c.width) + " x " +
                         std::to_string(c.height));
            const Frame frame = MakeFrame(c.frameWidth, c.frameHeight, c.framePitch, c.width);
            Surface surface(c.width, c.height, c.pitch);
            WindowSurfacePainter painter(path);
            EXPECT_TRUE(IsWhole(painter.Paint(surface.Get(), frame.View()), surface.Get()));
            EXPECT_EQ(FirstDifference(frame, surface), "");
        }
    }
}

TEST(WindowSurfacePainter, SendsTheRowsThatShowChangedFrameRowsAndNoOthers) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{143, 97}, {200, 150}, {61, 47}, {37, 200}};
    // One pixel changes in each changed row, at the row's first, last or
    // middle column.
    struct Change {
        std::vector<int> rows;
        int column;
    };
    const std::vector<Change> changes = {
        {{}, 0},
        {{0}, 0},
        {{59}, 79},
        {{0, 1, 2}, 79},
        {{3, 10, 11, 40}, 0},
        {{1, 3, 5, 7, 9, 11, 13, 57}, 41},
    };
    for (VectorPath path : PathsHere()) {
        for (const Size& size : sizes) {
            Frame frame = MakeFrame(80, 60, 80, 7);
            Surface surface(size.width, size.height, size.width);
            WindowSurfacePainter painter(path);
            painter.Paint(surface.Get(), frame.View());
            const Placement place = PictureIn(frame, size.width, size.height);
            for (const Change& change : changes) {
                const std::vector<int>& changed = change.rows;
                SCOPED_TRACE(std::string(NameOf(path)) + " " + std::to_string(size.width) + " x " +
                             std::to_string(size.height) + ", " + std::to_string(changed.size()) +
                             " rows changed at column " + std::to_string(change.column));
                for (int row : changed) {
                    frame.At(change.column, row) ^= 0x55;
                }
                std::set<int> expected;
                for (int y = 0; y < size.height; ++y) {
                    const int row = FrameRowAt(frame, place, y);
                    for (int c : changed) {
                        if (row == c) {
                            expected.insert(y);
                        }
                    }
                }
                EXPECT_EQ(RowsSent(painter.Paint(surface.Get(), frame.View()), place), expected);
                EXPECT_EQ(FirstDifference(frame, surface), "");
            }
        }
    }
}

TEST(WindowSurfacePainter, AChangeOfAnySingleColourRepaintsTheWholePicture) {
    struct Change {
        int entry;
        BYTE PALETTEENTRY::*channel;
    };
    const Change changes[] = {
        {255, &PALETTEENTRY::peBlue}, {0, &PALETTEENTRY::peRed},   {1, &PALETTEENTRY::peGreen},
        {127, &PALETTEENTRY::peBlue}, {254, &PALETTEENTRY::peRed}, {255, &PALETTEENTRY::peGreen},
    };
    for (VectorPath path : PathsHere()) {
        Frame frame = MakeFrame(80, 60, 80, 11);
        Surface surface(143, 97, 150);
        WindowSurfacePainter painter(path);
        painter.Paint(surface.Get(), frame.View());
        const Placement place = PictureIn(frame, 143, 97);
        std::set<int> everyRow;
        for (int y = place.top; y < place.top + place.height; ++y) {
            everyRow.insert(y);
        }
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(NameOf(path)) + ", entry " + std::to_string(change.entry));
            frame.palette[change.entry].*change.channel ^= 0x01;
            EXPECT_EQ(RowsSent(painter.Paint(surface.Get(), frame.View()), place), everyRow);
            EXPECT_EQ(FirstDifference(frame, surface), "");
        }
        // peFlags is no colour: it changes nothing on the screen, but counts
        // as a change of the palette all the same.
        frame.palette[9].peFlags ^= 1;
        EXPECT_EQ(RowsSent(painter.Paint(surface.Get(), frame.View()), place), everyRow);
    }
}

TEST(WindowSurfacePainter, ANewSurfaceOrFrameSizeIsPaintedWholeAndTheSameOneOnlyWhereItChanged) {
    for (VectorPath path : PathsHere()) {
        SCOPED_TRACE(NameOf(path));
        const Frame frame = MakeFrame(80, 60, 80, 3);
        Surface first(143, 97, 143);
        Surface second(200, 150, 200);
        WindowSurfacePainter painter(path);
        EXPECT_TRUE(IsWhole(painter.Paint(first.Get(), frame.View()), first.Get()));
        EXPECT_TRUE(painter.Paint(first.Get(), frame.View()).empty());

        EXPECT_TRUE(IsWhole(painter.Paint(second.Get(), frame.View()), second.Get()));
        EXPECT_EQ(FirstDifference(frame, second), "");
        first.Poison();
        EXPECT_TRUE(IsWhole(painter.Paint(first.Get(), frame.View()), first.Get()));
        EXPECT_EQ(FirstDifference(frame, first), "");

        const Frame smaller = MakeFrame(40, 30, 40, 3);
        first.Poison();
        EXPECT_TRUE(IsWhole(painter.Paint(first.Get(), smaller.View()), first.Get()));
        EXPECT_EQ(FirstDifference(smaller, first), "");
    }
}

TEST(WindowSurfacePainter, PaintsTheLastFrameAgainWholeAndBlackBeforeAnyFrame) {
    for (VectorPath path : PathsHere()) {
        SCOPED_TRACE(NameOf(path));
        Surface surface(143, 97, 143);
        WindowSurfacePainter painter(path);
        EXPECT_TRUE(IsWhole(painter.PaintAgain(surface.Get()), surface.Get()));
        for (int y = 0; y < 97; ++y) {
            for (int x = 0; x < 143; ++x) {
                ASSERT_EQ(surface.At(x, y), 0u) << x << ", " << y;
            }
        }

        Frame frame = MakeFrame(80, 60, 80, 5);
        painter.Paint(surface.Get(), frame.View());
        // The frame the game handed over is not the painter's to keep.
        const Frame shown = frame;
        frame.At(3, 3) ^= 1;
        frame.palette[3].peRed ^= 1;
        surface.Poison();
        EXPECT_TRUE(IsWhole(painter.PaintAgain(surface.Get()), surface.Get()));
        EXPECT_EQ(FirstDifference(shown, surface), "");
        EXPECT_TRUE(painter.Paint(surface.Get(), shown.View()).empty());
    }
}

TEST(WindowSurfacePainter, PaintsNothingIntoASurfaceOfOtherThan32BitPixels) {
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(narrow, nullptr);
    EXPECT_FALSE(WindowSurfacePainter::CanPaint(narrow));
    const Frame frame = MakeFrame(80, 60, 80, 1);
    WindowSurfacePainter painter;
    EXPECT_TRUE(painter.Paint(narrow, frame.View()).empty());
    EXPECT_TRUE(painter.PaintAgain(narrow).empty());
    SDL_FreeSurface(narrow);
}

}  // namespace
