#pragma once

// What the SDL backend's files share: the one window with the presenter
// that shows frames in it, and the hand-over between them. The game itself
// never sees these; the SDL checks in the tests read the window to see
// that it covers the desktop, and the presenter's name to see which way
// frames are shown.

#include <string>

#include <SDL.h>

namespace sdl_backend {

// Starts SDL's video the first time it is needed: GetSystemMetrics asks for
// the desktop's size before any window exists. False, from then on, when
// there is no display that a person could see (SDL's video did not start,
// or only on its "offscreen" or "dummy" driver); the reason is then written
// to standard error, in one line, once.
bool EnsureVideo();

// The value of an environment variable that is set and not empty, or null:
// the desktop's DISPLAY and WAYLAND_DISPLAY, and the user's own choices
// for SDL.
const char* Setting(const char* variable);

// Whether the Wayland library could reach a display by its name: the
// display's socket is WAYLAND_DISPLAY, or "wayland-0" where that is unset,
// and it is named by its absolute path or lies in the folder that
// XDG_RUNTIME_DIR names by its absolute path. The library looks for it
// only where no connection was handed over in WAYLAND_SOCKET
// (wayland_socket.h), and writes a line of its own to standard error where
// it finds no such folder.
bool WaylandDisplayCanBeReached();

// Whether SDL could reach a Wayland display at all: through the connection
// handed over in WAYLAND_SOCKET, which the library takes first, or by the
// display's name. The one rule the choice of video drivers, the question
// of how OpenGL draws and the line about a missing display share.
bool WaylandCanBeReached();

// SDL's reason for a failure, for a line of the game's: "SDL: " and SDL's
// words, the bytes that would not print and backslashes escaped
// (quoted_text.h), so that a reason that prints reads word for word and
// none breaks the line; "SDL gave no reason" when it gave none.
std::string SdlSays(const char* reason);

// Why SDL found no display, for the line the game writes then, from the
// settings as the game was started with them. A driver the user named in
// SDL_VIDEODRIVER is answered for by SDL (`sdlReason`, as SdlSays shows
// it); otherwise the reason names what was looked at where nothing
// answered, and what could not be looked at, and why. A WAYLAND_SOCKET
// that named no connection is named as such.
std::string NoDisplayReason(const std::string& sdlReason);

// Called before SDL's video starts, by EnsureVideo and by the process that
// asks how OpenGL draws: unless the user names SDL's video driver, SDL is
// kept from looking for a Wayland display where none can be reached
// (WaylandCanBeReached). It would find none there, and the Wayland library
// would add its line to the game's.
void ChooseVideoDrivers();

// The game's window; null before OpenWindow and after CloseWindow.
SDL_Window* Window();

// Called by OpenWindow once the window exists, and by CloseWindow before it
// goes: the presenter that shows frames in it (sdl_renderer_choice.h).
// False when none can be made.
bool MakePresenter(SDL_Window* window);
void DropPresenter();

// "window surface", or the SDL renderer's name; "" without a window.
const char* PresenterName();

// Shows the last frame presented, whole, scaled to the window as it now is.
// Called by ShowWindow, which makes the window black, and by the input when
// SDL says the window was exposed or changed its size, which leaves its
// contents black or stale. The game is not asked then; a picture screen,
// which draws only when it is entered, stays on view.
void ShowLastFrame();

// Called by ShowWindow: the core tells the game it is active once the window
// is shown, so the focus events that SDL sends for the same change are not
// passed on a second time.
void NoteWindowActive();

}  // namespace sdl_backend
