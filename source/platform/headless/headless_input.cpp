#include <algorithm>
#include <limits>

#include "platform/headless/headless_state.h"

namespace headless {

namespace {

// How far ahead of now a clock reading lies, read across the 32-bit wrap.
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

}  // namespace

void Schedule(backend::EventKind kind, Moment when, int virtualKey) {
    TheState().script.push_back({backend::Event{kind, virtualKey}, when});
}

void ScheduleKey(int virtualKey, Moment when) {
    Schedule(backend::EventKind::Key, when, virtualKey);
}

void SetRunLimit(std::uint32_t milliseconds, int flips) {
    State& state = TheState();
    state.timeLimited = milliseconds != 0;
    state.limitTime = milliseconds;
    state.limitFlips = flips;
}

}  // namespace headless

namespace backend {

void PollEvents(std::vector<Event>& out) {
    headless::State& state = headless::TheState();
    auto& script = state.script;
    for (auto it = script.begin(); it != script.end();) {
        if (headless::Due(*it)) {
            out.push_back(it->event);
            it = script.erase(it);
        } else {
            ++it;
        }
    }
    // Past the limit, a loop that only empties the queue must still come to
    // an end: the button is pressed again only when time or frames have
    // moved since the last press, or when the program waits for input.
    const bool movedOn =
        state.closePressedAtFlip != state.flipCount || state.closePressedAt != state.now;
    if (state.closeOwed || (headless::RunLimitPassed() && movedOn)) {
        state.closeOwed = false;
        state.closePressedAt = state.now;
        state.closePressedAtFlip = state.flipCount;
        out.push_back(Event{EventKind::Close, 0});
    }
}

void WaitForEvents() {
    headless::State& state = headless::TheState();
    if (headless::RunLimitPassed()) {
        state.closeOwed = true;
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
    state.closeOwed = true;
}

}  // namespace backend
