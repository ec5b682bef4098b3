/*
 * Sleep, timeGetTime and CalendarTime hand each call to the backend's clock; CalendarTime also
 * stores the time through its pointer when that pointer is not null.
 */
#include "platform/backend.h"
#include "platform/windows_api.h"

void Sleep(DWORD milliseconds) { backend::SleepMilliseconds(milliseconds); }

DWORD timeGetTime() { return backend::Milliseconds(); }

std::time_t CalendarTime(std::time_t* out) {
    const std::time_t now = backend::CalendarSeconds();
    if (out != nullptr) {
        *out = now;
    }
    return now;
}
