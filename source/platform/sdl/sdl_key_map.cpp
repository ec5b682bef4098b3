#include "platform/sdl/sdl_key_map.h"

#include "platform/system_keys.h"
#include "platform/windows_api.h"

namespace sdl_backend {

namespace {

struct KeyCode {
    SDL_Keycode key;
    int virtualKey;
};

// The keys with a code of their own besides letters, digits and F1 to F12.
// Left and right modifier keys share the one code the game listens for.
constexpr KeyCode kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},           {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_LSHIFT, VK_SHIFT},      {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},     {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_PAUSE, VK_PAUSE},       {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},       {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},           {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},             {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},     {SDLK_DELETE, VK_DELETE},
};

}  // namespace

int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + (key - SDLK_F1);
    }
    for (const KeyCode& named : kNamedKeys) {
        if (named.key == key) {
            return named.virtualKey;
        }
    }
    // A layout whose letter keys print no Latin letter (Cyrillic, Greek)
    // still has them where a Latin layout has them: there the key's place
    // gives the letter, as it does on Windows. A key that prints a Latin
    // sign (the comma of a French keyboard on the place of M) keeps its
    // own meaning.
    const bool printsNonLatin = key > 0x7F && (key & SDLK_SCANCODE_MASK) == 0;
    if (printsNonLatin && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    return VK_OEM_UNKNOWN;
}

// Which keys are the system's is decided on the virtual key, as the
// replay tool decides it too. Only Alt and F10 count by their code, and
// neither depends on the key's place, so the place is left out here.
bool AltHeld(SDL_Keycode key, Uint16 modifiers) {
    return platform::AltHeld(VirtualKeyFor(key, SDL_SCANCODE_UNKNOWN),
                             (modifiers & KMOD_ALT) != 0);
}

bool IsSystemKey(SDL_Keycode key, Uint16 modifiers) {
    return platform::IsSystemKey(VirtualKeyFor(key, SDL_SCANCODE_UNKNOWN),
                                 (modifiers & KMOD_ALT) != 0);
}

}  // namespace sdl_backend
