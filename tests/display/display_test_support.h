#pragma once

// What the display's tests share: a display taken through the headless
// backend, surfaces read and written pixel by pixel, BMP files built byte by
// byte (so that a test can forge any header), and a frame comparison that
// leaves both pictures behind when they differ.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_setup.h"
#include "platform/direct_draw.h"
#include "platform/headless/bmp_writer.h"
#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "platform/windows_api.h"

namespace display_testing {

using Pixels = std::vector<std::uint8_t>;

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A shown window that has the focus, as the game has one when it takes the
// display. Faults are set by the caller afterwards, before InitDirectDraw.
inline HWND OpenWindow() {
    headless::Reset();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = "DisplayTest";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "DisplayTest", "DisplayTest", WS_POPUP, 0, 0, 800, 600,
                                  nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    return window;
}

// The whole display, set up as at start-up.
inline void StartDisplay() {
    HWND window = OpenWindow();
    ASSERT_EQ(InitDirectDraw(window), 1);
}

// The display is taken away for a moment, as by another program: every
// surface is lost, and the game stays the active application, so that a
// restore succeeds.
inline void LoseSurfaces() {
    headless::Schedule(backend::EventKind::SurfacesLost,
                       headless::Moment::AtMillisecond(headless::Now()));
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(g_PrimarySurface->IsLost(), DDERR_SURFACELOST);
}

// An off-screen surface of this size; the display must exist.
inline IDirectDrawSurface* CreateOffscreen(int width, int height) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = kSurfaceDescSize;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* surface = nullptr;
    EXPECT_GE(g_DirectDraw->CreateSurface(&desc, &surface, nullptr), 0);
    return surface;
}

struct Locked {
    std::uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

inline Locked LockSurface(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = kSurfaceDescSize;
    Locked locked;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) < 0) {
        ADD_FAILURE() << "the surface cannot be locked";
        return locked;
    }
    locked.bits = static_cast<std::uint8_t*>(desc.lpSurface);
    locked.pitch = desc.lPitch;
    locked.width = static_cast<int>(desc.dwWidth);
    locked.height = static_cast<int>(desc.dwHeight);
    return locked;
}

// The surface's visible pixels, top row first, width x height.
inline Pixels ReadSurface(IDirectDrawSurface* surface) {
    Locked locked = LockSurface(surface);
    Pixels pixels;
    for (int y = 0; y < locked.height; ++y) {
        pixels.insert(pixels.end(), locked.bits + y * locked.pitch,
                      locked.bits + y * locked.pitch + locked.width);
    }
    surface->Unlock(nullptr);
    return pixels;
}

// Every byte of the surface's memory, pad bytes beyond its width included.
inline Pixels ReadSurfaceMemory(IDirectDrawSurface* surface) {
    Locked locked = LockSurface(surface);
    Pixels memory(locked.bits, locked.bits + locked.pitch * locked.height);
    surface->Unlock(nullptr);
    return memory;
}

inline void FillSurfaceMemory(IDirectDrawSurface* surface, std::uint8_t index) {
    Locked locked = LockSurface(surface);
    std::memset(locked.bits, index, static_cast<std::size_t>(locked.pitch) * locked.height);
    surface->Unlock(nullptr);
}

inline void WriteSurface(IDirectDrawSurface* surface, const Pixels& pixels) {
    Locked locked = LockSurface(surface);
    for (int y = 0; y < locked.height; ++y) {
        std::memcpy(locked.bits + y * locked.pitch, pixels.data() + y * locked.width,
                    locked.width);
    }
    surface->Unlock(nullptr);
}

// A picture whose pixels all differ from their neighbours, top row first,
// never using the sprites' transparent index 253.
inline Pixels Pattern(int width, int height, int seed = 0) {
    Pixels pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * width + x] = static_cast<std::uint8_t>((x * 7 + y * 31 + seed) % 250);
        }
    }
    return pixels;
}

