// Showing the game's frames on SDL through the window's presenter, and the
// wait that paces the game at no more than 60 frames a second.

#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/sdl/sdl_frame_clock.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_video.h"

namespace sdl_backend {

namespace {

std::unique_ptr<Presenter> presenter;
FrameClock frameClock;

}  // namespace

bool MakePresenter(SDL_Window* window) {
    presenter = ChoosePresenter(window);
    return presenter != nullptr;
}

void DropPresenter() { presenter.reset(); }

const char* PresenterName() { return presenter != nullptr ? presenter->Name() : ""; }

void ShowLastFrame() {
    if (presenter != nullptr) {
        presenter->ShowAgain();
    }
}

}  // namespace sdl_backend

namespace backend {

// Called by Flip with the new front picture, and between flips whenever the
// game writes into the primary surface or changes its colours: both are
// shown alike, since the primary surface is what the monitor shows.
// Without a window (before CreateWindowExA, after DestroyWindow) nothing is
// shown.
void Present(const std::uint8_t* pixels, int width, int height, int pitch,
             const PALETTEENTRY* palette, Showing) {
    const sdl_backend::ShownFrame frame{pixels, width, height, pitch, palette};
    if (sdl_backend::presenter == nullptr || !frame.Valid()) {
        return;
    }
    sdl_backend::presenter->Show(frame);
}

// Called by Flip with DDFLIP_WAIT, after Present. Where the renderer waits
// for the display's vertical sync, Present has waited already; the frame
// clock then only keeps a faster display at 60 frames a second, and where
// there is no sync (the window's surface has none) it is the whole wait.
void WaitForNextFrame() { sdl_backend::frameClock.WaitForNextTick(); }

}  // namespace backend
