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
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_CREATE});
    EXPECT_EQ(Log()[0].window, window);
}

TEST(Window, CreationNeedsARegisteredClass) {
    EXPECT_EQ(CreateWindowExA(0, "Nobody", "Nobody", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    WNDCLASSA incomplete{};
    incomplete.lpszClassName = "NoProcedure";
    EXPECT_EQ(RegisterClassA(&incomplete), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = platform_test::RecordingProc;
    windowClass.lpszClassName = "Twice";
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << "a name is registered once";
    EXPECT_FALSE(headless::WindowOpen());
}

TEST(Window, ShowingItMakesItTheActiveApplicationOnce) {
    HWND window = MakeWindow();
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL)) << "it was hidden";
    EXPECT_TRUE(headless::WindowShown());
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(SetFocus(window), nullptr);
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CREATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_TRUE(ShowWindow(window, SW_SHOWNORMAL)) << "it was visible";
}

TEST(Window, SetFocusAloneActivatesAHiddenWindow) {
    HWND window = MakeWindow();
    SetFocus(window);
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CREATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(SetFocus(window), window);
}

TEST(Window, DestroyingItTellsTheProcedureAndClosesIt) {
    HWND window = MakeWindow();
    ShowWindow(window, SW_SHOWNORMAL);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(headless::WindowOpen());
    EXPECT_FALSE(DestroyWindow(window)) << "a window goes once";
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
    MSG stale{window, WM_KEYDOWN, VK_SPACE, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&stale), 0);
    EXPECT_EQ(MessagesLogged(), std::vector<UINT>{WM_DESTROY}) << "nothing reaches a gone window";
    EXPECT_NE(MakeWindow("Second"), nullptr) << "a new window may follow";
}

TEST(Window, OnlyOneAtATime) {
    ASSERT_NE(MakeWindow("First"), nullptr);
    EXPECT_EQ(MakeWindow("Second"), nullptr);
}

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
    const Step steps[] = {{FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false},
                          {TRUE, 0, true},    {TRUE, 1, true},    {FALSE, 0, true}};
    EXPECT_TRUE(headless::PointerVisible());
    for (const Step& step : steps) {
        EXPECT_EQ(ShowCursor(step.show), step.count);
        EXPECT_EQ(headless::PointerVisible(), step.visible) << "count " << step.count;
    }
}

TEST(Window, SystemServicesTheGameAsksFor) {
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
    EXPECT_EQ(LoadIconA(instance, IDI_APPLICATION), nullptr) << "the program carries no icon";
}

}  // namespace
