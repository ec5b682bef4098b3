// The benchmark programs' entry: the game's start-up in the generated data
// folder, in the order the program's own entry takes it (window, display,
// level graphics, maze, world, clock), then the benchmarks on the started
// game. A start-up that fails ends the run with an error, so that a smoke
// run of the benchmarks fails too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "play_session.h"
#include "platform/windows_api.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The game opens its data files by bare name.
    std::error_code error;
    std::filesystem::current_path(GLOMPER_BUILT_DATA_DIR, error);
    if (error) {
        std::fprintf(stderr, "cannot enter the data folder %s\n", GLOMPER_BUILT_DATA_DIR);
        return 1;
    }
    const bool started = StartGame();
    if (started) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        std::fprintf(stderr, "the game does not start in %s\n", GLOMPER_BUILT_DATA_DIR);
    }
    // Destroying the window gives the display and the animations back, as
    // at the end of the program.
    if (g_MainWindow != nullptr) {
        DestroyWindow(g_MainWindow);
    }
    benchmark::Shutdown();
    return started ? 0 : 1;
}
