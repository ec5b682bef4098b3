/*
 * Drives the platform's Win32-style message queue under the headless backend, where events are
 * scheduled at moments on a simulated clock instead of coming from a person. Each test either runs
 * a loop like the game's (peek, get, translate, dispatch, wait) or peeks directly, then compares
 * what reached the fixture's recording window procedure, which logs every message and posts a quit
 * on WM_DESTROY. WaitMessage moves the headless clock to the next scheduled event rather than
 * sleeping, so moments can be checked exactly.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "platform_fixture.h"

namespace {

using headless::Moment;
using platform_test::Log;
using platform_test::MakeWindow;
using platform_test::MessagesLogged;

// Runs the game's loop until WM_QUIT; returns its code.
WPARAM RunLoop() {
    // Peeking without removing first means GetMessageA is only called when something is queued.
    // GetMessageA returns 0 only for WM_QUIT, which RecordingProc posts on WM_DESTROY, so the loop
    // ends with the code given to PostQuitMessage (0 there).
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageA(&msg, nullptr, 0, 0) == 0) {
                return msg.wParam;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            WaitMessage();
        }
    }
}

class MessageQueueTest : public ::testing::Test {
protected:
    // The log is cleared after the window is made and shown, so it holds only the messages each
    // test causes.
    void SetUp() override {
        window = MakeWindow();
        ShowWindow(window, SW_SHOWNORMAL);
        Log().clear();
    }
    HWND window = nullptr;
};

TEST_F(MessageQueueTest, KeysArriveInOrderWithTheirCodes) {
    const std::uint32_t now = headless::Now();
    // 'A' and VK_LEFT share a moment and must keep their scheduling order. Close becomes WM_CLOSE,
    // whose default handling destroys the window, so the clock ends at the last event, now + 40.
    headless::ScheduleKey('A', Moment::AtMillisecond(now + 10));
    headless::ScheduleKey(VK_LEFT, Moment::AtMillisecond(now + 10));
    headless::ScheduleKey(VK_F12, Moment::AtMillisecond(now + 30));
    headless::Schedule(backend::EventKind::SystemKey, Moment::AtMillisecond(now + 30), VK_MENU);
    headless::Schedule(backend::EventKind::Close, Moment::AtMillisecond(now + 40));
    EXPECT_EQ(RunLoop(), 0u);
    ASSERT_EQ(MessagesLogged(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN,
                                                   WM_SYSKEYDOWN, WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(Log()[2].wParam, static_cast<WPARAM>(VK_F12));
    EXPECT_EQ(Log()[3].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(headless::Now(), now + 40) << "waiting moved the clock to each event";
}

// A key message carries Alt's flag exactly when Alt was held: Alt itself
// and the keys pressed with it, not F10 alone nor an ordinary key.
TEST_F(MessageQueueTest, KeysPressedWithAltCarryAltsFlag) {
    const Moment now = Moment::AtMillisecond(headless::Now());
    headless::ScheduleAltKey(VK_MENU, now);
    headless::ScheduleAltKey(VK_TAB, now);
    headless::Schedule(backend::EventKind::SystemKey, now, VK_F10);
    headless::ScheduleKey(VK_F4, now);
    MSG msg{};
    std::vector<std::pair<UINT, LPARAM>> taken;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.emplace_back(msg.message, msg.lParam);
    }
    // Repeat count 1 in the low word, KF_ALTDOWN in the high word; F10 sent as a system key still
    // gets only the count.
    const LPARAM altHeld = 1 | (LPARAM{KF_ALTDOWN} << 16);
    EXPECT_EQ(taken, (std::vector<std::pair<UINT, LPARAM>>{{WM_SYSKEYDOWN, altHeld},
                                                           {WM_SYSKEYDOWN, altHeld},
                                                           {WM_SYSKEYDOWN, 1},
                                                           {WM_KEYDOWN, 1}}));
}

// Alt+F4 is handled while its own message is: the keys already waiting
// behind it find the window gone.
TEST_F(MessageQueueTest, AltF4ClosesBeforeTheKeysBehindIt) {
    const Moment now = Moment::AtMillisecond(headless::Now());
    // The default handling turns the Alt+F4 key into WM_SYSCOMMAND, then WM_CLOSE and WM_DESTROY,
    // so the queued 'A' and plain F4 are never logged.
    headless::ScheduleAltKey(VK_F4, now);
    headless::ScheduleKey('A', now);
    headless::ScheduleKey(VK_F4, now);
    EXPECT_EQ(RunLoop(), 0u);
    EXPECT_EQ(MessagesLogged(),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(headless::WindowOpen());
}

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessage) {
    headless::ScheduleKey(VK_SPACE, Moment::AtMillisecond(headless::Now()));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_SPACE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterTheMessagesBeforeIt) {
    headless::ScheduleKey('1', Moment::AtMillisecond(headless::Now()));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The quit is posted while a key already waits, yet GetMessageA hands out the key first and
    // only then returns 0 with the quit's code, 7.
    PostQuitMessage(7);
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueueTest, FocusChangesArriveAsActivation) {
    const std::uint32_t now = headless::Now();
    // Two losses and two gains in a row give one WM_ACTIVATEAPP each; a repeat of the current
    // state sends nothing.
    headless::Schedule(backend::EventKind::FocusLost, Moment::AtMillisecond(now + 5));
    headless::Schedule(backend::EventKind::FocusLost, Moment::AtMillisecond(now + 6));
    headless::Schedule(backend::EventKind::FocusGained, Moment::AtMillisecond(now + 7));
    headless::Schedule(backend::EventKind::FocusGained, Moment::AtMillisecond(now + 8));
    headless::Schedule(backend::EventKind::Close, Moment::AtMillisecond(now + 9));
    RunLoop();
    ASSERT_EQ(MessagesLogged(),
              (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATEAPP, WM_CLOSE, WM_DESTROY}))
        << "one message per change";
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(MessageQueueTest, WaitingReturnsAtOnceWhileAMessageWaits) {
    headless::ScheduleKey(VK_RETURN, Moment::AtMillisecond(headless::Now() + 500));
    const std::uint32_t before = headless::Now();
    EXPECT_TRUE(WaitMessage());
    EXPECT_EQ(headless::Now(), before + 500);
    // The key has not been removed, so the second wait returns at once and the clock stays put.
    EXPECT_TRUE(WaitMessage());
    EXPECT_EQ(headless::Now(), before + 500) << "the key is still waiting";
}

TEST_F(MessageQueueTest, ADestroyedWindowsMessagesAreDropped) {
    headless::ScheduleKey('X', Moment::AtMillisecond(headless::Now()));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The key queued for the window is dropped with it, leaving only the quit that WM_DESTROY
    // posted.
    DestroyWindow(window);
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0) << "only the quit posted on WM_DESTROY is left";
}

TEST(MessageQueue, WithoutAWindowTheCloseButtonEndsTheWait) {
    MSG msg{};
    // This test makes no window of its own; GetMessageA answers WM_QUIT at once, and a null MSG
    // gives -1 rather than a crash.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, TranslateAndDispatchOfNothing) {
    EXPECT_FALSE(TranslateMessage(nullptr));
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
    // A quit message with no window is dispatched to nothing and answers 0.
    MSG quit{nullptr, WM_QUIT, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&quit), 0);
}

}  // namespace
