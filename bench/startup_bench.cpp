// From process start to the first frame shown, on the headless backend:
// the replay tool runs the whole game, exactly as the program does, until
// its first flip, and ends there. The wall time of the whole process is
// taken, its end included, and so is its peak resident memory.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

void BM_FirstFrame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glomper-first-frame-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "first_frame.script").string();
    std::ofstream(script) << "limit 0 1\n";
    const std::string tool = GLOMPER_REPLAY_TOOL;
    const std::string data = std::filesystem::current_path().string();
    const std::string output = folder.string();
    char* const arguments[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(data.c_str()),
                               const_cast<char*>(script.c_str()),
                               const_cast<char*>(output.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, tool.c_str(), &actions, nullptr, arguments, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the replay tool did not run to its first frame");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_resident_kb"] = static_cast<double>(usage.ru_maxrss);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstFrame)->Name("startup/first_frame")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
