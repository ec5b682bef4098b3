#include "platform/sdl/sdl_key_map.h"

#include <gtest/gtest.h>

#include "platform/windows_api.h"

namespace {

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scancode;
    int expected;
};

// SDL reports the letter keys in lower case whatever the shift state; the
// game hears them all as the capital's code.
const KeyCase kKeyCases[] = {
    {"a", SDLK_a, SDL_SCANCODE_A, 'A'},
    {"n", SDLK_n, SDL_SCANCODE_N, 'N'},
    {"z", SDLK_z, SDL_SCANCODE_Z, 'Z'},
    {"zero", SDLK_0, SDL_SCANCODE_0, '0'},
    {"nine", SDLK_9, SDL_SCANCODE_9, '9'},
    {"f1", SDLK_F1, SDL_SCANCODE_F1, VK_F1},
    {"f5", SDLK_F5, SDL_SCANCODE_F5, 0x74},
    {"f12", SDLK_F12, SDL_SCANCODE_F12, VK_F12},
    {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
    {"up", SDLK_UP, SDL_SCANCODE_UP, VK_UP},
    {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
    {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
    {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
    {"keypad_enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
    {"tab", SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
    {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
    {"left_shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {"right_shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {"left_ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
    {"right_ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
    {"left_alt", SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
    {"right_alt", SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
    // Keys the game has no use for still arrive, with a code of their own
    // where they have one and the catch-all code otherwise.
    {"page_up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
    {"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, VK_OEM_UNKNOWN},
    {"keypad_five", SDLK_KP_5, SDL_SCANCODE_KP_5, VK_OEM_UNKNOWN},
    {"f13", SDLK_F13, SDL_SCANCODE_F13, VK_OEM_UNKNOWN},
    {"media_key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, VK_OEM_UNKNOWN},
    {"no_keycode", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, VK_OEM_UNKNOWN},
    // A Cyrillic layout prints no Latin letters; the key's place gives the
    // letter, so that the menu's keys still work.
    {"cyrillic_on_q", 0x0439, SDL_SCANCODE_Q, 'Q'},
    {"cyrillic_on_n", 0x0442, SDL_SCANCODE_N, 'N'},
    // A French layout has a comma where a Latin one has M, and an M of its
    // own elsewhere: the comma must not pass for an M.
    {"french_comma_on_m", SDLK_COMMA, SDL_SCANCODE_M, VK_OEM_UNKNOWN},
    {"french_m_on_semicolon", SDLK_m, SDL_SCANCODE_SEMICOLON, 'M'},
    {"french_q_on_a", SDLK_q, SDL_SCANCODE_A, 'Q'},
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, GivesTheVirtualKeyCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(sdl_backend::VirtualKeyFor(c.key, c.scancode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyMapTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

struct SystemKeyCase {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    bool system;
    bool altHeld;
};

// Windows keeps Alt, F10 and whatever is pressed with Alt for itself; every
// other key, with Shift or Ctrl held or not, is the program's. All but F10
// come with Alt held, which is what turns F4 into a close.
const SystemKeyCase kSystemKeyCases[] = {
    {"left_alt", SDLK_LALT, KMOD_LALT, true, true},
    {"right_alt", SDLK_RALT, KMOD_RALT, true, true},
    {"alt_before_its_modifier_shows", SDLK_LALT, KMOD_NONE, true, true},
    {"f10", SDLK_F10, KMOD_NONE, true, false},
    {"alt_tab", SDLK_TAB, KMOD_LALT, true, true},
    {"alt_f4", SDLK_F4, KMOD_LALT, true, true},
    {"right_alt_and_a_letter", SDLK_x, KMOD_RALT, true, true},
    {"alt_shift_and_a_letter", SDLK_n, KMOD_LALT | KMOD_LSHIFT, true, true},
    {"f4", SDLK_F4, KMOD_NONE, false, false},
    {"f9", SDLK_F9, KMOD_NONE, false, false},
    {"f11", SDLK_F11, KMOD_NONE, false, false},
    {"letter", SDLK_n, KMOD_NONE, false, false},
    {"shift_and_a_letter", SDLK_a, KMOD_LSHIFT, false, false},
    {"ctrl", SDLK_LCTRL, KMOD_LCTRL, false, false},
    {"escape_with_caps_lock", SDLK_ESCAPE, KMOD_CAPS, false, false},
    {"tab", SDLK_TAB, KMOD_NONE, false, false},
};

class SdlSystemKeyTest : public ::testing::TestWithParam<SystemKeyCase> {};

TEST_P(SdlSystemKeyTest, TellsTheSystemsKeysApart) {
    const SystemKeyCase& c = GetParam();
    EXPECT_EQ(sdl_backend::IsSystemKey(c.key, c.modifiers), c.system);
    EXPECT_EQ(sdl_backend::AltHeld(c.key, c.modifiers), c.altHeld);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlSystemKeyTest, ::testing::ValuesIn(kSystemKeyCases),
                         [](const ::testing::TestParamInfo<SystemKeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
