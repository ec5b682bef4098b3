// The game's input on SDL: the events of SDL's queue, translated, handed to
// the core's message queue when it asks.

#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_video.h"

namespace sdl_backend {

namespace {

EventTranslator translator;

// What WaitForEvents took from SDL's queue while it waited, for the next
// PollEvents.
std::vector<backend::Event> waiting;

// What the backend does itself, without the game: a window exposed or
// resized gets the last frame again as soon as SDL's events are looked at,
// between the sleeps of a picture screen and while the game, inactive,
// waits for a message.
void Heed(const SDL_Event& event) {
    if (AsksForTheFrameAgain(event)) {
        ShowLastFrame();
    }
}

}  // namespace

void NoteWindowActive() { translator.NoteActive(); }

}  // namespace sdl_backend

namespace backend {

// Called by the message functions and by Flip, as often as the game looks
// for messages. Never blocks. Before the window exists and after it has
// gone there is nothing to hear.
void PollEvents(std::vector<Event>& out) {
    out.insert(out.end(), sdl_backend::waiting.begin(), sdl_backend::waiting.end());
    sdl_backend::waiting.clear();
    if (sdl_backend::Window() == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        sdl_backend::Heed(event);
        if (auto translated = sdl_backend::translator.Translate(event)) {
            out.push_back(*translated);
        }
    }
}

// Called by WaitMessage while the game is inactive and its queue is empty:
// sleeps in SDL until an event the game hears of arrives (a mouse move over
// the window does not wake the game). Without a window it returns at once.
void WaitForEvents() {
    if (!sdl_backend::waiting.empty() || sdl_backend::Window() == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1) {
        sdl_backend::Heed(event);
        if (auto translated = sdl_backend::translator.Translate(event)) {
            sdl_backend::waiting.push_back(*translated);
            return;
        }
    }
}

}  // namespace backend
