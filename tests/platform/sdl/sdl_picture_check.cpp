// What the X server shows of a frame: the game's 800 x 600 picture scaled
// to the desktop by whole source pixels (each screen pixel the colour of
// the source pixel under its centre), its shape kept, centred, with black
// bars beside it, whichever renderer draws it. Under a virtual X server,
// whose OpenGL draws on the CPU, that renderer is SDL's software one
// unless SDL_RENDER_DRIVER names another. Run by CTest under xvfb-run at
// several desktop sizes; the first argument is the renderer expected.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flip_chain.h"
#include "platform/direct_draw.h"
#include "platform/sdl/sdl_video.h"
#include "platform/windows_api.h"

namespace {

constexpr char kTitle[] = "Glomper picture check";
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::string expectedRenderer;

LRESULT CheckWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Neighbouring pixels differ in index, and no two indices share a colour,
// so a pixel moved or blended by the scaling shows.
std::uint8_t IndexAt(int x, int y) { return static_cast<std::uint8_t>(x + 3 * y); }

PALETTEENTRY ColourOf(int index) {
    return {static_cast<BYTE>(index), static_cast<BYTE>(255 - index),
            static_cast<BYTE>((index * 7) & 255), 0};
}

void DrawPattern(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* rows = static_cast<BYTE*>(desc.lpSurface);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rows[y * desc.lPitch + x] = IndexAt(x, y);
        }
    }
    surface->Unlock(nullptr);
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

// The first screen pixel that differs from the scaled picture, described,
// or "" when every pixel is as expected.
std::string FirstDifference(const Screen& screen) {
    const bool wider = screen.width * kHeight > screen.height * kWidth;
    const int shownWidth = wider ? screen.height * kWidth / kHeight : screen.width;
    const int shownHeight = wider ? screen.height : screen.width * kHeight / kWidth;
    const int left = (screen.width - shownWidth) / 2;
    const int top = (screen.height - shownHeight) / 2;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            PALETTEENTRY expected{0, 0, 0, 0};
            const int inX = x - left;
            const int inY = y - top;
            if (inX >= 0 && inX < shownWidth && inY >= 0 && inY < shownHeight) {
                const int sourceX =
                    static_cast<int>((2LL * inX + 1) * kWidth / (2LL * shownWidth));
                const int sourceY =
                    static_cast<int>((2LL * inY + 1) * kHeight / (2LL * shownHeight));
                expected = ColourOf(IndexAt(sourceX, sourceY));
            }
            const std::uint8_t* shown =
                &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
            if (shown[0] != expected.peRed || shown[1] != expected.peGreen ||
                shown[2] != expected.peBlue) {
                std::ostringstream text;
                text << "screen pixel (" << x << ", " << y << ") shows " << int{shown[0]} << ","
                     << int{shown[1]} << "," << int{shown[2]} << " where " << int{expected.peRed}
                     << "," << int{expected.peGreen} << "," << int{expected.peBlue}
                     << " was expected (picture " << shownWidth << " x " << shownHeight
                     << " at " << left << ", " << top << ")";
                return text.str();
            }
        }
    }
    return "";
}

TEST(SdlPictureUnderX, TheFrameIsScaledByWholePixelsWithBlackBars) {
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

    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(sdl_backend::Renderer(), &info), 0);
    EXPECT_STREQ(info.name, expectedRenderer.c_str());

    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(kWidth, kHeight, 8), DD_OK);
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
    sdl_check::MakeFlipChain(directDraw, &primary, &back);
    ASSERT_NE(back, nullptr);
    PALETTEENTRY colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = ColourOf(i);
    }
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, colours, &palette, nullptr), DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);

    // The window takes its place on the desktop in its own time: frames are
    // shown until the screen shows the picture, for up to a hundred tries.
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 100 && !difference.empty(); ++attempt) {
        DrawPattern(back);
        ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        const Screen screen = TakeScreenshot();
        difference = screen.rgb.empty() ? "no screenshot" : FirstDifference(screen);
    }
    EXPECT_EQ(difference, "");

    back->Release();
    primary->Release();
    DestroyWindow(window);
    directDraw->Release();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    expectedRenderer = argc > 1 ? argv[1] : "software";
    return RUN_ALL_TESTS();
}
