#pragma once

// What the SDL backend's files share: the one window with its renderer, and
// the hand-over between them. The game itself never sees these; the SDL
// check in the tests reads the window to see that it covers the desktop.

#include <SDL.h>

namespace sdl_backend {

// Starts SDL's video the first time it is needed: GetSystemMetrics asks for
// the desktop's size before any window exists. False, from then on, when
// there is no display that a person could see (SDL's video did not start,
// or only on its "offscreen" or "dummy" driver); the reason is then written
// to standard error once.
bool EnsureVideo();

// The game's window and its renderer; null before OpenWindow and after
// CloseWindow.
SDL_Window* Window();
SDL_Renderer* Renderer();

// Called by CloseWindow before the renderer goes: the frame texture belongs
// to the renderer and dies with it.
void ForgetFrameTexture();

// Shows the last frame presented, scaled to the window as it now is. Called
// by Present once the frame is in the texture, and by the input when SDL
// says the window was exposed or changed its size, which leaves its
// contents black or stale. The game is not asked then; a picture screen,
// which draws only when it is entered, stays on view.
void ShowLastFrame();

// Called by ShowWindow: the core tells the game it is active once the window
// is shown, so the focus events that SDL sends for the same change are not
// passed on a second time.
void NoteWindowActive();

}  // namespace sdl_backend
