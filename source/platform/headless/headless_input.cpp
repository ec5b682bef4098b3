#include <algorithm>
#include <limits>

#include "platform/headless/headless_state.h"

namespace headless {

namespace {

// How far ahead of now a clock reading lies, read across the 32-bit wrap.
// A reading more than 2^31 - 1 ms ahead would read as passed: the replay
// script's reader refuses every time later than that after the start
// (kMaxMilliseconds in tools/replay/replay_script.cpp).
std::int32_t Ahead(std::uint32_t time, std::uint32_t now) {
    return static_cast<std::int32_t>(time - now);
}

bool Due(const ScriptedEvent& scripted) {
    const State& state = TheState();
    if (scripted.when.beforeFlip) {
        return static_cast<std::uint64_t>(state.flipCount) + 1 >= scripted.when.value;
    }
    return Ahead(static_cast<std::uint32_t>(scripted.when.value), state.now) <= 0;
}

bool RunLimitPassed() {
    const State& state = TheState();
    return (state.timeLimited && Ahead(state.limitTime, state.now) < 0) ||
           (state.limitFlips > 0 && state.flipCount >= state.limitFlips);
}

// Whether the clock alone could still bring something: a timed event, or a
// watched moment of the screen. An event that waits for a flip needs the
// program to show something first.
bool SomethingTimedToCome() {
    const State& state = TheState();
    const bool timedEvent = std::any_of(state.script.begin(), state.script.end(),
                                        [](const ScriptedEvent& s) { return !s.when.beforeFlip; });
    return timedEvent || !state.screenWatches.empty();
}

// A game that has shown nothing for a minute since its last scripted
// event, with nothing left to come, stays as it is for ever: its own
// timeouts (the logo's and the title's) are far shorter.
bool Quiet() {
    const State& state = TheState();
    return state.elapsed - state.quietSince >= kQuietMilliseconds && !SomethingTimedToCome();
}

// A game whose script has run out and whose screen has not changed for a
// minute, though it may flip every frame, stays as it is for ever too: a
// game paused in play, say. Frames still flipping could bring an event
// waiting for a flip, so the script must be empty.
bool Unchanging() {
    const State& state = TheState();
    return state.script.empty() && state.screenWatches.empty() &&
           state.elapsed - state.unchangedSince >= kQuietMilliseconds;
}

// Counts the polls in a row that find the clock and the frame count where
// the poll before left them.
void NoteStillness() {
    State& state = TheState();
    const bool still =
        state.elapsed == state.lastPollElapsed && state.flipCount == state.lastPollFlip;
    state.stillPolls = still ? state.stillPolls + 1 : 0;
    state.lastPollElapsed = state.elapsed;
    state.lastPollFlip = state.flipCount;
}

// Why the close button is to be pressed at this poll, or RunEnd::None.
// Past the limit or in the quiet, a loop that only empties the queue must
// still come to an end: the button is pressed again only when time or
// frames have moved since the last press, or when the program waits for
// input. A program that stands still gets it again after every kStillPolls.
RunEnd EndNow() {
    State& state = TheState();
    if (state.closeOwed) {
        return state.owedFor;
    }
    if (state.stillPolls >= kStillPolls) {
        return RunEnd::StandingStill;
    }
    const bool movedOn =
        state.closePressedAtFlip != state.flipCount || state.closePressedAt != state.now;
    if (!movedOn) {
        return RunEnd::None;
    }
    if (RunLimitPassed()) {
        return RunEnd::Limit;
    }
    if (Quiet()) {
        return RunEnd::Quiet;
    }
    return Unchanging() ? RunEnd::Unchanging : RunEnd::None;
}

void OweClose(RunEnd reason) {
    State& state = TheState();
    state.closeOwed = true;
    state.owedFor = reason;
}

}  // namespace

void Schedule(backend::EventKind kind, Moment when, int virtualKey) {
    TheState().script.push_back({backend::Event{kind, virtualKey}, when});
}

void ScheduleKey(int virtualKey, Moment when) {
    Schedule(backend::EventKind::Key, when, virtualKey);
}

void ScheduleAltKey(int virtualKey, Moment when) {
    TheState().script.push_back(
        {backend::Event{backend::EventKind::SystemKey, virtualKey, true}, when});
}

void SetRunLimit(std::uint32_t milliseconds, int flips) {
    State& state = TheState();
    state.timeLimited = milliseconds != 0;
    state.limitTime = milliseconds;
    state.limitFlips = flips;
}

RunEnd EndedBy() { return TheState().endedBy; }

}  // namespace headless

namespace backend {

void PollEvents(std::vector<Event>& out) {
    headless::State& state = headless::TheState();
    auto& script = state.script;
    for (auto it = script.begin(); it != script.end();) {
        if (headless::Due(*it)) {
            out.push_back(it->event);
            it = script.erase(it);
            state.quietSince = state.elapsed;
            state.unchangedSince = state.elapsed;
        } else {
            ++it;
        }
    }
    headless::NoteStillness();
    const headless::RunEnd reason = headless::EndNow();
    if (reason != headless::RunEnd::None) {
        state.closeOwed = false;
        state.stillPolls = 0;
        state.closePressedAt = state.now;
        state.closePressedAtFlip = state.flipCount;
        state.endedBy = reason;
        out.push_back(Event{EventKind::Close, 0});
    }
}

void WaitForEvents() {
    headless::State& state = headless::TheState();
    if (headless::RunLimitPassed()) {
        headless::OweClose(headless::RunEnd::Limit);
        return;
    }
    if (state.closeOwed) {
        return;
    }
    std::int32_t nearest = std::numeric_limits<std::int32_t>::max();
    bool timed = false;
    for (const headless::ScriptedEvent& scripted : state.script) {
        if (headless::Due(scripted)) {
            return;
        }
        if (!scripted.when.beforeFlip) {
            timed = true;
            nearest = std::min(
                nearest,
                headless::Ahead(static_cast<std::uint32_t>(scripted.when.value), state.now));
        }
    }
    if (timed) {
        headless::Advance(static_cast<std::uint32_t>(nearest));
        return;
    }
    // Nothing could ever arrive: no flip happens while the program waits.
    // The close button ends the run instead of a wait for ever.
    headless::OweClose(headless::RunEnd::NothingToCome);
}

}  // namespace backend
