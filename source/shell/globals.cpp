// The program's global objects, in one place. The five objects are
// constructed in this order before WinMain runs and destroyed in the
// reverse order after it returns; the plain globals start at zero.

#include "common/game_types.h"
#include "display/bitmap.h"
#include "maze/maze_navigator.h"
#include "shell/game_frame.h"
#include "shell/main_window.h"
#include "shell/screens.h"
#include "world/game_world.h"
#include "world/timer.h"

Timer g_Timer;
Bitmap g_LevelBitmap;
SpriteSheet g_SpriteSheet;
GameWorld g_World;
MazeNavigator g_Navigator;

HINSTANCE g_Instance = nullptr;
HWND g_MainWindow = nullptr;
BOOL g_AppActive = FALSE;

int g_ScreenState = ScreenLogo;
int g_ScreenDone = 0;
int g_ScreenStartTime = 0;
bool g_LevelWon = false;
bool g_ResumeRequested = false;
bool g_NewGameRequested = false;

HDC g_ScoreDC = nullptr;
