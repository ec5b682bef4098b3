#pragma once

// What the display's fuzz targets share: the display taken once through
// the headless backend, as at start-up, and an 8-bit BMP built in memory.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display_setup.h"
#include "platform/direct_draw.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "world/game_world.h"

namespace fuzzing {

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// What the window's destruction gives back at the end of a run, and the two
// palettes besides, which the game keeps to the end of the program.
inline void ReleaseDisplay() {
    for (IDirectDrawSurface** surface : {&g_BackBuffer, &g_PrimarySurface, &g_BackgroundSurface}) {
        if (*surface != nullptr) {
            (*surface)->Release();
            *surface = nullptr;
        }
    }
    g_World.ReleaseAnimations();
    for (IDirectDrawPalette** palette : {&g_PrimaryPalette, &g_BackPalette}) {
        if (*palette != nullptr) {
            (*palette)->Release();
            *palette = nullptr;
        }
    }
    if (g_DirectDraw != nullptr) {
        g_DirectDraw->Release();
        g_DirectDraw = nullptr;
    }
}

// A shown window with the focus, and the display set up on it, given back
// when the program ends (before the leak check).
inline bool StartDisplay() {
    headless::Reset();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = "Fuzz";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "Fuzz", "Fuzz", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    std::atexit(ReleaseDisplay);
    return InitDirectDraw(window) == 1;
}

inline IDirectDrawSurface* CreateOffscreen(int width, int height) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = kSurfaceDescSize;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* surface = nullptr;
    return g_DirectDraw->CreateSurface(&desc, &surface, nullptr) >= 0 ? surface : nullptr;
}

// An uncompressed 8-bit BMP of this size, its pixels a pattern of indices
// that leaves out the transparent 253.
inline std::string MakeBmp(int width, int height) {
    const int stride = (width + 3) & ~3;
    std::string file(1078 + static_cast<std::size_t>(stride) * height, '\0');
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&file[at], &v, 2); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 1078);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 8);
    for (int i = 0; i < 256; ++i) {
        file[54 + 4 * i] = static_cast<char>(i);
        file[55 + 4 * i] = static_cast<char>(255 - i);
        file[56 + 4 * i] = static_cast<char>(i * 7);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            file[1078 + static_cast<std::size_t>(y) * stride + x] = static_cast<char>((x + 3 * y) % 253);
        }
    }
    return file;
}

}  // namespace fuzzing
