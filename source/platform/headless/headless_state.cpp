#include "platform/headless/headless_state.h"

#include "platform/test_hooks.h"

namespace headless {

State& TheState() {
    static State state;
    return state;
}

void Advance(std::uint32_t milliseconds) {
    State& state = TheState();
    state.now += milliseconds;
    state.elapsed += milliseconds;
}

void Reset() {
    TheState() = State{};
    platform::ResetCore();
}

}  // namespace headless
