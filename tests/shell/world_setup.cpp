/*
 * Starts the game for tests as the program does, minus the message loop: the constructor creates,
 * shows and focuses the main window, then loads display, level graphics, maze and objects in that
 * order. && stops at the first loader that fails, and Ready reports whether all four succeeded;
 * the timer starts whenever the window exists. The two accessors return references into g_World
 * through pointers to member.
 */
#include "world_setup.h"

#include <cstdint>

#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "maze/load_maze.h"
#include "platform/windows_api.h"
#include "shell/main_window.h"
#include "world/game_world.h"
#include "world/load_objects.h"
#include "world/timer.h"

namespace shell_testing {

namespace {

HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

// Reaches the protected fields through a pointer to member, without
// pretending that g_World is of another class.
struct WorldFields : GameWorld {
    // &WorldFields::score has type int GameWorld::*, so it applies to g_World itself.
    static int GameWorld::*Score() { return &WorldFields::score; }
    static int GameWorld::*Progress() { return &WorldFields::extraLifeProgress; }
};

}  // namespace

StartedGame::StartedGame() {
    g_Instance = kInstance;
    g_MainWindow = CreateMainWindow("Glomper", kInstance);
    if (g_MainWindow == nullptr) {
        return;
    }
    ShowWindow(g_MainWindow, SW_SHOWNORMAL);
    SetFocus(g_MainWindow);
    ready = InitDirectDraw(g_MainWindow) && LoadLevelGraphics() && LoadMaze() && LoadObjects();
    g_Timer.Start();
}

StartedGame::~StartedGame() {
    if (g_MainWindow != nullptr) {
        DestroyWindow(g_MainWindow);
    }
}

int& WorldScore() {
    return g_World.*WorldFields::Score();
}

int& WorldExtraLifeProgress() {
    return g_World.*WorldFields::Progress();
}

}  // namespace shell_testing
