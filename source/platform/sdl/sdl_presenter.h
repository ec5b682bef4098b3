#pragma once

// The two ways the SDL backend shows frames in the game's window. Where a
// GPU draws, SDL's accelerated renderer does the work: the frame goes into
// a texture that the GPU scales. Where SDL's renderer would draw on the CPU
// (an OpenGL such as llvmpipe, a virtual X server, no graphics driver), the
// backend scales each frame itself in one pass straight into the window's
// own pixels and sends the display only what changed, which costs a
// fraction of any renderer. sdl_renderer_choice.h chooses between them.

#include <memory>

#include <SDL.h>

#include "platform/sdl/shown_frame.h"

namespace sdl_backend {

class Presenter {
public:
    virtual ~Presenter() = default;

    // Shows the frame, scaled to the window as it now is.
    virtual void Show(const ShownFrame& frame) = 0;

    // Shows the last frame again, whole, with its bars: the window was
    // exposed or changed its size, which leaves its contents black or
    // stale. Before the first frame the window is made black.
    virtual void ShowAgain() = 0;

    // "window surface", or the name of the SDL renderer used.
    virtual const char* Name() const = 0;
};

// Keeps SDL from holding the window's own pixels (its surface, which SDL's
// software renderer draws into too) in a texture of an OpenGL renderer,
// which SDL does wherever it can make one, also on an OpenGL that draws on
// the CPU. A user's own SDL_FRAMEBUFFER_ACCELERATION still holds. Called
// before the window's surface is first asked for: SDL decides only then.
void KeepWindowPixelsOutOfOpenGl();

// Frames painted into the window's surface (SDL_GetWindowSurface). Null
// when the window has none of 32-bit pixels.
std::unique_ptr<Presenter> MakeWindowSurfacePresenter(SDL_Window* window);

// Frames shown through this renderer of the window, which the presenter
// then owns. Null when there is no renderer.
std::unique_ptr<Presenter> MakeRendererPresenter(SDL_Renderer* renderer);

}  // namespace sdl_backend