// The w x h rectangle at (x, y) of a picture `width` wide.
inline Pixels Crop(const Pixels& picture, int width, int x, int y, int w, int h) {
    Pixels part;
    for (int r = 0; r < h; ++r) {
        const auto row = picture.begin() + (y + r) * width + x;
        part.insert(part.end(), row, row + w);
    }
    return part;
}

inline std::vector<PALETTEENTRY> Colours(int seed = 0) {
    std::vector<PALETTEENTRY> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                      static_cast<BYTE>((i * 3 + seed) % 256), 0};
    }
    return colours;
}

// An 8-bit BMP built field by field; a test changes any field before
// turning it into bytes, to forge the file it needs.
struct BmpFile {
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    RGBQUAD colours[256]{};
    std::string rows;  // as stored in the file: bottom row first, padded

    BmpFile(int width, int height, const Pixels& topRowFirst) {
        const int stride = (width + 3) & ~3;
        fileHeader.bfType = 0x4D42;
        fileHeader.bfOffBits = 14 + 40 + 1024;
        fileHeader.bfSize = fileHeader.bfOffBits + stride * height;
        infoHeader.biSize = 40;
        infoHeader.biWidth = width;
        infoHeader.biHeight = height;
        infoHeader.biPlanes = 1;
        infoHeader.biBitCount = 8;
        infoHeader.biCompression = BI_RGB;
        infoHeader.biSizeImage = stride * height;
        infoHeader.biClrUsed = 256;
        for (int i = 0; i < 256; ++i) {
            colours[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i / 2),
                          static_cast<BYTE>(255 - i), 0};
        }
        for (int r = height - 1; r >= 0; --r) {
            rows.append(reinterpret_cast<const char*>(topRowFirst.data()) + r * width, width);
            rows.append(stride - width, '\xEE');  // pad bytes that must never be seen
        }
    }

    std::string Bytes() const {
        std::string bytes(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
        bytes.append(reinterpret_cast<const char*>(&infoHeader), sizeof infoHeader);
        bytes.append(reinterpret_cast<const char*>(colours), sizeof colours);
        return bytes + rows;
    }
};

// A well-formed picture file, through the backend's own BMP writer.
inline void WritePicture(const std::string& name, int width, int height, const Pixels& pixels,
                         const std::vector<PALETTEENTRY>& colours) {
    ASSERT_TRUE(headless::WriteIndexedBmp(name, width, height, pixels, colours.data()));
}

inline std::vector<PALETTEENTRY> PaletteEntries(IDirectDrawPalette* palette) {
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_GE(palette->GetEntries(0, 0, 256, entries.data()), 0);
    return entries;
}

inline bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

inline bool SameColours(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameColour(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Compares the presented frame with the picture expected on the screen, in
// colours. On a mismatch both are written as BMPs and the first differing
// pixel is named.
inline void ExpectFrameShows(const headless::Frame& frame, const Pixels& expected,
                             const std::vector<PALETTEENTRY>& colours) {
    ASSERT_EQ(frame.width, kDisplayWidth);
    ASSERT_EQ(frame.height, kDisplayHeight);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const PALETTEENTRY shown = frame.ColourAt(x, y);
            const PALETTEENTRY wanted = colours[expected[y * frame.width + x]];
            if (!SameColour(shown, wanted)) {
                const std::string name =
                    testing::TempDir() +
                    testing::UnitTest::GetInstance()->current_test_info()->name();
                headless::WriteBmp(frame, name + "-actual.bmp");
                headless::WriteIndexedBmp(name + "-expected.bmp", frame.width, frame.height,
                                          expected, colours.data());
                FAIL() << "first difference at (" << x << ", " << y << "): index "
                       << int(frame.IndexAt(x, y)) << " shown, index "
                       << int(expected[y * frame.width + x]) << " expected; pictures in "
                       << name << "-actual.bmp and -expected.bmp";
            }
        }
    }
}

}  // namespace display_testing
