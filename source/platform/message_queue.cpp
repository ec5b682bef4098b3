#include "platform/message_queue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/display_state.h"
#include "platform/window_manager.h"

namespace platform::message_queue {

namespace {

std::deque<MSG> g_queue;
std::vector<backend::Event> g_events;

// A key message's lParam: a repeat count of 1, and Alt's flag when an Alt
// key was held (DefWindowProcA reads it to tell Alt+F4 from F4).
LPARAM KeyMessageBits(bool altHeld) {
    constexpr LPARAM kRepeatOnce = 1;
    return altHeld ? kRepeatOnce | (LPARAM{KF_ALTDOWN} << 16) : kRepeatOnce;
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
    // WM_QUIT is not addressed to a window and passes every filter, so that
    // a filtered loop still ends.
    if (msg.message == WM_QUIT) {
        return true;
    }
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return msg.message >= filterMin && msg.message <= filterMax;
}

// The first waiting message that passes the filters, copied out and taken
// from the queue when `remove` is set.
bool Take(MSG* out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    const auto found = std::find_if(g_queue.begin(), g_queue.end(), [&](const MSG& msg) {
        return Matches(msg, window, filterMin, filterMax);
    });
    if (found == g_queue.end()) {
        return false;
    }
    *out = *found;
    if (remove) {
        g_queue.erase(found);
    }
    return true;
}

void Translate(const backend::Event& event) {
    const HWND window = window_manager::MainWindow();
    switch (event.kind) {
        case backend::EventKind::Key:
        case backend::EventKind::SystemKey:
            if (window != nullptr) {
                const UINT message =
                    event.kind == backend::EventKind::SystemKey ? WM_SYSKEYDOWN : WM_KEYDOWN;
                Post(window, message, static_cast<WPARAM>(event.virtualKey),
                     KeyMessageBits(event.kind == backend::EventKind::SystemKey && event.altHeld));
            }
            break;
        case backend::EventKind::FocusGained:
            display_state::SetProgramActive(true);
            window_manager::FocusGained();
            break;
        case backend::EventKind::FocusLost:
            // Another program has the display: the surfaces go now, before
            // the program hears of it, as they would on the real display.
            display_state::SetProgramActive(false);
            display_state::LoseAllSurfaces();
            window_manager::FocusLost();
            break;
        case backend::EventKind::Close:
            // Without a window nobody could answer the close button; the
            // program is asked to quit instead, so that no loop waits for ever.
            if (window != nullptr) {
                Post(window, WM_CLOSE, 0, 0);
            } else {
                Post(nullptr, WM_QUIT, 0, 0);
            }
            break;
        case backend::EventKind::SurfacesLost:
            display_state::LoseAllSurfaces();
            break;
    }
}

}  // namespace

void PumpEvents() {
    g_events.clear();
    backend::PollEvents(g_events);
    // Translating may post messages but never calls back into the backend,
    // so the list stays as it is while it is walked.
    for (const backend::Event& event : g_events) {
        Translate(event);
    }
    g_events.clear();
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = backend::Milliseconds();
    g_queue.push_back(msg);
}

void ForgetWindow(HWND window) {
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [window](const MSG& msg) { return msg.hwnd == window; }),
                  g_queue.end());
}

void Reset() { g_queue.clear(); }

}  // namespace platform::message_queue

namespace queue = platform::message_queue;

void PostQuitMessage(int exitCode) {
    // Queued behind what is already waiting, so that GetMessageA answers 0
    // only once the messages before it are taken.
    queue::Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) {
        return FALSE;
    }
    queue::PumpEvents();
    return queue::Take(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                          : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    if (msg == nullptr) {
        return -1;
    }
    for (;;) {
        queue::PumpEvents();
        if (queue::Take(msg, window, filterMin, filterMax, true)) {
            return msg->message == WM_QUIT ? 0 : TRUE;
        }
        backend::WaitForEvents();
    }
}

BOOL WaitMessage() {
    queue::PumpEvents();
    MSG ignored;
    while (!queue::Take(&ignored, nullptr, 0, 0, false)) {
        backend::WaitForEvents();
        queue::PumpEvents();
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG*) {
    // Keys are not turned into characters: the game reads only WM_KEYDOWN.
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || !platform::window_manager::IsLive(msg->hwnd)) {
        return 0;
    }
    return msg->hwnd->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
