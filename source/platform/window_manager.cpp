#include "platform/window_manager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display_state.h"
#include "platform/message_queue.h"
#include "platform/program_line.h"
#include "platform/test_hooks.h"

// Only the platform looks behind these handles; the game just holds them.
struct HCURSOR__ {
    int id;
};
struct HICON__ {
    int id;
};

namespace {

struct WindowClass {
    WNDCLASSA description;
    ATOM atom;
};

std::map<std::string, WindowClass> g_classes;
ATOM g_lastAtom = 0xC000;  // class atoms live above the range of predefined ones

// Every window ever made stays here, so that a stale handle never meets a
// new window at the same address; IsLive tells them apart.
std::vector<std::unique_ptr<HWND__>> g_windows;
HWND g_mainWindow = nullptr;

// Whether the window has last been told it is active.
bool g_windowActive = false;
// Set once the window has first become active through ShowWindow or SetFocus.
bool g_everActivated = false;
HWND g_focus = nullptr;

int g_cursorCount = 0;

platform::WindowRequest g_lastRequest{};

HCURSOR__ g_arrowCursor{1};
HICON__ g_applicationIcon{1};

// A window that cannot be created ends the program's start-up, which then
// writes nothing more: this one line on standard error says why. A backend
// that cannot open its window says why itself.
HWND NoWindow(const std::string& why) {
    platform::SayOnStandardError("window: " + why);
    return nullptr;
}

// The window becomes the active application the first time it is shown or
// given the focus, and is told so at once, as the window manager does.
void ActivateFirstTime(HWND window) {
    if (g_everActivated) {
        return;
    }
    g_everActivated = true;
    g_windowActive = true;
    platform::display_state::SetProgramActive(true);
    window->procedure(window, WM_ACTIVATEAPP, TRUE, 0);
}

}  // namespace

namespace platform::window_manager {

bool IsLive(HWND window) { return window != nullptr && window == g_mainWindow && window->alive; }

HWND MainWindow() { return IsLive(g_mainWindow) ? g_mainWindow : nullptr; }

void FocusGained() {
    if (MainWindow() != nullptr && !g_windowActive) {
        g_windowActive = true;
        message_queue::Post(g_mainWindow, WM_ACTIVATEAPP, TRUE, 0);
    }
}

void FocusLost() {
    if (MainWindow() != nullptr && g_windowActive) {
        g_windowActive = false;
        message_queue::Post(g_mainWindow, WM_ACTIVATEAPP, FALSE, 0);
    }
}

void Reset() {
    g_lastRequest = {};
    g_classes.clear();
    for (auto& window : g_windows) {
        window->alive = false;
    }
    g_mainWindow = nullptr;
    g_windowActive = false;
    g_everActivated = false;
    g_focus = nullptr;
    g_cursorCount = 0;
}

}  // namespace platform::window_manager

using platform::window_manager::IsLive;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0') {
        return 0;
    }
    const std::string name = windowClass->lpszClassName;
    if (g_classes.count(name) != 0) {
        return 0;
    }
    WindowClass entry{*windowClass, ++g_lastAtom};
    entry.description.lpszClassName = nullptr;  // the caller's text need not outlive the call
    entry.description.lpszMenuName = nullptr;
    g_classes.emplace(name, entry);
    return entry.atom;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND, HMENU, HINSTANCE, LPVOID) {
    // A class that could not be registered shows here, as a class that
    // does not exist: RegisterClassA says nothing itself, so that one
    // failure makes one line.
    if (className == nullptr) {
        return NoWindow("cannot be created without a window class");
    }
    const auto found = g_classes.find(className);
    if (found == g_classes.end()) {
        return NoWindow("cannot be created: no window class \"" + std::string(className) +
                        "\" is registered");
    }
    if (platform::window_manager::MainWindow() != nullptr) {
        return NoWindow("cannot be created: the program's window is open already");
    }
    if (platform::ActiveFaults().failCreateWindow) {
        return NoWindow("cannot be created: the system has none to give");
    }
    // The window covers the screen by its size alone; the styles, place and
    // size are kept for the tests to read.
    const WNDCLASSA& windowClass = found->second.description;
    g_lastRequest = {exStyle, style, x, y, width, height, windowClass.style, windowClass.hIcon,
                     windowClass.hCursor};
    const std::string title = windowName != nullptr ? windowName : "";
    // The backend has said why in its own line.
    if (!backend::OpenWindow(title.c_str(), width, height)) {
        return nullptr;
    }
    g_windows.push_back(std::make_unique<HWND__>());
    HWND window = g_windows.back().get();
    window->procedure = found->second.description.lpfnWndProc;
    window->title = title;
    g_mainWindow = window;
    g_windowActive = false;
    g_everActivated = false;
    g_focus = nullptr;

    // As on Windows, a procedure that answers -1 to WM_CREATE refuses the window.
    if (window->procedure(window, WM_CREATE, 0, 0) == -1) {
        window->alive = false;
        g_mainWindow = nullptr;
        backend::CloseWindow();
        return NoWindow("cannot be created: the program refused it as it was made");
    }
    return window;
}

