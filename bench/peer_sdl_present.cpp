// The least an SDL program showing 800 x 600 frames at 60 a second does,
// with SDL's default renderer: each frame it fills one streaming texture,
// then clears, copies it to the window (covering the desktop, as the
// game's does) and presents it. On a machine without a GPU that renderer
// is an OpenGL that draws on the CPU. scripts/bench --cpu runs it beside
// the game.
//
// usage: glomper-peer-sdl-present [<seconds>]   (none: until closed)
// Prints the renderer's name first.

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "presenter_program.h"

int main(int argc, char** argv) {
    const double seconds = bench::SecondsArgument(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = bench::OpenDesktopWindow("peer/sdl_present", 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                SDL_TEXTUREACCESS_STREAMING, 800, 600)
                            : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 800, 600);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("peer/sdl_present renderer %s\n", info.name != nullptr ? info.name : "?");
    std::fflush(stdout);
    const int code = bench::ShowFramesAtSixtyHertz("peer/sdl_present", seconds, [&](long frame) {
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) {
            return false;
        }
        const std::uint32_t colour = static_cast<std::uint32_t>(frame) * 0x010203u;
        for (int y = 0; y < 600; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(texels) + y * pitch);
            for (int x = 0; x < 800; ++x) {
                row[x] = colour + static_cast<std::uint32_t>(x);
            }
        }
        SDL_UnlockTexture(texture);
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
