#pragma once

// The one window the program may have, and its class registry. The message
// queue and the display reach the window through these.

#include <string>

#include "platform/windows_api.h"

struct HWND__ {
    WNDPROC procedure = nullptr;
    std::string title;
    bool alive = true;
    bool visible = false;
    bool destroying = false;
};

namespace platform::window_manager {

// True for a window made by CreateWindowExA and not yet destroyed.
bool IsLive(HWND window);

// The live window, or null.
HWND MainWindow();

// Focus changes reported by the backend: the window is told with
// WM_ACTIVATEAPP through the queue, once per change.
void FocusGained();
void FocusLost();

// Forgets every class and window without calling any window procedure.
void Reset();

}  // namespace platform::window_manager
