// A measuring aid for scripts/bench --cpu, loaded into a program with
// LD_PRELOAD: counts the frames the program shows and notes when they came
// and what CPU the program had used by then, in a small file that the
// script reads while the program runs, since neither the game nor SDL
// reports its frames. A frame is shown by any of the three ways SDL has:
// SDL_RenderPresent with a renderer, SDL_UpdateWindowSurface and
// SDL_UpdateWindowSurfaceRects without one. SDL's own calls between them
// (its software renderer updates the window's surface to present) stay
// inside the library and are not counted again.
//
// The file, named by GLOMPER_PRESENT_COUNT_FILE, holds 64-bit numbers, in
// the order of Field below (scripts/bench and bench/presenters_check.sh
// read them by place): the frames shown so far; the calendar time of the
// last one, in nanoseconds; the CPU time of the whole process, every thread
// of it, at the last one; the time spent in gaps of more than 100 ms
// between frames (a game that sleeps instead of showing frames: a picture
// screen, or the caught and get-ready sequences in play); the calendar
// time of the first frame whose picture is not all black; and the calendar
// times of the first kFirstTimes frames.
//
// A program that paints into the window's own pixels asks SDL for them
// (SDL_GetWindowSurface) once for every frame it shows, and then sends
// only what changed, or nothing at all when nothing did, as the game does
// while it is paused: that request is what counts as its frame. The frame
// is noted when its pixels are sent, or, when they are never sent, at the
// next request, a frame late.
//
// The first picture that is not black is the program's first frame that a
// person sees. The game's is the logo: before it the window is shown black,
// shown again as colours are set, and shown again whenever the X server
// asks for it, so that how many presents come before the logo depends on
// the moment the window appears, not on the game.

#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

enum Field : std::size_t { kFrames, kLastTime, kCpuAtLast, kLongGaps, kFirstLit, kFirstTime };
constexpr std::size_t kFirstTimes = 8;
constexpr std::size_t kRecordSize = (kFirstTime + kFirstTimes) * sizeof(std::uint64_t);
constexpr std::uint64_t kLongGapNs = 100'000'000;

// A picture is looked at in this many rows spread over its height, enough
// that no picture a person would call shown is black in all of them, and
// few enough that the looking costs the first frames little.
constexpr int kRowsLookedAt = 128;
// The widest row looked at, in pixels; a wider picture is looked at in its
// left part only.
constexpr int kWidestRow = 8192;

std::uint64_t* Record() {
    static std::uint64_t* record = [] () -> std::uint64_t* {
        const char* name = std::getenv("GLOMPER_PRESENT_COUNT_FILE");
        if (name == nullptr) {
            return nullptr;
        }
        const int file = open(name, O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (file < 0) {
            return nullptr;
        }
        void* mapped = MAP_FAILED;
        if (ftruncate(file, kRecordSize) == 0) {
            mapped = mmap(nullptr, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        }
        close(file);
        return mapped == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(mapped);
    }();
    return record;
}

std::uint64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

// Whether the frame about to be shown must still be looked at: only until
// the first that is not black.
bool LookingForTheFirstPicture() {
    const std::uint64_t* record = Record();
    return record != nullptr && record[kFirstLit] == 0;
}

// Any of `count` 32-bit pixels with a colour, whatever the fourth byte.
bool HasColour(const std::uint8_t* pixels, int count) {
    for (int x = 0; x < count; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * x, sizeof pixel);
        if ((pixel & 0x00FFFFFFu) != 0) {
            return true;
        }
    }
    return false;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

SDL_Surface* RealGetWindowSurface(SDL_Window* window) {
    static const auto real = Real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    return real(window);
}

// Set when the program has asked for the window's pixels to paint a frame
// that has not been noted yet: the update that sends them notes it.
bool paintingAFrame = false;

// The window's own pixels, about to be sent. A surface that is not of 32-bit
// pixels counts as a picture.
bool SurfaceHasColour(SDL_Window* window) {
    const SDL_Surface* surface = RealGetWindowSurface(window);
    if (surface == nullptr || surface->pixels == nullptr || surface->h <= 0) {
        return false;
    }
    if (surface->format->BytesPerPixel != 4) {
        return true;
    }
    const int width = std::min(surface->w, kWidestRow);
    const int step = std::max(1, surface->h / kRowsLookedAt);
    for (int y = 0; y < surface->h; y += step) {
        if (HasColour(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, width)) {
            return true;
        }
    }
    return false;
}

// The renderer's picture, about to be presented, read back row by row
// (rows outside the picture's viewport read as nothing).
bool RendererHasColour(SDL_Renderer* renderer) {
    static std::uint32_t row[kWidestRow];
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || height <= 0) {
        return false;
    }
    width = std::min(width, kWidestRow);
    const int step = std::max(1, height / kRowsLookedAt);
    for (int y = 0; y < height; y += step) {
        std::memset(row, 0, sizeof row);
        const SDL_Rect rect{0, y, width, 1};
        if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_XRGB8888, row,
                                 static_cast<int>(sizeof row)) == 0 &&
            HasColour(reinterpret_cast<const std::uint8_t*>(row), width)) {
            return true;
        }
    }
    return false;
}

// Called after each frame has been handed to SDL, with whether its picture
// was seen to have a colour.
void NoteFrame(bool lit) {
    std::uint64_t* record = Record();
    if (record == nullptr) {
        return;
    }
    const std::uint64_t now = Nanoseconds(CLOCK_REALTIME);
    if (record[kFrames] > 0 && now - record[kLastTime] > kLongGapNs) {
        record[kLongGaps] += now - record[kLastTime];
    }
    if (record[kFrames] < kFirstTimes) {
        record[kFirstTime + record[kFrames]] = now;
    }
    if (lit && record[kFirstLit] == 0) {
        record[kFirstLit] = now;
    }
    record[kCpuAtLast] = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    record[kLastTime] = now;
    // The script reads the file while this writes it: a reading taken in
    // between is one frame off at most, well within a window's spread.
    record[kFrames] += 1;
}

// An update of the window's pixels: the frame they were asked for, or one
// of its own.
void NoteUpdate(bool lit) {
    paintingAFrame = false;
    NoteFrame(lit);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    // Read before the present: after it the renderer's picture may be gone.
    const bool lit = LookingForTheFirstPicture() && RendererHasColour(renderer);
    real(renderer);
    NoteFrame(lit);
}

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    SDL_Surface* surface = RealGetWindowSurface(window);
    // The frame before was painted and never sent, nothing in it having
    // changed: it still counts.
    if (paintingAFrame) {
        NoteFrame(false);
    }
    paintingAFrame = true;
    return surface;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const bool lit = LookingForTheFirstPicture() && SurfaceHasColour(window);
    const int result = real(window);
    NoteUpdate(lit);
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                            int count) {
    static const auto real =
        Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const bool lit = LookingForTheFirstPicture() && SurfaceHasColour(window);
    const int result = real(window, rects, count);
    NoteUpdate(lit);
    return result;
}
