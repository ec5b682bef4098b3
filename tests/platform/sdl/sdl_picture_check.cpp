// What the X server shows of the game's frames, pixel for pixel, against
// the picture computed here from the frame: the largest rectangle of the
// frame's 4 : 3 shape, centred, black bars around it, each of its pixels
// the frame pixel under its centre (column X of a picture W wide shows the
// frame's column floor((X + 1/2) * 800 / W), rows alike). The screen must
// stay exactly that through everything that changes it: a flip, a change
// of single colours, a write into the primary surface between flips,
// another window laid over the game and taken away, a change of the
// window's size, and a return of the focus. Run by CTest under xvfb-run at
// several desktop sizes; the first argument names the way frames are
// expected to be shown ("window surface" where OpenGL draws on the CPU, as
// it does on a virtual X server, or the renderer SDL_RENDER_DRIVER names),
// the second whether OpenGL is expected to take part ("opengl" or "no
// opengl"): the window's surface and SDL's software renderer keep the
// window's pixels out of OpenGL unless the user asks SDL otherwise.

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "flip_chain.h"
#include "platform/direct_draw.h"
#include "platform/sdl/sdl_video.h"
#include "platform/windows_api.h"
#include "x_desktop.h"

namespace {

constexpr char kTitle[] = "Glomper picture check";
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::string expectedPresenter;
bool expectsOpenGl = false;
// The last WM_ACTIVATEAPP the window heard.
bool active = false;

LRESULT CheckWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATEAPP) {
        active = wParam != 0;
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// What should be on the screen: a frame of indices and its colours.
struct Frame {
    std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(kWidth * kHeight);
    std::array<PALETTEENTRY, 256> colours{};

    std::uint8_t& At(int x, int y) { return indices[y * kWidth + x]; }
};

// Neighbouring pixels differ in index, and no two indices share a colour,
// so a pixel moved or blended by the scaling shows; every index is used.
std::uint8_t PatternA(int x, int y) { return static_cast<std::uint8_t>(x + 3 * y); }
std::uint8_t PatternB(int x, int y) { return static_cast<std::uint8_t>(5 * x + y + 17); }
std::uint8_t PatternC(int x, int y) { return static_cast<std::uint8_t>(x * y + 2 * x + 1); }

PALETTEENTRY ColourOf(int index) {
    return {static_cast<BYTE>(index), static_cast<BYTE>(255 - index),
            static_cast<BYTE>((index * 7) & 255), 0};
}

// Writes the frame's indices into a surface, rows from first to end - 1.
void Draw(IDirectDrawSurface* surface, const Frame& frame, int first = 0, int end = kHeight) {
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* rows = static_cast<BYTE*>(desc.lpSurface);
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rows[y * desc.lPitch + x] = frame.indices[y * kWidth + x];
        }
    }
    surface->Unlock(nullptr);
}

void Fill(Frame& frame, std::uint8_t (*pattern)(int, int), int first = 0, int end = kHeight) {
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            frame.At(x, y) = pattern(x, y);
        }
    }
}

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The X server's root window as 8-bit RGB, through a binary PPM file.
Screen TakeScreenshot() {
    Screen screen;
    const std::string file = "/tmp/glomper-picture-check-" + std::to_string(getpid()) + ".ppm";
    if (std::system(("import -window root -depth 8 ppm:" + file + " 2>/dev/null").c_str()) != 0) {
        return screen;
    }
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> screen.width >> screen.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255) {
        return Screen{};
    }
    screen.rgb.resize(static_cast<std::size_t>(screen.width) * screen.height * 3);
    in.read(reinterpret_cast<char*>(screen.rgb.data()),
            static_cast<std::streamsize>(screen.rgb.size()));
    std::remove(file.c_str());
    return screen;
}

// The first screen pixel that differs from the frame's picture, described,
// or "" when every pixel is as expected.
std::string FirstDifference(const Screen& screen, const Frame& frame) {
    if (screen.rgb.empty()) {
        return "no screenshot";
    }
    const bool wider = screen.width * kHeight > screen.height * kWidth;
    const int shownWidth = wider ? screen.height * kWidth / kHeight : screen.width;
    const int shownHeight = wider ? screen.height : screen.width * kHeight / kWidth;
    const int left = (screen.width - shownWidth) / 2;
    const int top = (screen.height - shownHeight) / 2;
    // The frame's column under each screen column, -1 in the bars; rows alike.
    std::vector<int> column(screen.width, -1);
    for (int x = left; x < left + shownWidth; ++x) {
        column[x] = static_cast<int>((2LL * (x - left) + 1) * kWidth / (2LL * shownWidth));
    }
    for (int y = 0; y < screen.height; ++y) {
        const int inY = y - top;
        const int row = inY >= 0 && inY < shownHeight
                            ? static_cast<int>((2LL * inY + 1) * kHeight / (2LL * shownHeight))
                            : -1;
        for (int x = 0; x < screen.width; ++x) {
            PALETTEENTRY expected{0, 0, 0, 0};
            if (row >= 0 && column[x] >= 0) {
                expected = frame.colours[frame.indices[row * kWidth + column[x]]];
            }
            const std::uint8_t* shown =
                &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
            if (shown[0] != expected.peRed || shown[1] != expected.peGreen ||
                shown[2] != expected.peBlue) {
                std::ostringstream text;
                text << "screen pixel (" << x << ", " << y << ") shows " << int{shown[0]} << ","
                     << int{shown[1]} << "," << int{shown[2]} << " where " << int{expected.peRed}
                     << "," << int{expected.peGreen} << "," << int{expected.peBlue}
                     << " was expected (picture " << shownWidth << " x " << shownHeight << " at "
                     << left << ", " << top << ")";
                return text.str();
            }
        }
    }
    return "";
}

