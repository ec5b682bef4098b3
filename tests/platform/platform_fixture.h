#pragma once

// Small helpers for the platform's tests: a window procedure that records
// what it is told, the display taken as the game takes it, and plain
// access to a surface's pixels through Lock and its pitch.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/direct_draw.h"
#include "platform/headless/bmp_writer.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"

namespace platform_test {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Records every message, then leaves it to the default handling, which
// turns Alt+F4 into a close and destroys the window on WM_CLOSE.
inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({window, message, wParam, lParam});
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The display objects a test made and did not give back itself are given
// back once the tests are over, newest first, so that the leak check sees
// only what the platform itself keeps.
inline std::vector<std::function<void()>>& Kept() {
    static std::vector<std::function<void()>> kept;
    return kept;
}

template <typename Object>
Object* Keep(Object* object) {
    if (object != nullptr) {
        Kept().push_back([object] { object->Release(); });
    }
    return object;
}

class ReleaseKept : public ::testing::Environment {
public:
    void TearDown() override {
        while (!Kept().empty()) {
            const std::function<void()> release = Kept().back();
            Kept().pop_back();
            release();
        }
    }
};

inline ::testing::Environment* const kReleaseKept =
    ::testing::AddGlobalTestEnvironment(new ReleaseKept);

inline std::vector<UINT> MessagesLogged() {
    std::vector<UINT> messages;
    for (const Received& received : Log()) {
        messages.push_back(received.message);
    }
    return messages;
}

inline HWND MakeWindow(const char* name = "Glomper") {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
    return CreateWindowExA(WS_EX_TOPMOST, name, name, WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
}

inline DDSURFACEDESC Description() {
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    return desc;
}

inline IDirectDrawSurface* MakeSurface(IDirectDraw* display, int width, int height,
                                       bool keep = true) {
    DDSURFACEDESC desc = Description();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(display->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return keep ? Keep(surface) : surface;
}

// The display as the game takes it: a shown window, exclusive full screen
// at 800 x 600 x 8, the primary surface and its back buffer.
struct Display {
    HWND window = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
};

// Kept for release at the end unless `keep` is false.
inline Display TakeDisplay(bool keep = true) {
    Display display;
    display.window = MakeWindow();
    ShowWindow(display.window, SW_SHOWNORMAL);
    EXPECT_EQ(DirectDrawCreate(nullptr, &display.directDraw, nullptr), DD_OK);
    EXPECT_EQ(
        display.directDraw->SetCooperativeLevel(display.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
        DD_OK);
    EXPECT_EQ(display.directDraw->SetDisplayMode(800, 600, 8), DD_OK);
    DDSURFACEDESC desc = Description();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    EXPECT_EQ(display.directDraw->CreateSurface(&desc, &display.primary, nullptr), DD_OK);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    EXPECT_EQ(display.primary->GetAttachedSurface(&caps, &display.back), DD_OK);
    if (keep) {
        Keep(display.directDraw);
        Keep(display.primary);
        Keep(display.back);
    }
    return display;
}

inline IDirectDrawPalette* MakePalette(IDirectDraw* display,
                                       const std::vector<PALETTEENTRY>& colours, bool keep = true) {
    std::vector<PALETTEENTRY> entries = colours;
    entries.resize(256, PALETTEENTRY{});
    IDirectDrawPalette* palette = nullptr;
    EXPECT_EQ(display->CreatePalette(DDPCAPS_8BIT, entries.data(), &palette, nullptr), DD_OK);
    return keep ? Keep(palette) : palette;
}

struct Size {
    int width = 0;
    int height = 0;
    int pitch = 0;
};

inline Size SizeOf(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc = Description();
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "the surface cannot be locked";
        return {};
    }
    surface->Unlock(nullptr);
    return {static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), desc.lPitch};
}

// The surface's pixels, width x height, top row first, read row by row
// through the pitch.
inline std::vector<std::uint8_t> PixelsOf(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc = Description();
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "the surface cannot be locked";
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight);
    const auto* rows = static_cast<const std::uint8_t*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        std::memcpy(pixels.data() + y * desc.dwWidth, rows + y * desc.lPitch, desc.dwWidth);
    }
    surface->Unlock(nullptr);
    return pixels;
}

// Writes width x height pixels, top row first, into the surface.
inline void Fill(IDirectDrawSurface* surface, const std::vector<std::uint8_t>& pixels) {
    DDSURFACEDESC desc = Description();
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "the surface cannot be locked";
        return;
    }
    auto* rows = static_cast<std::uint8_t*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        std::memcpy(rows + y * desc.lPitch, pixels.data() + y * desc.dwWidth, desc.dwWidth);
    }
    surface->Unlock(nullptr);
}

inline void FillWith(IDirectDrawSurface* surface, std::uint8_t index) {
    const Size size = SizeOf(surface);
    Fill(surface,
         std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height, index));
}

// A picture of palette indices, top row first, with its colours.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<PALETTEENTRY> palette = std::vector<PALETTEENTRY>(256);
};

inline bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// The frame shows the picture in its colours. On a mismatch both are
// written as BMP files for a person to look at, and the first pixel that
// differs is named.
inline ::testing::AssertionResult FrameShows(const headless::Frame& frame,
                                             const Picture& expected) {
    if (frame.width != expected.width || frame.height != expected.height) {
        return ::testing::AssertionFailure()
               << "the frame is " << frame.width << " x " << frame.height << ", the picture "
               << expected.width << " x " << expected.height;
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const PALETTEENTRY want =
                expected.palette[expected.pixels[static_cast<std::size_t>(y) * expected.width + x]];
            const PALETTEENTRY got = frame.ColourAt(x, y);
            if (!SameColour(want, got)) {
                const std::string name =
                    ::testing::TempDir() +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
                headless::WriteBmp(frame, name + "-actual.bmp");
                headless::WriteIndexedBmp(name + "-expected.bmp", expected.width, expected.height,
                                          expected.pixels, expected.palette.data());
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): frame rgb("
                       << int{got.peRed} << ", " << int{got.peGreen} << ", " << int{got.peBlue}
                       << "), picture rgb(" << int{want.peRed} << ", " << int{want.peGreen} << ", "
                       << int{want.peBlue} << "); both written to " << name << "-*.bmp";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace platform_test
