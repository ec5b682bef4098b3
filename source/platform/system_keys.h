#pragma once

// Which key presses Windows keeps for itself: Alt, F10 and any key pressed
// while Alt is held reach the window as system keys (WM_SYSKEYDOWN) rather
// than as WM_KEYDOWN. The game leaves system keys to the default handling,
// so none of them does anything on its screens; Alt+F4 alone closes the
// window. The SDL backend's key map and the replay tool's script reader
// both ask here, so that a key the script names arrives as the game would
// get it from the keyboard.

#include "platform/windows_api.h"

namespace platform {

// Whether Alt counts as held as the key goes down, as a key message's flags
// mark it (KF_ALTDOWN): an Alt key was already down (`altDown`), or the key
// is Alt itself. It is what turns F4 into a close. Both Alt keys give
// VK_MENU; the left and right codes never come in a key message.
constexpr bool AltHeld(int virtualKey, bool altDown) {
    return altDown || virtualKey == VK_MENU;
}

// Whether the key is the system's: Alt itself, F10 (which opens a window's
// menu bar), or any key pressed while Alt is held.
constexpr bool IsSystemKey(int virtualKey, bool altDown) {
    return AltHeld(virtualKey, altDown) || virtualKey == VK_F10;
}

}  // namespace platform
