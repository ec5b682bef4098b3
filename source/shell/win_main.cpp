// The program's entry: start-up in its fixed order, then the message loop
// that drives the screens until the window is destroyed.

#include <string>

#include "common/failure_reason.h"
#include "common/game_types.h"
#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "maze/load_maze.h"
#include "platform/program_line.h"
#include "platform/windows_api.h"
#include "shell/main_window.h"
#include "shell/screens.h"
#include "world/load_objects.h"
#include "world/timer.h"

namespace {

// Every waiting message is handled before the next screen step, one per
// pass. The loop has no timer of its own: the screens' sleeps and the
// flip's wait pace it, and while another application is active it sleeps
// in WaitMessage.
int RunMessageLoop() {
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageA(&msg, nullptr, 0, 0)) {
                return static_cast<int>(msg.wParam);
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (g_AppActive) {
            RunFrame();
        } else {
            WaitMessage();
        }
    }
}

// The one line a start-up that ends early writes on standard error, naming
// what could not be had and why, as the reader or the display set-up that
// gave up noted it. The game itself shows nothing and still ends with exit
// code 0; the line is for the person who started it from a terminal, who
// could not otherwise tell a failed start from a quick quit.
void SayWhyStartUpEnded() {
    const std::string& reason = FailureReason();
    platform::SayOnStandardError(reason.empty() ? "start-up failed" : reason);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    g_Instance = instance;
    ClearFailureReason();
    g_MainWindow = CreateMainWindow("Glomper", instance);
    // The platform has said why in a line of its own.
    if (g_MainWindow == nullptr) {
        return 0;
    }
    ShowWindow(g_MainWindow, showCommand);
    UpdateWindow(g_MainWindow);
    SetFocus(g_MainWindow);
    ShowCursor(FALSE);

    // A start-up failure ends the program with one line saying why:
    // destroying the window gives back whatever was made, and the quit
    // message it posts is never taken. A maze or world file that cannot be
    // read ends it the same way, since play needs the whole graph and every
    // actor in place.
    if (!InitDirectDraw(g_MainWindow) || !LoadLevelGraphics() || !LoadMaze() || !LoadObjects()) {
        DestroyWindow(g_MainWindow);
        SayWhyStartUpEnded();
        return 0;
    }

    // Time 0 of the game: every mark and stamp counts from here.
    g_Timer.Start();
    SetScreen(ScreenLogo);
    return RunMessageLoop();
}
