// The ten screens: what entering each one does, and the step that the
// message loop runs for the current one whenever no message is waiting.

#include "shell/screens.h"

#include <vector>

#include "common/game_types.h"
#include "display/bitmap.h"
#include "display/display_setup.h"
#include "display/presentation.h"
#include "shell/game_frame.h"
#include "world/actor.h"
#include "world/game_world.h"
#include "world/timer.h"

namespace {

// The menu's new-game and resume keys both lead here; which one it was,
// and whether a level has been won, decides what entering means.
void EnterGetReady() {
    if (g_NewGameRequested) {
        g_NewGameRequested = false;
        g_World.ResetLevel();
        g_World.ResetScore();
        g_World.ResetLives();
    } else if (g_ResumeRequested && !g_LevelWon) {
        // Before any win, resuming carries on exactly where the game
        // stopped: no reset and no get-ready sequence.
        g_ResumeRequested = false;
        SetScreen(ScreenPlay);
        return;
    }
    g_World.ResetActors();
}

// A picture screen wakes at each pass only to see whether a key or its
// timeout asks it to move on.
void TimedPictureStep(int timeoutMs, int next) {
    Sleep(250);
    if (g_ScreenDone || g_Timer.IntervalPassed(&g_ScreenStartTime, timeoutMs)) {
        SetScreen(next);
    }
}

void PlayStep() {
    UpdateAndDrawGame();
    FlipScreen();
    // Each test is made whatever the earlier ones did: when several hold,
    // each screen is entered in turn and the last one stays. A win thus
    // beats Esc, and both replace a catch made during the frame.
    if (g_ScreenDone) {
        SetScreen(ScreenMenu);
    }
    if (g_World.IsLevelCleared()) {
        SetScreen(ScreenWin);
    }
    if (g_World.IsGameOver()) {
        SetScreen(ScreenLose);
    }
}

// "Get ready" over the frozen maze: banners 0 and 1 for a second each,
// then banner 2 blinking. It runs to its end within the one pass, so keys
// pressed meanwhile wait in the queue for the play that follows.
void GetReadySequence() {
    if (!g_World.IsPaused()) {
        g_World.TogglePause();
    }
    for (int i = 0; i < 2; ++i) {
        Actor* banner = g_World.GetBanner(i);
        banner->SetActive(true);
        UpdateAndDrawGame();
        FlipScreen();
        Sleep(1000);
        banner->SetActive(false);
    }
    Actor* blinking = g_World.GetBanner(2);
    for (int i = 0; i < 10; ++i) {
        blinking->SetActive(!blinking->IsActive());
        UpdateAndDrawGame();
        FlipScreen();
        Sleep(150);
    }
    blinking->SetActive(false);
    if (g_World.IsPaused()) {
        g_World.TogglePause();
    }
    SetScreen(ScreenPlay);
}

// The player's caught animation over the frozen maze, the chasers hidden.
// The sequence leaves the game paused: the get-ready that follows thaws it.
void CaughtSequence() {
    // A game already over has no life left to take.
    if (!g_World.IsGameOver()) {
        g_World.LoseLife();
    }
    if (!g_World.IsPaused()) {
        g_World.TogglePause();
    }
    Actor* player = g_World.GetActor(kPlayerIndex);
    player->SetAnimations(g_World.GetAnimationSets()[AnimSetPlayerCaught]);
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        g_World.GetActor(i)->SetActive(false);
    }
    // The frozen player does not step in the frame itself; drawing it again
    // with a step shows the caught look's four frames in turn.
    for (int i = 0; i < 4; ++i) {
        UpdateAndDrawGame();
        player->DrawAndStepFrame(g_BackBuffer);
        FlipScreen();
        Sleep(300);
    }
    Sleep(300);
    player->SetAnimations(g_World.GetAnimationSets()[AnimSetPlayer]);
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        g_World.GetActor(i)->SetActive(true);
    }
    if (g_World.IsGameOver()) {
        SetScreen(ScreenLose);
    } else {
        SetScreen(ScreenGetReady);
    }
}

}  // namespace

void SetScreen(int screen) {
    g_ScreenState = screen;
    g_ScreenStartTime = g_Timer.Elapsed();
    g_ScreenDone = 0;
    switch (screen) {
    case ScreenLogo:
        ShowBitmapScreen("logo.bmp");
        break;
    case ScreenTitle:
        ShowBitmapScreen("title.bmp");
        break;
    case ScreenMenu:
        ShowBitmapScreen("menu.bmp");
        break;
    case ScreenPlay:
        // The picture screens and the get-ready frames leave their own
        // colours on the display; play brings back the level's.
        g_LevelBitmap.CopyPaletteTo(g_PrimaryPalette);
        UpdateAndDrawGame();
        FlipScreen();
        break;
    case ScreenWin:
        ShowBitmapScreen("win.bmp");
        g_World.ResetLevel();
        g_LevelWon = true;
        break;
    case ScreenLose:
        ShowBitmapScreen("lose.bmp");
        break;
    case ScreenGetReady:
        EnterGetReady();
        break;
    case ScreenControls:
        ShowBitmapScreen("controls.bmp");
        break;
    case ScreenAbout:
        ShowBitmapScreen("about.bmp");
        break;
    default:  // ScreenCaught, and any value that is no screen
        break;
    }
}

void RunFrame() {
    // Another application may have taken the display since the last pass;
    // any answer but success counts as a loss.
    if (g_PrimarySurface->IsLost() != DD_OK) {
        RestoreSurfaces();
        RedrawScreenBitmap();
    }
    switch (g_ScreenState) {
    case ScreenLogo:
        TimedPictureStep(kLogoTimeoutMs, ScreenTitle);
        break;
    case ScreenTitle:
        TimedPictureStep(kTitleTimeoutMs, ScreenMenu);
        break;
    case ScreenMenu:
        Sleep(100);
        if (g_ScreenDone) {
            SetScreen(ScreenGetReady);
        }
        break;
    case ScreenPlay:
        PlayStep();
        break;
    case ScreenWin:
    case ScreenLose:
    case ScreenControls:
    case ScreenAbout:
        Sleep(1000);
        if (g_ScreenDone) {
            SetScreen(ScreenMenu);
        }
        break;
    case ScreenGetReady:
        GetReadySequence();
        break;
    case ScreenCaught:
        CaughtSequence();
        break;
    default:
        break;
    }
}
