#include "platform/sdl/sdl_event_translator.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows_api.h"

namespace {

using backend::EventKind;

SDL_Event KeyDown(SDL_Keycode key, SDL_Scancode scancode, bool repeat = false,
                  Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event OfType(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// What the game hears of a run of SDL events, in order.
std::vector<EventKind> KindsOf(sdl_backend::EventTranslator& translator,
                               const std::vector<SDL_Event>& events) {
    std::vector<EventKind> kinds;
    for (const SDL_Event& event : events) {
        if (std::optional<backend::Event> translated = translator.Translate(event)) {
            kinds.push_back(translated->kind);
        }
    }
    return kinds;
}

TEST(SdlEventTranslatorTest, KeyPressesAndTheirRepeatsArriveWithTheirCodes) {
    sdl_backend::EventTranslator translator;
    for (bool repeat : {false, true}) {
        const auto translated = translator.Translate(KeyDown(SDLK_p, SDL_SCANCODE_P, repeat));
        ASSERT_TRUE(translated.has_value()) << "repeat " << repeat;
        EXPECT_EQ(translated->kind, EventKind::Key);
        EXPECT_EQ(translated->virtualKey, 'P');
    }
}

// Alt+Tab, as a player switching away presses it: Alt, then Tab with Alt
// held, both the system's and both with Alt held; the Tab pressed after Alt
// is let go is the game's again. Alt+F4 comes with Alt held, F10 without.
TEST(SdlEventTranslatorTest, AltAndWhatIsPressedWithItAreSystemKeys) {
    sdl_backend::EventTranslator translator;
    const std::vector<SDL_Event> presses = {
        KeyDown(SDLK_LALT, SDL_SCANCODE_LALT, false, KMOD_LALT),
        KeyDown(SDLK_TAB, SDL_SCANCODE_TAB, false, KMOD_LALT),
        KeyDown(SDLK_TAB, SDL_SCANCODE_TAB),
        KeyDown(SDLK_F4, SDL_SCANCODE_F4, false, KMOD_RALT),
        KeyDown(SDLK_F10, SDL_SCANCODE_F10),
    };
    std::vector<backend::Event> heard;
    for (const SDL_Event& press : presses) {
        const auto translated = translator.Translate(press);
        ASSERT_TRUE(translated.has_value());
        heard.push_back(*translated);
    }
    EXPECT_EQ(heard[0].kind, EventKind::SystemKey);
    EXPECT_EQ(heard[0].virtualKey, VK_MENU);
    EXPECT_EQ(heard[1].kind, EventKind::SystemKey);
    EXPECT_EQ(heard[1].virtualKey, VK_TAB);
    EXPECT_EQ(heard[2].kind, EventKind::Key);
    EXPECT_EQ(heard[2].virtualKey, VK_TAB);
    EXPECT_EQ(heard[3].kind, EventKind::SystemKey);
    EXPECT_EQ(heard[3].virtualKey, VK_F4);
    EXPECT_EQ(heard[4].kind, EventKind::SystemKey);
    EXPECT_EQ(heard[4].virtualKey, VK_F10);
    const std::vector<bool> altHeld = {heard[0].altHeld, heard[1].altHeld, heard[2].altHeld,
                                       heard[3].altHeld, heard[4].altHeld};
    EXPECT_EQ(altHeld, (std::vector<bool>{true, true, false, true, false}));
}

TEST(SdlEventTranslatorTest, TheCloseButtonAndAQuitAreCloses) {
    sdl_backend::EventTranslator translator;
    EXPECT_EQ(KindsOf(translator, {WindowEvent(SDL_WINDOWEVENT_CLOSE), OfType(SDL_QUIT)}),
              (std::vector<EventKind>{EventKind::Close, EventKind::Close}));
}

TEST(SdlEventTranslatorTest, WhatTheGameHasNoUseForIsDropped) {
    sdl_backend::EventTranslator translator;
    SDL_Event keyUp = KeyDown(SDLK_a, SDL_SCANCODE_A);
    keyUp.type = SDL_KEYUP;
    EXPECT_TRUE(KindsOf(translator, {keyUp, OfType(SDL_MOUSEMOTION), OfType(SDL_MOUSEBUTTONDOWN),
                                     OfType(SDL_TEXTINPUT), WindowEvent(SDL_WINDOWEVENT_MOVED),
                                     WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
                                     WindowEvent(SDL_WINDOWEVENT_EXPOSED)})
                    .empty());
}

// The game never hears of them, but an exposed or resized window has lost
// its picture and gets the last frame again; nothing else asks for it.
TEST(SdlEventTranslatorTest, AnExposedOrResizedWindowAsksForTheFrameAgain) {
    EXPECT_TRUE(sdl_backend::AsksForTheFrameAgain(WindowEvent(SDL_WINDOWEVENT_EXPOSED)));
    EXPECT_TRUE(sdl_backend::AsksForTheFrameAgain(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
    for (const SDL_Event& event :
         {WindowEvent(SDL_WINDOWEVENT_MOVED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          WindowEvent(SDL_WINDOWEVENT_SHOWN), OfType(SDL_MOUSEMOTION),
          KeyDown(SDLK_a, SDL_SCANCODE_A)}) {
        EXPECT_FALSE(sdl_backend::AsksForTheFrameAgain(event)) << "event type " << event.type;
    }
    // The event is a union: a key event whose bytes read as an expose is
    // still a key.
    SDL_Event keyLikeAnExpose = KeyDown(SDLK_a, SDL_SCANCODE_A);
    keyLikeAnExpose.window.event = SDL_WINDOWEVENT_EXPOSED;
    keyLikeAnExpose.type = SDL_KEYDOWN;
    EXPECT_FALSE(sdl_backend::AsksForTheFrameAgain(keyLikeAnExpose));
}

struct ActivityCase {
    const char* name;
    bool shownFirst;
    std::vector<SDL_WindowEventID> events;
    std::vector<EventKind> expected;
};

// The game is told once of each change between active and inactive, the
// way a switch to another program and back is told on Windows, however
// many window events SDL sends for it.
const ActivityCase kActivityCases[] = {
    {"focus_after_show_is_not_told_again", true, {SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
    {"first_focus_without_show", false, {SDL_WINDOWEVENT_FOCUS_GAINED}, {EventKind::FocusGained}},
    {"switch_away_and_back",
     true,
     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
     {EventKind::FocusLost, EventKind::FocusGained}},
    {"minimise_and_restore",
     true,
     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
      SDL_WINDOWEVENT_FOCUS_GAINED},
     {EventKind::FocusLost, EventKind::FocusGained}},
    {"minimise_alone_loses_the_display", true, {SDL_WINDOWEVENT_MINIMIZED}, {EventKind::FocusLost}},
    {"restore_alone_gives_it_back",
     true,
     {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
     {EventKind::FocusLost, EventKind::FocusGained}},
};

class SdlActivityTest : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(SdlActivityTest, TellsEachChangeOnce) {
    const ActivityCase& c = GetParam();
    sdl_backend::EventTranslator translator;
    if (c.shownFirst) {
        translator.NoteActive();
    }
    std::vector<SDL_Event> events;
    for (SDL_WindowEventID id : c.events) {
        events.push_back(WindowEvent(id));
    }
    EXPECT_EQ(KindsOf(translator, events), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Focus, SdlActivityTest, ::testing::ValuesIn(kActivityCases),
                         [](const ::testing::TestParamInfo<ActivityCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
