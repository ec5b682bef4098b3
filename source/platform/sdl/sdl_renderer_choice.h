#pragma once

// Which of the two ways of showing frames (sdl_presenter.h) the game's
// window gets. What decides is whether SDL's accelerated renderer would
// draw on a GPU or on the CPU, and the only way to know is to make it and
// ask its OpenGL for its name. An OpenGL made in the game's process stays
// in its memory (some 66 MB, three times all the rest of the game) even
// once dropped, so a process forked for the purpose (forked_question.h)
// makes it and answers through a pipe; the game goes on starting its video
// meanwhile and reads the answer only when its window needs a presenter.

#include <memory>

#include <SDL.h>

#include "platform/sdl/sdl_presenter.h"

namespace sdl_backend {

// True for the OpenGL renderer names of the known CPU rasterisers, such as
// "llvmpipe (LLVM 15.0.6, 256 bits)". Null is no name.
bool IsSoftwareRasteriser(const char* openGlRenderer);

// The renderer the user names in SDL_RENDER_DRIVER, by SDL's own name for
// it ("software" for "SOFTWARE": SDL matches the names in any case), or
// null: an empty value, or a name none of SDL's renderers has, names none,
// and the backend then chooses as if the variable were unset.
const char* RendererTheUserNames();

// Run in the process forked to ask, and by nothing else: SDL's video
// started as the game starts it, but never on the connection handed over
// to the game in WAYLAND_SOCKET, a hidden window and the accelerated
// renderer the game would make for it. Nothing is cleaned up: the process
// ends right after. The answer is a byte: 'G' where a GPU draws, 'C' where
// OpenGL draws on the CPU, 'N' where no accelerated renderer can be made.
char AskHowOpenGlDraws();

// Called by EnsureVideo first of all, before SDL's video or the display is
// touched: forks the process that finds out how SDL's accelerated renderer
// would draw. Nobody is asked when the user names a renderer in
// SDL_RENDER_DRIVER, which is then taken as it is, or when neither DISPLAY
// nor a Wayland display that can be reached by its name names a desktop to
// draw on: a connection handed over in WAYLAND_SOCKET cannot be shared
// with the asking process.
void StartAskingHowOpenGlDraws();

// Called by EnsureVideo when the video did not start: the answer is no
// longer awaited.
void StopAskingHowOpenGlDraws();

// Which way frames go, once SDL's video has started: through the renderer
// the user names; into the window's own pixels, where OpenGL would draw on
// the CPU, where no accelerated renderer can be made, or where there is a
// desktop and no answer comes within a bound (nobody could be asked about
// the only desktop there is, a connection handed over); through the
// accelerated renderer where a GPU draws, or where there was no desktop to
// ask about. Waits for the answer the first time; called by ChoosePresenter.
enum class FramesGo {
    ThroughTheNamedRenderer,
    IntoTheWindowsPixels,
    ThroughTheAcceleratedRenderer,
};
FramesGo HowFramesGo();

// Called by OpenWindow: the presenter for the window, the way HowFramesGo
// says. The renderer the user names is taken (SDL's software renderer with
// the window's pixels kept out of OpenGL, as the window's surface keeps
// them); the accelerated renderer waits for the display's vertical sync
// where there is one; the window's own pixels need no OpenGL at all (SDL's
// software renderer where they are not of 32 bits). Null when nothing can
// show frames in the window.
std::unique_ptr<Presenter> ChoosePresenter(SDL_Window* window);

}  // namespace sdl_backend
