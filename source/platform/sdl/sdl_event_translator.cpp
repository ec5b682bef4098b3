#include "platform/sdl/sdl_event_translator.h"

#include "platform/sdl/sdl_key_map.h"

namespace sdl_backend {

bool AsksForTheFrameAgain(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                             event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

std::optional<backend::Event> EventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Held keys repeat, as they do on Windows; the game's menus and
            // steering expect it. Alt and the keys pressed with it are the
            // system's (Alt+Tab among them): the game's screens must not
            // take them for a key of their own.
            const SDL_Keysym& keysym = event.key.keysym;
            const backend::EventKind kind = IsSystemKey(keysym.sym, keysym.mod)
                                                ? backend::EventKind::SystemKey
                                                : backend::EventKind::Key;
            return backend::Event{kind, VirtualKeyFor(keysym.sym, keysym.scancode),
                                  AltHeld(keysym.sym, keysym.mod)};
        }
        case SDL_QUIT:
            return backend::Event{backend::EventKind::Close, 0};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return backend::Event{backend::EventKind::Close, 0};
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Activity(true);
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Activity(false);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

std::optional<backend::Event> EventTranslator::Activity(bool nowActive) {
    if (nowActive == active) {
        return std::nullopt;
    }
    active = nowActive;
    return backend::Event{nowActive ? backend::EventKind::FocusGained : backend::EventKind::FocusLost,
                          0};
}

}  // namespace sdl_backend
