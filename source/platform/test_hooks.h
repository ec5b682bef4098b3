#pragma once

// What tests may ask of the platform core beyond the Windows services:
// failures to make on purpose, so that the game's handling of each one can
// be seen, and counts of the display objects still alive, so that a test
// can tell what the game released. All faults are off unless a test sets
// them; the real game never does.

#include <vector>

#include "platform/windows_api.h"

namespace platform {

struct Faults {
    bool failDirectDrawCreate = false;
    bool refuseDisplayMode = false;
    int failCreateSurfaceNumber = 0;     // the k-th CreateSurface call fails (1-based; 0: none)
    int failCreatePaletteNumber = 0;     // the k-th CreatePalette call fails (1-based; 0: none)
    // Restore always fails on the surface made by the k-th CreateSurface
    // call (counted as above); a back buffer goes with its primary surface.
    int failRestoreOfSurfaceNumber = 0;
    bool failLock = false;               // every Lock fails
    bool failGetDC = false;              // every GetDC fails
    bool failCreateWindow = false;       // CreateWindowExA fails, as when the system has no window to give
};

Faults& ActiveFaults();

// Display objects created and not yet released (a flip chain's back buffer
// counts as a surface of its own).
int LiveDirectDrawCount();
int LiveSurfaceCount();
int LivePaletteCount();

// One Release the program called on a display object, in the order made.
// The references that the display holds itself (a primary surface's on its
// back buffer, a surface's on its palette) are not the program's and are
// not listed.
struct ReleaseRecord {
    enum class Object { DirectDraw, PrimarySurface, BackBuffer, OffScreenSurface };
    Object object;
    int number;  // a surface's CreateSurface call, as counted for the faults; 0 for DirectDraw
    // A surface released after the display object that made it had gone:
    // by then the surface was unusable, so the release came too late.
    bool afterItsDisplay;
};
const std::vector<ReleaseRecord>& Releases();

// What the program asked for when it last created a window: the values it
// passed to CreateWindowExA, and the style of the class it named. All zero
// before any window was created.
struct WindowRequest {
    DWORD exStyle;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    UINT classStyle;
    HICON classIcon;
    HCURSOR classCursor;
};
const WindowRequest& LastWindowRequest();

// Back to the state at start-up for a new run in the same process: no
// faults, the numbered calls counted from 1 again, no releases listed, no window class, no
// window, an empty message queue, the pointer's display count at 0 and the
// program active. Display objects that are still alive are left alone.
void ResetCore();

}  // namespace platform
