// glomper-replay <data folder> <script file> [<output folder>]
//
// Runs the whole game on the headless backend in the data folder, fed by
// the script's events, prints one line per presented frame and one per
// picture shown between frames, each as it happens, and writes the frames
// and the screens that the script asks for as BMP files. Exits with the
// game's own exit code; 2 for whatever is refused before the run starts (the
// command line, the script, the data folder, an output folder that cannot
// be made), 3 when a frame that was asked for could not be written or never
// came. When the run was ended by the backend's close button rather than by
// the game or the script, one line on standard error says why.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "platform/headless/headless_control.h"
#include "platform/program_line.h"
#include "platform/quoted_text.h"
#include "platform/standard_descriptors.h"
#include "platform/windows_api.h"
#include "replay_script.h"

namespace {

// Any non-null value: the game stores its instance handle and never reads it.
HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

// One line of the tool's own on standard error. Paths and words it was
// given are shown (quoted_text.h), so that none breaks the line.
void Say(const std::string& text) { platform::SayOnStandardError("glomper-replay", text); }

constexpr int kBadInput = 2;
constexpr int kFrameNotWritten = 3;

std::string ShotName(int flip) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.bmp", flip);
    return name;
}

std::string ScreenName(std::uint32_t milliseconds) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%06u.bmp", static_cast<unsigned>(milliseconds));
    return name;
}

// Script times count from the program's start; the virtual clock does not.
void ScheduleScript(const replay::Script& script) {
    for (const replay::ScriptEvent& event : script.events) {
        headless::Moment when = event.when;
        if (!when.beforeFlip) {
            when.value += headless::kClockStart;
        }
        if (event.altHeld) {
            headless::ScheduleAltKey(event.virtualKey, when);
        } else {
            headless::Schedule(event.kind, when, event.virtualKey);
        }
    }
    if (script.hasLimit) {
        // The script counts from the start of the run, the backend's limit
        // is a reading of its clock; 0 stays "no limit on time".
        const std::uint32_t limitTime =
            script.limitMilliseconds == 0 ? 0 : headless::kClockStart + script.limitMilliseconds;
        headless::SetRunLimit(limitTime, script.limitFlips);
    }
}

// Why the headless backend pressed the close button; empty when it never
// did (the game quit, or the script closed the window).
std::string EndReason(headless::RunEnd end) {
    switch (end) {
        case headless::RunEnd::None:
            return "";
        case headless::RunEnd::Limit:
            return "the run limit was reached";
        case headless::RunEnd::Quiet:
            return "for " + std::to_string(headless::kQuietMilliseconds / 1000) +
                   " s nothing was shown and no scripted event came, and none was left to come";
        case headless::RunEnd::Unchanging:
            return "for " + std::to_string(headless::kQuietMilliseconds / 1000) +
                   " s the screen showed the same picture, and no scripted event was left";
        case headless::RunEnd::StandingStill:
            return "the game went on for " + std::to_string(headless::kStillPolls) +
                   " polls without the clock or the frames moving";
        case headless::RunEnd::NothingToCome:
            return "the game waited for input that the script will never send";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, before the script, the data files or the frames are
    // opened, so that none of them can take the number of a closed
    // standard descriptor.
    platform::OpenClosedStandardDescriptors();
    // A line at a time, also into a file or a pipe, so that a log shows
    // how far a run has come while it runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: glomper-replay <data folder> <script file> [<output folder>]\n");
        return kBadInput;
    }
    std::error_code failure;
    const std::filesystem::path dataFolder = std::filesystem::absolute(argv[1], failure);
    const std::filesystem::path scriptFile = argv[2];
    const std::filesystem::path outputFolder =
        std::filesystem::absolute(argc == 4 ? argv[3] : ".", failure);
    if (failure) {
        Say(failure.message());
        return kBadInput;
    }

    std::ifstream in(scriptFile);
    if (!in) {
        Say("cannot read the script " + platform::Quoted(argv[2]));
        return kBadInput;
    }
    replay::Script script;
    std::string error;
    if (!replay::ParseScript(in, script, error)) {
        Say(platform::Quoted(argv[2]) + ": " + error);
        return kBadInput;
    }
    if (!script.shotFlips.empty() || !script.screenTimes.empty()) {
        std::filesystem::create_directories(outputFolder, failure);
        if (failure) {
            Say("cannot make " + platform::Quoted(outputFolder.string()) + ": " +
                failure.message());
            return kBadInput;
        }
    }

    // The game opens its files by bare name in the current folder.
    std::filesystem::current_path(dataFolder, failure);
    if (failure) {
        Say("cannot enter " + platform::Quoted(argv[1]) + ": " + failure.message());
        return kBadInput;
    }

    headless::Reset();
    ScheduleScript(script);
    std::set<int> wanted(script.shotFlips.begin(), script.shotFlips.end());
    bool allWritten = true;
    auto write = [&](const headless::Frame& frame, const std::string& name) {
        const std::string path = (outputFolder / name).string();
        if (!headless::WriteBmp(frame, path)) {
            Say("cannot write " + platform::Quoted(path));
            allWritten = false;
        }
    };
    headless::OnPresent([&](const headless::Frame& frame) {
        std::printf("flip %d time %u\n", frame.number,
                    static_cast<unsigned>(frame.time - headless::kClockStart));
        if (wanted.erase(frame.number) != 0) {
            write(frame, ShotName(frame.number));
        }
    });
    headless::OnShow([](const headless::Frame& frame) {
        std::printf("show time %u\n", static_cast<unsigned>(frame.time - headless::kClockStart));
    });
    std::set<std::uint32_t> screensLeft(script.screenTimes.begin(), script.screenTimes.end());
    for (std::uint32_t time : screensLeft) {
        headless::WatchScreen(headless::kClockStart + time, [&, time](const headless::Frame& frame) {
            screensLeft.erase(time);
            write(frame, ScreenName(time));
        });
    }

    static char commandLine[] = "";
    const int exitCode = WinMain(kInstance, nullptr, commandLine, SW_SHOWNORMAL);
    std::fflush(stdout);
    const std::string reason = EndReason(headless::EndedBy());
    if (!reason.empty()) {
        Say("the close button ended the run: " + reason);
    }

    for (int flip : wanted) {
        Say("the run ended before flip " + std::to_string(flip));
        allWritten = false;
    }
    for (std::uint32_t time : screensLeft) {
        Say("the run ended before " + std::to_string(time) + " ms");
        allWritten = false;
    }
    return allWritten ? exitCode : kFrameNotWritten;
}
