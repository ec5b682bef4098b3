#pragma once

// The replay tool's input: a script of timed events for the headless
// backend and the flips whose frames are to be written out. The line format
// is described in README.md ("Replay tool").

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_control.h"

namespace replay {

struct ScriptEvent {
    backend::EventKind kind = backend::EventKind::Key;
    int virtualKey = 0;    // for EventKind::Key and EventKind::SystemKey
    bool altHeld = false;  // a system key pressed while Alt is held
    // A millisecond counted from the program's start (not yet shifted by
    // headless::kClockStart), or a flip number.
    headless::Moment when;
};

struct Script {
    std::vector<ScriptEvent> events;   // in the order of the file
    std::vector<int> shotFlips;        // flips whose frames are written, in the order of the file
    // Moments, in milliseconds from the program's start, at which what the
    // screen shows is written, in the order of the file.
    std::vector<std::uint32_t> screenTimes;
    bool hasLimit = false;
    std::uint32_t limitMilliseconds = 0;
    int limitFlips = 0;
};

// Reads a whole script. On the first line that is not understood, false
// with `error` naming the line by its number ("line 3: ...").
bool ParseScript(std::istream& in, Script& script, std::string& error);

// One line into `script`; false with the reason in `error`. Blank lines and
// comments are accepted and add nothing.
bool ParseScriptLine(const std::string& line, Script& script, std::string& error);

}  // namespace replay
