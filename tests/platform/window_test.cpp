/*
 * Checks the window calls of windows_api.h against what the headless backend reports: creation,
 * class registration, showing and focus, destruction, the default handling's close chain, the
 * one-window limit, the cursor count and a few system queries. Tests make their window with
 * platform_test::MakeWindow and read what its procedure heard through Log() and MessagesLogged(),
 * so a test clears the log where it means to look only at the messages that follow.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "platform_fixture.h"

namespace {

using platform_test::Log;
using platform_test::MakeWindow;
using platform_test::MessagesLogged;

TEST(Window, IsCreatedHiddenWithItsTitleAndToldOfItsCreation) {
    HWND window = MakeWindow("Glomper");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(headless::WindowOpen());
    EXPECT_FALSE(headless::WindowShown());
    EXPECT_EQ(headless::WindowTitle(), "Glomper");
    // Made hidden, the window hears only WM_CREATE; activation waits for it to be shown or
    // focused.
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_CREATE});
    EXPECT_EQ(Log()[0].window, window);
}

TEST(Window, CreationNeedsARegisteredClass) {
    EXPECT_EQ(CreateWindowExA(0, "Nobody", "Nobody", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    WNDCLASSA incomplete{};
    incomplete.lpszClassName = "NoProcedure";
    // A class without a procedure is refused with 0, just as a null class is.
    EXPECT_EQ(RegisterClassA(&incomplete), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = platform_test::RecordingProc;
    windowClass.lpszClassName = "Twice";
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << "a name is registered once";
    // None of the refused attempts left a window behind.
    EXPECT_FALSE(headless::WindowOpen());
}

TEST(Window, ShowingItMakesItTheActiveApplicationOnce) {
    HWND window = MakeWindow();
    // ShowWindow returns the visibility it found, so the same call gives FALSE here and TRUE at
    // the end.
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL)) << "it was hidden";
    EXPECT_TRUE(headless::WindowShown());
    EXPECT_TRUE(UpdateWindow(window));
    // Nothing had the focus before, so SetFocus returns nullptr.
    EXPECT_EQ(SetFocus(window), nullptr);
    // Showing already activated the application, so neither UpdateWindow nor SetFocus sends a
    // second WM_ACTIVATEAPP.
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CREATE, WM_ACTIVATEAPP}));
    // A wParam of TRUE marks activation rather than deactivation.
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_TRUE(ShowWindow(window, SW_SHOWNORMAL)) << "it was visible";
}

TEST(Window, SetFocusAloneActivatesAHiddenWindow) {
    HWND window = MakeWindow();
    SetFocus(window);
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CREATE, WM_ACTIVATEAPP}));
    // The second call returns the window itself, the focus it already held.
    EXPECT_EQ(SetFocus(window), window);
}

TEST(Window, DestroyingItTellsTheProcedureAndClosesIt) {
    HWND window = MakeWindow();
    ShowWindow(window, SW_SHOWNORMAL);
    // Cleared so that only what destruction sends is compared.
    Log().clear();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(headless::WindowOpen());
    EXPECT_FALSE(DestroyWindow(window)) << "a window goes once";
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
    // A message still addressed to the destroyed handle.
    MSG stale{window, WM_KEYDOWN, VK_SPACE, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&stale), 0);
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_DESTROY}) << "nothing reaches a gone window";
    EXPECT_NE(MakeWindow("Second"), nullptr) << "a new window may follow";
}

struct DefaultCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<UINT> heard;  // what the procedure is told on the way
};

// A repeat count of 1 in the low bits, with KF_ALTDOWN moved into the high word where a key
// message's flags lie.
constexpr LPARAM kAltHeld = 1 | (LPARAM{KF_ALTDOWN} << 16);

// The default handling's chain from Alt+F4 to the window's end, each step
// told to the window procedure at once; F4 alone, the other system keys
// and the other system commands end nothing.
TEST(Window, TheDefaultHandlingClosesOnAltF4AndOnlyOnIt) {
    const DefaultCase cases[] = {
        {"alt_f4", WM_SYSKEYDOWN, VK_F4, kAltHeld, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}},
        {"close_command", WM_SYSCOMMAND, SC_CLOSE, 0, {WM_CLOSE, WM_DESTROY}},
        {"close_command_with_the_systems_bits", WM_SYSCOMMAND, SC_CLOSE | 0x2, 0,
         {WM_CLOSE, WM_DESTROY}},
        {"close", WM_CLOSE, 0, 0, {WM_DESTROY}},
        {"f4_as_a_system_key_without_alt", WM_SYSKEYDOWN, VK_F4, 1, {}},
        {"f4_as_a_key_with_alt_s_flag", WM_KEYDOWN, VK_F4, kAltHeld, {}},
        {"alt_tab", WM_SYSKEYDOWN, VK_TAB, kAltHeld, {}},
        {"alt_f10", WM_SYSKEYDOWN, VK_F10, kAltHeld, {}},
        {"another_command", WM_SYSCOMMAND, 0xF100, 0, {}},
    };
    for (const DefaultCase& c : cases) {
        // The previous case's window is gone by now, closed by its own chain or by DestroyWindow
        // below, as only one may be open at a time.
        HWND window = MakeWindow(c.name);
        Log().clear();
        EXPECT_EQ(DefWindowProcA(window, c.message, c.wParam, c.lParam), 0) << c.name;
        EXPECT_EQ(MessagesLogged(), c.heard) << c.name;
        const bool closes = !c.heard.empty();
        EXPECT_EQ(headless::WindowOpen(), !closes) << c.name;
        if (closes) {
            // For Alt+F4 the first message heard is WM_SYSCOMMAND carrying SC_CLOSE; in the other
            // closing cases it is WM_CLOSE or WM_DESTROY, whose wParam is 0.
            EXPECT_EQ(Log().front().wParam, c.message == WM_SYSKEYDOWN ? SC_CLOSE : 0) << c.name;
        } else {
            DestroyWindow(window);
        }
    }
}

TEST(Window, OnlyOneAtATime) {
    ASSERT_NE(MakeWindow("First"), nullptr);
    // While the first window is open, a second creation returns nullptr.
    EXPECT_EQ(MakeWindow("Second"), nullptr);
}

// Returning -1 from WM_CREATE makes CreateWindowExA fail and leave no window open.
LRESULT RefusingProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_CREATE ? -1 : 0; }

TEST(Window, AProcedureMayRefuseItsCreation) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RefusingProc;
    windowClass.lpszClassName = "Refusing";
    RegisterClassA(&windowClass);
    EXPECT_EQ(CreateWindowExA(0, "Refusing", "Refusing", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_FALSE(headless::WindowOpen());
}

TEST(Window, TheCursorShowsWhileItsCountIsZeroOrMore) {
    struct Step {
        BOOL show;
        int count;
        bool visible;
    };
    // Each call moves a count that starts at 0 by one: two hides give -1 then -2, a show brings it
    // back to -1 and the pointer is still hidden, and only at 0 does it show again.
    const Step steps[] = {{FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false},
                          {TRUE, 0, true},    {TRUE, 1, true},    {FALSE, 0, true}};
    EXPECT_TRUE(headless::PointerVisible());
    for (const Step& step : steps) {
        EXPECT_EQ(ShowCursor(step.show), step.count);
        EXPECT_EQ(headless::PointerVisible(), step.visible) << "count " << step.count;
    }
}

TEST(Window, SystemServicesTheGameAsksFor) {
    // Both screen dimensions are positive.
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
    EXPECT_EQ(LoadIconA(instance, IDI_APPLICATION), nullptr) << "the program carries no icon";
}

}  // namespace
