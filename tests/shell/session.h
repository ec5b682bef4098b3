#pragma once

// Scripted sessions of the whole program on the headless backend: the real
// WinMain with everything, fed by scheduled events, with a record of every
// presented frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "generated_data.h"
#include "platform/headless/headless_control.h"

namespace shell_testing {

using testing_support::GeneratedDataFolder;

// Copies every file of one folder into another.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// What the game looked like at one flip, read while it was presented.
struct FlipRecord {
    int number = 0;
    std::uint32_t time = 0;  // milliseconds since the program started
    int screen = 0;          // g_ScreenState
    int playerX = 0;
    int playerY = 0;
    int playerDirection = 0;
    bool paused = false;
    int lives = 0;
    int dotsEaten = 0;
    bool pointerVisible = true;
    bool banner[3] = {false, false, false};
};

// Records every flip of a run; keeps the whole frame of the flips asked for.
class Recorder {
public:
    Recorder();
    void Keep(int flip) { wanted.insert(flip); }
    // Runs at every flip, after the record is taken; it may still ask for
    // the flip's frame to be kept.
    void OnEachFlip(std::function<void(const headless::Frame&, const FlipRecord&)> action) {
        extra = std::move(action);
    }

    const std::vector<FlipRecord>& Flips() const { return flips; }
    const FlipRecord& At(int flip) const { return flips.at(static_cast<std::size_t>(flip - 1)); }
    const headless::Frame& Frame(int flip) const { return frames.at(flip); }
    bool Has(int flip) const { return frames.count(flip) != 0; }
    // The first flip at or after `from` that shows `screen`; 0 when none.
    int FirstOn(int screen, int from = 1) const;

private:
    std::vector<FlipRecord> flips;
    std::set<int> wanted;
    std::map<int, headless::Frame> frames;
    std::function<void(const headless::Frame&, const FlipRecord&)> extra;
};

// Runs the program in the current folder and answers its exit code.
int RunProgram();

// A script's times count from the program's start, as the replay tool's do.
headless::Moment AtMs(std::uint32_t milliseconds);

// A space before each of flips 2 to count + 1: the logo shows at flip 1,
// and each space leads on, to the title at flip 2 and the menu at flip 3.
void ScheduleSpaces(int count);
// The two spaces that lead from the logo through the title to the menu.
void ScheduleMenu();

// The keys that lead from the logo through the title and the menu into a
// new game: the get-ready sequence's twelve frames are flips 4 to 15 and
// play begins with the frame of flip 16.
constexpr int kFirstGetReadyFlip = 4;
constexpr int kFirstPlayFlip = 16;
void ScheduleNewGame();

// For a recorder's OnEachFlip: a right key before the next flip whenever
// the player stands still in play, as it does on its start node after every
// get-ready. With chaser 1 on node 15 of the fixture level, the player runs
// into it after each get-ready until the game is lost.
void RunRightWhenStill(const headless::Frame& frame, const FlipRecord& record);

}  // namespace shell_testing
