#pragma once

// What the platform core needs from a backend. The core implements the
// window, message and display services of windows_api.h and direct_draw.h
// with their meaning (surfaces, blits, palettes, flip chain, loss, message
// queue); a backend only opens a window, shows finished frames, waits for
// the display, reports input and keeps time. The build links exactly one
// backend: sdl/ for the game, headless/ for tests, the replay tool and the
// benchmarks.

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/windows_api.h"

namespace backend {

enum class EventKind {
    Key,           // a key went down (auto-repeat included); virtualKey holds its code
    SystemKey,     // the same for Alt, F10 and any key pressed while Alt is held,
                   // which the window hears of as WM_SYSKEYDOWN
    FocusGained,   // the program became the active application
    FocusLost,     // another application took the display: every surface is lost
    Close,         // the window's close button
    SurfacesLost,  // the display was taken away for a moment: every surface is lost
};

struct Event {
    EventKind kind;
    int virtualKey;  // Windows virtual-key code, nonzero, for Key and SystemKey
    // For SystemKey: an Alt key was down as the key went down (Alt itself
    // included; F10 alone is the one system key without it). The window
    // hears of it in the key message's flags, which is what makes Alt+F4 a
    // close and F4 alone a key.
    bool altHeld = false;
};

// Called by the game's main first of all, before anything opens a
// descriptor, which could take the number of one the process was handed at
// its start: the backend notes what it was handed and keeps what it can
// use (SDL's: a Wayland connection in WAYLAND_SOCKET). Nothing undoes it.
void ReadHandedDescriptors();

// Called by CreateWindowExA: a hidden window with this title. Undone by
// CloseWindow. False when no window can be had; the backend has then
// already written one line on standard error saying why (no display, no
// window, no way to show pictures in it), so its caller adds none.
bool OpenWindow(const char* title, int width, int height);

// Called by ShowWindow: the window becomes visible and takes the focus.
void ShowWindow();

// Called by DestroyWindow.
void CloseWindow();

// The desktop's size in pixels, for GetSystemMetrics.
int ScreenWidth();
int ScreenHeight();

// Called by SetDisplayMode once the core has accepted 800 x 600 x 8: the
// window covers the desktop and shows each frame scaled to fit. False when
// the backend cannot show such frames.
bool EnterFullscreen(int width, int height);

// Called by ShowCursor whenever the display count crosses zero.
void ShowPointer(bool visible);

// Why a picture is shown: the flip of the chain, or a change made straight
// to the screen between flips.
enum class Showing {
    Flip,    // Flip exchanged the pictures: a new frame, counted as one
    Update,  // the primary surface was written into, or its palette changed
};

// Called by Flip, and by the primary surface and its palette whenever the
// program changes them directly, since the primary surface is what the
// monitor shows: show these width x height palette indices, `pitch` bytes
// from row to row, in these 256 colours. Only a Showing::Flip is a frame of
// its own; an update redraws the screen as it now stands.
void Present(const std::uint8_t* pixels, int width, int height, int pitch,
             const PALETTEENTRY* palette, Showing showing);

// Called by Flip with DDFLIP_WAIT after Present: returns when the display
// can take the next frame, never sooner than the next tick of a 60 Hz
// clock counted from the previous frame. Sleeps, never spins.
void WaitForNextFrame();

// Called by the message functions and by Flip: appends every event that
// has arrived since the last call. Never blocks.
void PollEvents(std::vector<Event>& out);

// Called by WaitMessage when the queue is empty: blocks until an event can
// be polled.
void WaitForEvents();

// The millisecond clock behind timeGetTime; wraps at 2^32.
std::uint32_t Milliseconds();

// Called by Sleep.
void SleepMilliseconds(std::uint32_t milliseconds);

// The calendar time in seconds, for CalendarTime.
std::time_t CalendarSeconds();

}  // namespace backend
