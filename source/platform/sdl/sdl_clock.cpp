// Time on SDL: the millisecond clock, sleeping, and the calendar.

#include <ctime>

#include <SDL.h>

#include "platform/backend.h"

namespace backend {

// Called by timeGetTime: the game's Timer reads it every frame. SDL counts
// in 64 bits from its start; the game's clock is 32 bits wide and wraps
// after some 49 days, as the one it was written for does.
std::uint32_t Milliseconds() { return static_cast<std::uint32_t>(SDL_GetTicks64()); }

// Called by Sleep: the picture screens wait between their steps, the
// get-ready and caught sequences between their frames.
void SleepMilliseconds(std::uint32_t milliseconds) { SDL_Delay(milliseconds); }

// Called by CalendarTime: the chasers seed their choices with it.
std::time_t CalendarSeconds() { return std::time(nullptr); }

}  // namespace backend
