#pragma once

// The menu's and play's keys, as virtual-key codes.
constexpr int kKeyAbout = 0x41;     // A
constexpr int kKeyControls = 0x43;  // C
constexpr int kKeyNewGame = 0x4E;   // N
constexpr int kKeyPause = 0x50;     // P
constexpr int kKeyQuit = 0x51;      // Q
constexpr int kKeyResume = 0x52;    // R

// How long the logo and the title stay before moving on by themselves.
constexpr int kLogoTimeoutMs = 7000;
constexpr int kTitleTimeoutMs = 10000;

extern int g_ScreenDone;         // a key asked to leave the current screen
extern int g_ScreenStartTime;    // g_Timer's reading when the screen was entered
extern bool g_LevelWon;          // a level has been won in this run
extern bool g_ResumeRequested;   // the menu's resume key was pressed
extern bool g_NewGameRequested;  // the menu's new-game key was pressed

// Makes a screen current and runs its entry action.
void SetScreen(int screen);
// One step of the current screen, after repairing a lost display.
void RunFrame();
// A key for the current screen; nonzero asks for the program to end.
int OnKeyDown(int virtualKey);
void OnInfoScreenKey(int virtualKey);
int OnMenuKey(int virtualKey);
void OnGameKey(int virtualKey);
