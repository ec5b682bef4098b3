#pragma once

// The program's one message queue. Input reaches it from the backend at
// every message call and at the start of every flip.

#include "platform/windows_api.h"

namespace platform::message_queue {

// Takes every event the backend has and turns it into messages; a focus
// loss or a display loss also loses every surface at once.
void PumpEvents();

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the messages still waiting for a window that is gone.
void ForgetWindow(HWND window);

void Reset();

}  // namespace platform::message_queue
