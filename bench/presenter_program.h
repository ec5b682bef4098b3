#pragma once

// What the small SDL programs that scripts/bench --cpu runs beside the game
// share: a window that covers the desktop as the game's does, and a loop
// that shows a frame at every 60 Hz tick, as the game's flip paces it.

#include <SDL.h>

#include <functional>

namespace bench {

// A window covering the whole desktop, or null (SDL's error is set). SDL's
// video must be started. The window is opened at the game's 800 x 600, then
// laid over the desktop by hand, since a bare X server has no window
// manager to make a fullscreen window cover it, then made a fullscreen
// desktop window: the steps the game's own window takes.
SDL_Window* OpenDesktopWindow(const char* title, Uint32 flags);

// Shows frames until `seconds` have passed (0: until the program is asked
// to quit, by the window's close or by SIGTERM, which SDL turns into a
// quit). Each tick it takes the waiting events, then calls `show` with the
// number of the frame, from 0, which shows one frame and returns false
// when it cannot. Prints one line, "<name> frames <n> cpu_seconds <s>
// peak_kb <kb>", and returns the program's exit code: 0, or 1 when a frame
// could not be shown.
int ShowFramesAtSixtyHertz(const char* name, double seconds,
                           const std::function<bool(long frame)>& show);

// The seconds given on the command line, 0 when none.
double SecondsArgument(int argc, char** argv);

}  // namespace bench
