#include "play_session.h"

#include "common/game_types.h"
#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "shell/main_window.h"
#include "shell/screens.h"
#include "world/game_world.h"
#include "world/load_objects.h"
#include "world/timer.h"

namespace {

HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

// How often the player is given a new arrow key, in frames.
constexpr std::int64_t kSteerEveryFrames = 12;

}  // namespace

bool StartGame() {
    // Every flip polls for input, and past the headless run limit each poll
    // would press the close button once more. Nothing here takes a message,
    // so the presses would only pile up in the queue: no limit.
    headless::SetRunLimit(0, 0);
    g_Instance = kInstance;
    g_MainWindow = CreateMainWindow("Glomper", kInstance);
    if (g_MainWindow == nullptr) {
        return false;
    }
    ShowWindow(g_MainWindow, SW_SHOWNORMAL);
    UpdateWindow(g_MainWindow);
    SetFocus(g_MainWindow);
    ShowCursor(FALSE);
    if (!InitDirectDraw(g_MainWindow) || !LoadLevelGraphics() || !LoadMaze() || !LoadObjects()) {
        return false;
    }
    g_Timer.Start();
    return true;
}

void StartPlay() {
    if (g_World.IsPaused()) {
        g_World.TogglePause();
    }
    g_World.ResetLevel();
    g_World.ResetScore();
    g_World.ResetLives();
    g_World.ResetActors();
    SetScreen(ScreenPlay);
}

void Steering::BeforeFrame() {
    if (frames++ % kSteerEveryFrames == 0) {
        seed = seed * 1664525u + 1013904223u;
        g_Navigator.SteerActor(kPlayerIndex, static_cast<int>((seed >> 16) % 4));
    }
}

bool Steering::KeepPlaying() {
    if (g_ScreenState == ScreenPlay && !g_World.IsLevelCleared()) {
        return false;
    }
    if (g_World.IsLevelCleared()) {
        g_World.ResetLevel();
    }
    g_World.ResetActors();
    g_ScreenState = ScreenPlay;
    return true;
}