namespace platform {

const WindowRequest& LastWindowRequest() { return g_lastRequest; }

}  // namespace platform

BOOL ShowWindow(HWND window, int showCommand) {
    if (!IsLive(window)) {
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (showCommand == SW_HIDE) {
        window->visible = false;
        return wasVisible;
    }
    if (!window->visible) {
        window->visible = true;
        backend::ShowWindow();
    }
    ActivateFirstTime(window);
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return IsLive(window) ? TRUE : FALSE; }

HWND SetFocus(HWND window) {
    if (!IsLive(window)) {
        return nullptr;
    }
    const HWND previous = IsLive(g_focus) ? g_focus : nullptr;
    g_focus = window;
    ActivateFirstTime(window);
    return previous;
}

int ShowCursor(BOOL show) {
    // The pointer shows while the display count is 0 or more.
    const int before = g_cursorCount;
    g_cursorCount += show ? 1 : -1;
    if (before >= 0 && g_cursorCount < 0) {
        backend::ShowPointer(false);
    } else if (before < 0 && g_cursorCount >= 0) {
        backend::ShowPointer(true);
    }
    return g_cursorCount;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return backend::ScreenWidth();
        case SM_CYSCREEN:
            return backend::ScreenHeight();
        default:
            return 0;
    }
}

// The program carries no resources of its own: only the system's standard
// arrow and application icon exist, asked for without an instance.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return instance == nullptr && name == IDC_ARROW ? &g_arrowCursor : nullptr;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return instance == nullptr && name == IDI_APPLICATION ? &g_applicationIcon : nullptr;
}

namespace {

// The default handling's own messages are sent, not posted: the window
// procedure hears of them now, inside the message that caused them, so
// that nothing waiting in the queue behind Alt+F4 acts before the close.
void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsLive(window)) {
        window->procedure(window, message, wParam, lParam);
    }
}

bool AltWasHeld(LPARAM keyBits) { return ((keyBits >> 16) & KF_ALTDOWN) != 0; }

}  // namespace

// What a window procedure leaves undone: Alt+F4 becomes the system menu's
// Close, the Close becomes WM_CLOSE, and WM_CLOSE destroys the window, the
// same end as the close button's. Every other system key (Alt, F10, Alt+Tab)
// does nothing here: the game's window has no menu to open.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && AltWasHeld(lParam)) {
                Send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                Send(window, WM_CLOSE, 0, 0);
            }
            break;
        case WM_CLOSE:
            DestroyWindow(window);
            break;
        default:
            break;
    }
    return 0;
}

BOOL DestroyWindow(HWND window) {
    if (!IsLive(window) || window->destroying) {
        return FALSE;
    }
    window->destroying = true;
    window->procedure(window, WM_DESTROY, 0, 0);
    window->alive = false;
    window->visible = false;
    g_mainWindow = nullptr;
    g_windowActive = false;
    if (g_focus == window) {
        g_focus = nullptr;
    }
    platform::message_queue::ForgetWindow(window);
    backend::CloseWindow();
    return TRUE;
}
