// The SDL backend once on a real X server (a virtual one, in CI), driven
// through the platform core as the game drives it: the window is opened and
// made to cover the desktop when the display mode is set, frames are shown
// scaled and never faster than 60 a second, the last one is shown again
// when the window is exposed while the game, switched away from, waits in
// WaitMessage, a key typed on the X server arrives as
// WM_KEYDOWN with its virtual-key code, and a quit from outside arrives as
// WM_CLOSE. Run by CTest under xvfb-run, one process for the
// whole check, since each step needs the window the steps before it made.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "flip_chain.h"
#include "platform/direct_draw.h"
#include "platform/sdl/sdl_video.h"
#include "platform/windows_api.h"
#include "x_desktop.h"

namespace {

using sdl_check::OutputOf;

constexpr char kTitle[] = "Glomper SDL check";
constexpr BYTE kRedIndex = 1;
constexpr BYTE kBlueIndex = 2;

struct Heard {
    std::vector<WPARAM> keys;
    int closes = 0;
    int destroys = 0;
    bool active = false;  // the last WM_ACTIVATEAPP
};

Heard heard;

LRESULT CheckWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            heard.keys.push_back(wParam);
            return 0;
        case WM_ACTIVATEAPP:
            heard.active = wParam != 0;
            return 0;
        case WM_CLOSE:
            ++heard.closes;
            break;
        case WM_DESTROY:
            ++heard.destroys;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A line "NAME=value" of `xdotool ... --shell` output.
int ShellValue(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::atoi(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

// Runs a command on the X server beside the message loop, as a person at
// the keyboard would act while the game runs.
class Outside {
public:
    explicit Outside(std::function<void()> work) : worker(std::move(work)) {}
    explicit Outside(std::string command)
        : worker([command] { std::system(command.c_str()); }) {}
    ~Outside() { worker.join(); }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

private:
    std::thread worker;
};

// The game's loop in small: messages are taken and dispatched as they come,
// a short sleep between looks. True once `done` holds; false when the time
// runs out first. `quit` is set when WM_QUIT is taken.
bool RunLoopUntil(const std::function<bool()>& done, bool& quit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageA(&msg, nullptr, 0, 0) == 0) {
                quit = true;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            Sleep(5);
        }
    }
    return true;
}

// The game's own loop: messages are taken as they come; between them the
// game steps while it is active and waits in WaitMessage while it is not.
// Returns once `done` holds, looked at after each message.
void RunInactiveLoopUntil(const std::function<bool()>& done) {
    while (!done()) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageA(&msg, nullptr, 0, 0) == 0) {
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (heard.active) {
            Sleep(5);
        } else {
            WaitMessage();
        }
    }
}

// What the X server shows, as "<colours> <width>x<height>+<x>+<y>": the
// number of colours and the box around everything that is not black.
std::string ScreenSummary() {
    return OutputOf("import -window root png:- | convert png:- -format '%k %@' info:");
}

// Takes screenshots until one passes the test, for a few seconds at most:
// the X server draws what it was sent in its own time. The last summary.
std::string ScreenOnceItShows(const std::function<bool(const std::string&)>& shows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string summary = ScreenSummary();
    while (!shows(summary) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        summary = ScreenSummary();
    }
    return summary;
}

// Red and blue columns one pixel wide: a picture scaled up with smoothing
// would show blends of the two, one scaled by whole blocks shows only them.
void DrawColumns(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* rows = static_cast<BYTE*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            rows[y * desc.lPitch + x] = (x % 2 == 0) ? kRedIndex : kBlueIndex;
        }
    }
    surface->Unlock(nullptr);
}

