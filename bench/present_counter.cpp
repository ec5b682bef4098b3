// A measuring aid for scripts/bench --cpu, loaded into a program with
// LD_PRELOAD: counts the program's SDL_RenderPresent calls and notes when
// the first ones came, in a small file that the script reads while the
// program runs, since neither the game nor SDL reports its frames.
//
// The file, named by GLOMPER_PRESENT_COUNT_FILE, holds five 64-bit
// numbers: the presents so far, and the calendar times of the first four
// in nanoseconds. The game's fourth is its first frame, the logo's flip:
// before it come the black window it shows at once, and the screen shown
// anew as the level's colours and then the logo's are set.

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

constexpr std::uint64_t kTimes = 4;
constexpr std::size_t kRecordSize = (1 + kTimes) * sizeof(std::uint64_t);

std::uint64_t* Record() {
    static std::uint64_t* record = [] () -> std::uint64_t* {
        const char* name = std::getenv("GLOMPER_PRESENT_COUNT_FILE");
        if (name == nullptr) {
            return nullptr;
        }
        const int file = open(name, O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || ftruncate(file, kRecordSize) != 0) {
            return nullptr;
        }
        void* mapped =
            mmap(nullptr, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return mapped == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(mapped);
    }();
    return record;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    if (std::uint64_t* record = Record()) {
        if (record[0] < kTimes) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            record[1 + record[0]] = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                                    static_cast<std::uint64_t>(now.tv_nsec);
        }
        record[0] += 1;
    }
}
