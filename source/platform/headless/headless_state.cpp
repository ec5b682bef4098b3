#include "platform/headless/headless_state.h"

#include "platform/test_hooks.h"

namespace headless {

State& TheState() {
    static State state;
    return state;
}

void Advance(std::uint32_t milliseconds) {
    State& state = TheState();
    const std::uint32_t before = state.now;
    state.now += milliseconds;
    state.elapsed += milliseconds;
    // A watched moment that the clock has just passed saw the screen as it
    // stands now: nothing is presented while the clock moves. Read across
    // the 32-bit wrap, as every clock reading is.
    auto& watches = state.screenWatches;
    for (std::size_t i = 0; i < watches.size();) {
        const std::uint32_t sinceBefore = watches[i].time - before;
        if (sinceBefore < milliseconds) {
            const auto listener = std::move(watches[i].listener);
            watches.erase(watches.begin() + static_cast<std::ptrdiff_t>(i));
            listener(Screen());
        } else {
            ++i;
        }
    }
}

void Reset() {
    TheState() = State{};
    platform::ResetCore();
}

}  // namespace headless
