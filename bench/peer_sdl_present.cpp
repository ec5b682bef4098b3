// The least an SDL program showing 800 x 600 frames at 60 a second does:
// each frame it polls the events, fills one streaming texture, copies it
// to the window (covering the desktop, as the game's does) and presents
// it, with SDL's default renderer, then sleeps until the next 60 Hz tick.
// scripts/bench --cpu runs it beside the game.
//
// usage: glomper-peer-sdl-present <seconds>
// Prints the frames shown and the CPU time used in those seconds, which
// begin after a second of frames, as the game's are counted in play, long
// after its start-up.

#include <SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The CPU time the process has used so far, all its threads together.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    // Laid over the desktop first, as the game's window is, since a bare X
    // server has no window manager to make a fullscreen window cover it.
    SDL_Rect desktop;
    if (window != nullptr && SDL_GetDisplayBounds(0, &desktop) == 0) {
        SDL_SetWindowPosition(window, desktop.x, desktop.y);
        SDL_SetWindowSize(window, desktop.w, desktop.h);
    }
    if (window != nullptr) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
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
    using Clock = std::chrono::steady_clock;
    const Clock::duration tick = std::chrono::nanoseconds(16'666'667);
    const Clock::duration warmUp = std::chrono::seconds(1);
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start;
    long frames = 0;
    long framesBefore = -1;
    double cpuBefore = 0;
    while (Clock::now() - start < warmUp + std::chrono::duration<double>(seconds)) {
        if (framesBefore < 0 && Clock::now() - start >= warmUp) {
            framesBefore = frames;
            cpuBefore = CpuSeconds();
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0) {
            const std::uint32_t colour = static_cast<std::uint32_t>(frames) * 0x010203u;
            for (int y = 0; y < 600; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(texels) + y * pitch);
                for (int x = 0; x < 800; ++x) {
                    row[x] = colour + static_cast<std::uint32_t>(x);
                }
            }
            SDL_UnlockTexture(texture);
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        next += tick;
        std::this_thread::sleep_until(next);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer %s frames %ld cpu_seconds %.3f\n", info.name, frames - framesBefore,
                CpuSeconds() - cpuBefore);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
