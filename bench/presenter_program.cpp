/*
 * Gives the small SDL presenter programs a window laid over the whole desktop and a loop that
 * calls their `show` once per 60 Hz tick. The loop ends on the time limit, on a quit event or on a
 * failed frame, then prints frames, CPU seconds and peak memory from getrusage. OpenDesktopWindow
 * needs SDL's video started first.
 */
#include "presenter_program.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bench {

namespace {

// The CPU time the process has used so far, all its threads together.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart; a microsecond sum over one million is still
    // correct once divided by 1e6.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, the unit the printed peak_kb line reports.
    return usage.ru_maxrss;
}

}  // namespace

SDL_Window* OpenDesktopWindow(const char* title, Uint32 flags) {
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
    if (window == nullptr) {
        return nullptr;
    }
    SDL_Rect desktop;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not tell the window's display, so the first display's
    // bounds are used.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
        SDL_SetWindowPosition(window, desktop.x, desktop.y);
        SDL_SetWindowSize(window, desktop.w, desktop.h);
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

int ShowFramesAtSixtyHertz(const char* name, double seconds,
                           const std::function<bool(long frame)>& show) {
    using Clock = std::chrono::steady_clock;
    // One sixtieth of a second, rounded up to the nanosecond.
    const Clock::duration tick = std::chrono::nanoseconds(16'666'667);
    const Clock::time_point start = Clock::now();
    const auto length = std::chrono::duration<double>(seconds);
    Clock::time_point next = start;
    long frames = 0;
    bool quit = false;
    bool failed = false;
    // Zero or negative seconds never ends by time, only by quit or failure.
    while (!quit && (seconds <= 0 || Clock::now() - start < length)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
        }
        if (quit) {
            break;
        }
        if (!show(frames)) {
            failed = true;
            break;
        }
        ++frames;
        // The tick, not the moment the sleep ends, is the frame's time, so
        // that the sleeps' overshoots do not add up; a late frame does not
        // make the next ones come faster.
        next += tick;
        const Clock::time_point now = Clock::now();
        // With ticks due at 0 and 16.7 ms and a frame that ends at 30 ms, the next frame waits
        // from 30 ms instead.
        if (next < now) {
            next = now;
        }
        std::this_thread::sleep_until(next);
    }
    if (failed) {
        std::fprintf(stderr, "%s: a frame could not be shown: %s\n", name, SDL_GetError());
    }
    std::printf("%s frames %ld cpu_seconds %.3f peak_kb %ld\n", name, frames, CpuSeconds(),
                PeakResidentKb());
    std::fflush(stdout);
    return failed ? 1 : 0;
}

// atof returns 0 for text that is not a number, so such an argument also runs until quit.
double SecondsArgument(int argc, char** argv) { return argc > 1 ? std::atof(argv[1]) : 0.0; }

}  // namespace bench
