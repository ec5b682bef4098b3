// The one full-screen window and its procedure, with the orderly shut-down
// when it is destroyed.

#include "shell/main_window.h"

#include "display/display_setup.h"
#include "shell/screens.h"
#include "world/game_world.h"

namespace {

// Gives the display back when the window goes, however it goes: the menu's
// quit key, the close button, or a start-up that failed part way, which
// may have made only some of the display objects.
void ShutDown() {
    if (g_DirectDraw != nullptr) {
        if (g_BackBuffer != nullptr) {
            g_BackBuffer->Release();
        }
        if (g_PrimarySurface != nullptr) {
            g_PrimarySurface->Release();
        }
        if (g_BackgroundSurface != nullptr) {
            g_BackgroundSurface->Release();
        }
        // The animations' frames are surfaces too, so they go before the
        // display object that made them.
        g_World.ReleaseAnimations();
        g_DirectDraw->Release();
    }
    ShowCursor(TRUE);
    PostQuitMessage(0);
}

}  // namespace

HWND CreateMainWindow(const char* name, HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    // The program carries no icon of its own; the system's standard one.
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name;
    // A failed registration shows as a failed window creation below.
    RegisterClassA(&windowClass);

    // The screen's size before the display mode changes: the window covers
    // the desktop as it is now.
    return CreateWindowExA(WS_EX_TOPMOST, name, name, WS_POPUP, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                           nullptr, instance, nullptr);
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_ACTIVATEAPP:
        // The loop runs the screens only while this is nonzero.
        g_AppActive = static_cast<BOOL>(wParam);
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<int>(wParam)) != 0) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        ShutDown();
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
