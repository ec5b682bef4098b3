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
// The file, named by GLOMPER_PRESENT_COUNT_FILE, holds 64-bit numbers (the
// Field names below give their places; scripts/bench reads them by place):
// the frames shown so far; the calendar time of the last one, in
// nanoseconds; the CPU time of the whole process, every thread of it, at
// the last one; the time spent in gaps of more than 100 ms between frames
// (a game that sleeps instead of showing frames: a picture screen, or the
// caught and get-ready sequences in play); and the calendar times of the
// first kFirstTimes frames. Which of those is the game's first picture
// depends on how many showings of a black window and of colours come
// before it: scripts/bench says which one it takes.

#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

enum Field : std::size_t { kFrames, kLastTime, kCpuAtLast, kLongGaps, kFirstTime };
constexpr std::size_t kFirstTimes = 8;
constexpr std::size_t kRecordSize = (kFirstTime + kFirstTimes) * sizeof(std::uint64_t);
constexpr std::uint64_t kLongGapNs = 100'000'000;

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

// Called after each frame has been handed to SDL.
void NoteFrame() {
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
    record[kCpuAtLast] = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    record[kLastTime] = now;
    // The script reads the file while this writes it: a reading taken in
    // between is one frame off at most, well within a window's spread.
    record[kFrames] += 1;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    NoteFrame();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    NoteFrame();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                            int count) {
    static const auto real =
        Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    NoteFrame();
    return result;
}
