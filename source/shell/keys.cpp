// The keyboard, screen by screen. Keys arrive between passes of the main
// loop, so most of them only leave a request that the next pass acts on.

#include "common/game_types.h"
#include "maze/maze_navigator.h"
#include "platform/windows_api.h"
#include "shell/screens.h"
#include "world/game_world.h"

int OnKeyDown(int virtualKey) {
    switch (g_ScreenState) {
    case ScreenLogo:
    case ScreenTitle:
    case ScreenWin:
    case ScreenLose:
    case ScreenControls:
    case ScreenAbout:
        OnInfoScreenKey(virtualKey);
        return 0;
    case ScreenMenu:
        return OnMenuKey(virtualKey);
    case ScreenPlay:
        OnGameKey(virtualKey);
        return 0;
    default:
        // The two sequences take no keys, and what is no screen has none.
        return 0;
    }
}

// Any key at all moves a picture screen on, Shift and the like included.
void OnInfoScreenKey(int) {
    g_ScreenDone = 1;
}

int OnMenuKey(int virtualKey) {
    switch (virtualKey) {
    case kKeyAbout:
        SetScreen(ScreenAbout);
        return 0;
    case kKeyControls:
        SetScreen(ScreenControls);
        return 0;
    case kKeyNewGame:
        g_NewGameRequested = true;
        g_ScreenDone = 1;
        return 0;
    case kKeyQuit:
        return 1;
    case kKeyResume:
        g_ResumeRequested = true;
        g_ScreenDone = 1;
        return 0;
    default:
        return 0;
    }
}

void OnGameKey(int virtualKey) {
    switch (virtualKey) {
    case VK_ESCAPE:
        // The frame in progress is finished first; the menu comes after it.
        g_ScreenDone = 1;
        break;
    case VK_LEFT:
        g_Navigator.SteerActor(kPlayerIndex, DirLeft);
        break;
    case VK_UP:
        g_Navigator.SteerActor(kPlayerIndex, DirUp);
        break;
    case VK_RIGHT:
        g_Navigator.SteerActor(kPlayerIndex, DirRight);
        break;
    case VK_DOWN:
        g_Navigator.SteerActor(kPlayerIndex, DirDown);
        break;
    case kKeyPause:
        g_World.TogglePause();
        break;
    default:
        break;
    }
}
