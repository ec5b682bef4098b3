#pragma once

// Everything the headless backend holds, in one place so that Reset can
// put all of it back at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"

namespace headless {

// Without a run limit of its own, a run ends after five virtual minutes or
// this many frames, whichever comes first.
constexpr std::uint32_t kDefaultRunMilliseconds = 5 * 60 * 1000;
constexpr int kDefaultRunFlips = 5 * 60 * 60;

struct ScriptedEvent {
    backend::Event event;
    Moment when;
};

struct State {
    std::uint32_t now = kClockStart;
    std::uint64_t elapsed = 0;  // virtual milliseconds run since the start

    std::vector<ScriptedEvent> script;  // in the order scheduled
    bool timeLimited = true;
    std::uint32_t limitTime = kClockStart + kDefaultRunMilliseconds;
    int limitFlips = kDefaultRunFlips;
    bool closeOwed = false;  // the close button is to be pressed at the next poll
    RunEnd owedFor = RunEnd::None;
    RunEnd endedBy = RunEnd::None;  // why it was last pressed
    // When the close button was last pressed to end the run: past the limit
    // or in the quiet it is pressed again only once the clock or the frames
    // have moved on.
    std::uint32_t closePressedAt = 0;
    int closePressedAtFlip = -1;
    // The clock and the frame count at the last poll, and how many polls in
    // a row have found both where they were.
    std::uint64_t lastPollElapsed = 0;
    int lastPollFlip = 0;
    int stillPolls = 0;
    // `elapsed` at the last picture shown or scripted event delivered.
    std::uint64_t quietSince = 0;
    // `elapsed` at the last picture shown that differed from the screen
    // before it, or at the last scripted event delivered. Pictures are
    // compared only once the script has run out (headless_display.cpp).
    std::uint64_t unchangedSince = 0;

    int flipCount = 0;
    Frame lastFrame;
    std::vector<std::function<void(const Frame&)>> listeners;

    // The screen is the last flip's frame until something is shown between
    // flips, so that a flip copies its picture only once.
    int showCount = 0;
    Frame shown;
    bool screenIsLastFrame = true;
    std::vector<std::function<void(const Frame&)>> showListeners;
    struct ScreenWatch {
        std::uint32_t time;
        std::function<void(const Frame&)> listener;
    };
    std::vector<ScreenWatch> screenWatches;

    bool windowOpen = false;
    bool windowShown = false;
    std::string title;
    bool fullscreen = false;
    bool pointerVisible = true;
};

State& TheState();

// Moves the virtual clock on; only sleeping, waiting for a frame and
// waiting for input do.
void Advance(std::uint32_t milliseconds);

}  // namespace headless
