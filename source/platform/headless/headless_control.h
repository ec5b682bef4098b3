#pragma once

// The headless backend's controls, for tests, the replay tool and the
// benchmarks. The headless backend has no window and no display: its clock
// is virtual and moves only when the program sleeps or flips, its input is
// a script of events, and every frame the program presents is kept for the
// test to look at. The same script gives the same frames on every run.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/windows_api.h"

namespace headless {

constexpr std::uint32_t kClockStart = 1000000;         // timeGetTime at start-up
constexpr std::int64_t kCalendarStart = 1800000000;    // CalendarTime at start-up, seconds

// One presented picture: 800 x 600 palette indices, row after row, with the
// 256 colours in force when it was shown. A flip presents a new frame; a
// write into the primary surface or a change of its palette between flips
// shows the screen as it then stands, which is no frame of its own.
struct Frame {
    int number = 0;          // 1 for the first flip of the run; for a picture shown
                             // between flips, the number of the flip before it
    bool flipped = true;     // false for a picture shown between flips
    std::uint32_t time = 0;  // the virtual clock when it was presented
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<PALETTEENTRY, 256> palette{};

    // Outside the frame: index 0 and its colour.
    std::uint8_t IndexAt(int x, int y) const;
    PALETTEENTRY ColourAt(int x, int y) const;
};

// When a scripted event arrives: at the first poll at or after a virtual
// millisecond (a reading of the virtual clock as Now() gives it, which
// starts at kClockStart), or at the first poll after flip `flip - 1`, so
// that it is seen before flip `flip` is presented. Events due at the same
// poll arrive in the order they were scheduled.
struct Moment {
    bool beforeFlip = false;
    std::uint64_t value = 0;

    static Moment AtMillisecond(std::uint32_t time) { return {false, time}; }
    static Moment BeforeFlip(int flip) { return {true, static_cast<std::uint64_t>(flip)}; }
};

// Back to a fresh start: clock at kClockStart, no script, no frames, no
// faults, no run limit beyond the default.
void Reset();

// Virtual clock. Sleep(n) moves it on by n, each flip with DDFLIP_WAIT to
// the next tick of 60 a second (tick k at the first whole millisecond not
// before k / 60 s from the start, so that 60 frames take 1000 ms), and a
// wait for input to the next scripted time. SetNow sets the reading only:
// the ticks and the calendar count the time run since the start.
std::uint32_t Now();
void SetNow(std::uint32_t milliseconds);

// Input script. A SystemKey given to Schedule comes without Alt, as F10
// alone does; ScheduleAltKey is a key pressed while Alt is held, which the
// window hears of as a system key with Alt's flag (VK_F4: Alt+F4, which
// closes the window; VK_MENU: Alt itself).
void Schedule(backend::EventKind kind, Moment when, int virtualKey = 0);
void ScheduleKey(int virtualKey, Moment when);
void ScheduleAltKey(int virtualKey, Moment when);

// Once the virtual clock passes `milliseconds` (a reading as Now() gives
// it, not a duration; 0: no limit in time) or `flips` frames have been
// presented (0: no limit in frames), the close button is pressed at every
// poll at which the clock or the frame count has moved on since its last
// press, and whenever the program waits for input, so that a run that has
// lost its way still ends while a loop that only empties the queue does
// too. WaitMessage with nothing left to deliver presses it as well. By
// default a run ends five virtual minutes after kClockStart or after 18000
// frames.
void SetRunLimit(std::uint32_t milliseconds, int flips);

// Whatever the limit, a run also ends in three more ways, so that every run
// ends. Quiet: for kQuietMilliseconds of virtual time nothing has been
// shown (no frame, no picture between frames) and no scripted event has
// arrived, and nothing the clock could bring is left, neither a timed event
// nor a watched moment of the screen (an event waiting for a flip cannot
// come while nothing is shown). Unchanging: the script has run out, no
// screen is watched, and for kQuietMilliseconds every picture shown has
// been the very picture, in the very colours, that the screen showed
// before it, as a game left paused in play shows. Standing still: kStillPolls polls in a row
// at which neither the clock nor the frame count has moved, as when the
// program retries a failing restore at every pass without sleeping or
// flipping; the button is pressed again after every further kStillPolls.
// No game loop polls that often without time passing: a pass polls once
// or twice, and a message costs two polls, so that only more than
// kStillPolls / 2 events due at one moment could be cut short.
constexpr std::uint32_t kQuietMilliseconds = 60000;
constexpr int kStillPolls = 100000;

// Why the backend last pressed the close button to end the run.
enum class RunEnd {
    None,           // it never did: the program ended by itself or by a scripted close
    Limit,          // the run limit had passed
    Quiet,          // nothing shown nor sent for kQuietMilliseconds, nothing timed to come
    Unchanging,     // the same picture for kQuietMilliseconds, nothing left to come
    StandingStill,  // kStillPolls polls without the clock or the frames moving
    NothingToCome,  // the program waited for input that could never arrive
};
RunEnd EndedBy();

// Presented frames.
int FlipCount();
const Frame& LastFrame();  // an empty frame before the first flip
// Called at every flip.
void OnPresent(std::function<void(const Frame&)> listener);
bool WriteBmp(const Frame& frame, const std::string& path);

// What the screen shows: the primary surface in its palette's colours as
// last presented, by a flip or by a change between flips; an empty frame
// before anything was shown.
const Frame& Screen();
// Pictures shown between flips, counted and heard of apart from the flips.
int ShowCount();
void OnShow(std::function<void(const Frame&)> listener);
// Calls the listener once, with what the screen shows at that reading of
// the virtual clock (the last picture presented at or before it), as soon
// as the clock has moved past it. Never called when the run ends first.
void WatchScreen(std::uint32_t time, std::function<void(const Frame&)> listener);

// What the program did with its window and pointer.
bool WindowOpen();
bool WindowShown();
std::string WindowTitle();
bool Fullscreen();
bool PointerVisible();

}  // namespace headless