TEST(SdlBackendUnderX, RunsTheWindowTheDisplayAndTheInputOfTheGame) {
    const std::string display = OutputOf("xdotool getdisplaygeometry");
    int desktopWidth = 0;
    int desktopHeight = 0;
    ASSERT_EQ(std::sscanf(display.c_str(), "%d %d", &desktopWidth, &desktopHeight), 2)
        << "no X server to run on: " << display;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktopWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktopHeight);

    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = CheckWindowProcedure;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kTitle;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, kTitle, kTitle, WS_POPUP, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetFocus(window);
    ShowCursor(FALSE);

    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_LT(directDraw->SetDisplayMode(640, 480, 8), 0);
    ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 8), DD_OK);

    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
    sdl_check::MakeFlipChain(directDraw, &primary, &back);
    ASSERT_NE(back, nullptr);
    PALETTEENTRY colours[256]{};
    colours[kRedIndex] = {255, 0, 0, 0};
    colours[kBlueIndex] = {0, 0, 255, 0};
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, colours, &palette, nullptr), DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);

    // Thirty frames, each drawn and flipped as play does: the first one
    // shown at once, each one after it a 60 Hz tick after the one before at
    // the soonest, vertical sync or not. Counted from before the first flip,
    // which the first tick cannot precede, so that a busy machine pausing
    // the check between a flip and its reading of the clock changes nothing.
    const auto beforeFirst = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 30; ++frame) {
        DrawColumns(back);
        ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK) << "frame " << frame;
    }
    const auto taken = std::chrono::steady_clock::now() - beforeFirst;
    EXPECT_GE(taken, std::chrono::nanoseconds(29'000'000'000LL / 60))
        << std::chrono::duration<double, std::milli>(taken).count() << " ms for 29 frames";

    // The window covers the desktop, in SDL's eyes and in the X server's.
    SDL_Window* sdlWindow = sdl_backend::Window();
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    const std::string geometry = OutputOf(std::string("xdotool search --name '^") + kTitle +
                                          "$' getwindowgeometry --shell");
    EXPECT_EQ(ShellValue(geometry, "X"), 0) << geometry;
    EXPECT_EQ(ShellValue(geometry, "Y"), 0) << geometry;
    EXPECT_EQ(ShellValue(geometry, "WIDTH"), desktopWidth) << geometry;
    EXPECT_EQ(ShellValue(geometry, "HEIGHT"), desktopHeight) << geometry;

    // What the X server shows: the picture scaled to the desktop's height or
    // width, its shape kept, in the middle; black bars beside it; and only
    // the picture's two colours, no blends of them.
    const bool wider = desktopWidth * 600 > desktopHeight * 800;
    const int shownWidth = wider ? desktopHeight * 800 / 600 : desktopWidth;
    const int shownHeight = wider ? desktopHeight : desktopWidth * 600 / 800;
    const std::string screen = ScreenSummary();
    int colourCount = 0;
    int trimmedWidth = 0;
    int trimmedHeight = 0;
    int trimmedX = 0;
    int trimmedY = 0;
    ASSERT_EQ(std::sscanf(screen.c_str(), "%d %dx%d+%d+%d", &colourCount, &trimmedWidth,
                          &trimmedHeight, &trimmedX, &trimmedY),
              5)
        << "no picture of the screen: " << screen;
    const bool bars = shownWidth != desktopWidth || shownHeight != desktopHeight;
    EXPECT_EQ(colourCount, bars ? 3 : 2) << screen;
    EXPECT_NEAR(trimmedWidth, shownWidth, 1) << screen;
    EXPECT_NEAR(trimmedHeight, shownHeight, 1) << screen;
    EXPECT_NEAR(trimmedX, (desktopWidth - shownWidth) / 2, 1) << screen;
    EXPECT_NEAR(trimmedY, (desktopHeight - shownHeight) / 2, 1) << screen;

    // Switched away from, the game waits for messages in WaitMessage, as
    // its loop does while it is inactive. Another window over it and taken
    // away while it waits: the last frame must come back all the same.
    bool quit = false;
    {
        sdl_check::WindowOver over;
        ASSERT_FALSE(over.Id().empty()) << "no window to lay over the game's";
        sdl_check::Focus(over.Id());
        ASSERT_TRUE(RunLoopUntil([] { return !heard.active; }, quit)) << "the focus did not go";
        std::atomic<bool> shownAgain = false;
        std::atomic<bool> done = false;
        {
            Outside outside([&] {
                over.Close();
                shownAgain =
                    ScreenOnceItShows([&screen](const std::string& s) { return s == screen; }) ==
                    screen;
                // Back to the game, which wakes it.
                sdl_check::Focus(sdl_check::WindowId(kTitle));
                done = true;
            });
            RunInactiveLoopUntil([&done] { return done && heard.active; });
        }
        EXPECT_TRUE(shownAgain) << "the last frame was not shown again while the game waited";
    }

    // Keys typed on the X server: Shift, then "a" with Shift held, which the
    // game hears as the capital's code all the same.
    {
        Outside typist("xdotool key --delay 50 shift+a");
        const bool arrived = RunLoopUntil(
            [] {
                for (WPARAM key : heard.keys) {
                    if (key == 0x41) {
                        return true;
                    }
                }
                return false;
            },
            quit);
        EXPECT_TRUE(arrived) << "no WM_KEYDOWN 0x41";
    }
    ASSERT_GE(heard.keys.size(), 2u);
    EXPECT_EQ(heard.keys.front(), WPARAM{VK_SHIFT});
    EXPECT_EQ(heard.keys.back(), WPARAM{0x41});

    // A quit from outside the game (what a desktop sends its programs when
    // the session ends) is a close: WM_CLOSE, whose default handling
    // destroys the window, and WM_QUIT after it.
    {
        Outside closer("kill -TERM " + std::to_string(getpid()));
        EXPECT_TRUE(RunLoopUntil([&quit] { return quit; }, quit)) << "no WM_QUIT";
    }
    EXPECT_EQ(heard.closes, 1);
    EXPECT_EQ(heard.destroys, 1);
    EXPECT_EQ(sdl_backend::Window(), nullptr);

    palette->Release();
    back->Release();
    primary->Release();
    directDraw->Release();
}

}  // namespace
