// The benchmark programs' entry: the game's start-up in the generated data
// folder, in the order the program's own entry takes it (window, display,
// level graphics, maze, world, clock), then the benchmarks on the started
// game. A start-up that fails ends the run with an error, so that a smoke
// run of the benchmarks fails too.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "maze/load_maze.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "shell/main_window.h"
#include "world/load_objects.h"
#include "world/timer.h"

namespace {

HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

bool StartGame() {
    // Every flip polls for input, and past the headless run limit each poll
    // would press the close button once more. The benchmarks never take a
    // message, so the presses would only pile up in the queue: they run
    // without a limit.
    headless::SetRunLimit(0, 0);
    g_Instance = kInstance;
    g_MainWindow = CreateMainWindow("Glomper", kInstance);
    if (g_MainWindow == nullptr) {
        return false;
    }
    ShowWindow(g_MainWindow, SW_SHOWNORMAL);
    UpdateWindow(g_MainWindow);
    SetFocus(g_MainWindow);
    ShowCursor(FALSE);
    if (!InitDirectDraw(g_MainWindow) || !LoadLevelGraphics() || !LoadMaze() || !LoadObjects()) {
        return false;
    }
    g_Timer.Start();
    return true;
}

}  // namespace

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