// Takes the messages that have come, as the game's loop does between its
// steps: SDL's events are looked at then, exposures among them.
void TakeMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Looks at the screen until it shows the frame, taking messages between
// looks, for up to a minute: the X server draws what it is sent in its own
// time, on a busy machine too. "" once it does, else the last difference.
std::string UntilTheScreenShows(const Frame& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string difference;
    do {
        TakeMessages();
        difference = FirstDifference(TakeScreenshot(), frame);
    } while (!difference.empty() && std::chrono::steady_clock::now() < deadline);
    return difference;
}

// Takes messages until `done` holds, for up to a minute.
bool UntilItHolds(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        TakeMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(SdlPictureUnderX, ShowsTheFrameExactlyThroughEverythingThatChangesTheScreen) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CheckWindowProcedure;
    windowClass.lpszClassName = kTitle;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, kTitle, kTitle, WS_POPUP, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(window);
    ShowCursor(FALSE);
    EXPECT_EQ(std::string(sdl_backend::PresenterName()), expectedPresenter);

    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(kWidth, kHeight, 8), DD_OK);
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
    sdl_check::MakeFlipChain(directDraw, &primary, &back);
    ASSERT_NE(back, nullptr);
    Frame shown;
    for (int i = 0; i < 256; ++i) {
        shown.colours[i] = ColourOf(i);
    }
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, shown.colours.data(), &palette, nullptr),
              DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);

    // A frame drawn into the back buffer and flipped, as play does.
    Fill(shown, PatternA);
    Draw(back, shown);
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(UntilTheScreenShows(shown), "") << "after a flip";
    // Showing the frame is what makes SDL decide where the window's pixels
    // are kept.
    ASSERT_NE(sdl_backend::Window(), nullptr);
    EXPECT_EQ((SDL_GetWindowFlags(sdl_backend::Window()) & SDL_WINDOW_OPENGL) != 0, expectsOpenGl)
        << "whether the window is one for OpenGL";
    EXPECT_EQ(SDL_GL_GetCurrentContext() != nullptr, expectsOpenGl)
        << "whether an OpenGL context is current";

    // Single colours of the screen's palette, each changed on its own: they
    // show at once, without a flip.
    for (int entry : {255, 128, 1}) {
        const PALETTEENTRY changed{37, 201, static_cast<BYTE>(entry), 0};
        ASSERT_EQ(palette->SetEntries(0, entry, 1, &changed), DD_OK);
        shown.colours[entry] = changed;
        EXPECT_EQ(UntilTheScreenShows(shown), "")
            << "after a change of colour " << entry << " alone";
    }

    // The primary surface is the screen: rows written into it between flips
    // show at once.
    Fill(shown, PatternB, 200, 260);
    Draw(primary, shown, 200, 260);
    EXPECT_EQ(UntilTheScreenShows(shown), "") << "after a write into the primary surface";

    // Another window over the game and taken away: the game's window is
    // exposed, and its last frame comes back without the game.
    {
        sdl_check::WindowOver over;
        ASSERT_FALSE(over.Id().empty()) << "no window to lay over the game's";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (FirstDifference(TakeScreenshot(), shown).empty() &&
               std::chrono::steady_clock::now() < deadline) {
        }
    }
    EXPECT_EQ(UntilTheScreenShows(shown), "") << "after an exposure";

    // The window made smaller, then to cover the desktop again, as setting
    // the display mode does: its pixels are new, and the last frame fills
    // them, bars and all.
    SDL_Window* sdlWindow = sdl_backend::Window();
    ASSERT_NE(sdlWindow, nullptr);
    int fullWidth = 0;
    int fullHeight = 0;
    SDL_GetWindowSize(sdlWindow, &fullWidth, &fullHeight);
    SDL_SetWindowFullscreen(sdlWindow, 0);
    SDL_SetWindowSize(sdlWindow, fullWidth / 2 + 1, fullHeight / 3);
    EXPECT_TRUE(UntilItHolds([sdlWindow, fullHeight] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(sdlWindow, &width, &height);
        return height == fullHeight / 3;
    })) << "the window's size did not change";
    ASSERT_EQ(directDraw->SetDisplayMode(kWidth, kHeight, 8), DD_OK);
    EXPECT_EQ(UntilTheScreenShows(shown), "") << "after a change of the window's size";

    // The focus given to another window and back: the surfaces are lost
    // meanwhile; restored and drawn anew, the next frame shows.
    {
        sdl_check::WindowOver over;
        ASSERT_FALSE(over.Id().empty()) << "no window to take the focus";
        sdl_check::Focus(over.Id());
        EXPECT_TRUE(UntilItHolds([] { return !active; })) << "the focus did not go";
    }
    sdl_check::Focus(sdl_check::WindowId(kTitle));
    EXPECT_TRUE(UntilItHolds([] { return active; })) << "the focus did not come back";
    ASSERT_EQ(primary->Restore(), DD_OK);
    Fill(shown, PatternC);
    Draw(back, shown);
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(UntilTheScreenShows(shown), "") << "after the focus came back";

    back->Release();
    primary->Release();
    DestroyWindow(window);
    directDraw->Release();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    expectedPresenter = argc > 1 ? argv[1] : "window surface";
    expectsOpenGl = argc > 2 && std::string(argv[2]) == "opengl";
    return RUN_ALL_TESTS();
}
