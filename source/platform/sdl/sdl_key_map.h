#pragma once

// The Windows virtual-key code for an SDL key. SDL names keys by what the
// keyboard layout prints on them, unshifted, which is what a virtual-key
// code means too: the "A" key gives 0x41 with or without Shift.

#include <SDL.h>

namespace sdl_backend {

// Never 0: a key without a code of its own gives VK_OEM_UNKNOWN, so that
// every key press still reaches the game as a key.
int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

// Whether Windows would report the key as a system key (WM_SYSKEYDOWN)
// rather than as WM_KEYDOWN: either Alt key, F10, or any key pressed while
// an Alt key is held (`modifiers` as SDL gives them with the key), by the
// rule of platform/system_keys.h.
bool IsSystemKey(SDL_Keycode key, Uint16 modifiers);

// Whether an Alt key is down as the key goes down, the key itself being
// one: what Windows marks in a key message's flags (Alt+F4 closes).
bool AltHeld(SDL_Keycode key, Uint16 modifiers);

}  // namespace sdl_backend
