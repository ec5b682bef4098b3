#pragma once

// Turns SDL's events into the few the game's window hears of: key presses
// with their virtual-key codes (the system keys told apart), the program
// becoming active or inactive, and the close button. Everything else
// (mouse, key releases, typed text, window moves) is dropped.

#include <optional>

#include <SDL.h>

#include "platform/backend.h"

namespace sdl_backend {

// Whether SDL says the window's contents are gone or out of shape (it was
// exposed, or its size changed), so that the last frame must be shown
// again. The game itself never hears of it.
bool AsksForTheFrameAgain(const SDL_Event& event);

class EventTranslator {
public:
    std::optional<backend::Event> Translate(const SDL_Event& event);

    // The window was shown, which the game hears of as becoming active.
    void NoteActive() { active = true; }

private:
    // The game is told of each change once, as Windows tells it: SDL sends
    // a focus loss and a minimise for one switch away, and a restore and a
    // focus gain for the way back.
    std::optional<backend::Event> Activity(bool nowActive);

    bool active = false;
};

}  // namespace sdl_backend
