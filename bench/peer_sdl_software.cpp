// What a careful SDL program showing the game's 800 x 600 8-bit frames on a
// machine without a GPU would do: SDL's software renderer, drawing straight
// into the window's own pixels (no OpenGL texture of them), one streaming
// texture filled each frame by the fastest palette conversion the CPU
// allows, scaled to the window with its shape kept by
// SDL_RenderSetLogicalSize, and clear, copy, present at 60 frames a second,
// in a window that covers the desktop as the game's does. scripts/bench
// --cpu runs it beside the game.
//
// usage: glomper-peer-sdl-software [<seconds>]   (none: until closed)

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "palette_conversion.h"
#include "presenter_program.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSquare = 32;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

// A picture of few colours, like a maze's, with a square that moves across
// it from frame to frame, so that every frame differs from the last.
class PeerFrame {
public:
    PeerFrame() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool wall = (x / 16 + y / 16) % 5 == 0;
                background(x, y) = static_cast<std::uint8_t>(wall ? 1 + (x + y) % 7 : 0);
            }
        }
        std::memcpy(indices.data(), backdrop.data(), indices.size());
    }

    void Step(long frame) {
        Paint(left, top, false);
        left = static_cast<int>(frame * 3 % (kWidth - kSquare));
        top = static_cast<int>(frame * 2 % (kHeight - kSquare));
        Paint(left, top, true);
    }

    const std::uint8_t* Indices() const { return indices.data(); }

private:
    std::uint8_t& background(int x, int y) {
        return backdrop[static_cast<std::size_t>(y) * kWidth + x];
    }

    void Paint(int x0, int y0, bool square) {
        for (int y = y0; y < y0 + kSquare; ++y) {
            for (int x = x0; x < x0 + kSquare; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
                indices[at] = square ? static_cast<std::uint8_t>(200 + (x - x0) / 4) : backdrop[at];
            }
        }
    }

    std::vector<std::uint8_t> backdrop = std::vector<std::uint8_t>(kPixels);
    std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(kPixels);
    int left = 0;
    int top = 0;
};

std::vector<std::uint32_t> PeerColours() {
    std::vector<std::uint32_t> colours(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        colours[i] = ((i * 37u) & 0xFF) << 16 | ((i * 91u) & 0xFF) << 8 | ((i * 13u) & 0xFF);
    }
    return colours;
}

// The vector path turns the frame into the very pixels the plain one does;
// a run that would measure a wrong conversion fails instead.
bool ConversionsAgree(const bench::PaletteConversion& conversion, const PeerFrame& frame) {
    std::vector<std::uint32_t> fast(kPixels);
    std::vector<std::uint32_t> plain(fast.size(), 1);
    conversion.Convert(frame.Indices(), kWidth, kHeight, kWidth, fast.data(), kWidth * 4);
    conversion.ConvertPlainly(frame.Indices(), kWidth, kHeight, kWidth, plain.data(), kWidth * 4);
    return fast == plain;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = bench::SecondsArgument(argc, argv);
    // Without it SDL would keep the window's pixels in an OpenGL texture,
    // drawn on the CPU again where OpenGL has no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = bench::OpenDesktopWindow("peer/sdl_software", 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                            : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    const std::vector<std::uint32_t> colours = PeerColours();
    const bench::PaletteConversion conversion(colours.data());
    PeerFrame frame;
    frame.Step(0);
    if (!ConversionsAgree(conversion, frame)) {
        std::fprintf(stderr, "peer/sdl_software: the vector conversion differs from the plain one\n");
        return 1;
    }
    const int code = bench::ShowFramesAtSixtyHertz("peer/sdl_software", seconds, [&](long number) {
        frame.Step(number);
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) {
            return false;
        }
        conversion.Convert(frame.Indices(), kWidth, kHeight, kWidth, texels, pitch);
        SDL_UnlockTexture(texture);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return true;
    });
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
