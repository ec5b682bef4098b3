#pragma once

#include "platform/windows_api.h"

extern HINSTANCE g_Instance;
extern HWND g_MainWindow;
extern BOOL g_AppActive;  // the wParam of the last WM_ACTIVATEAPP

// Registers the window class under `name` and creates the full-screen
// pop-up window with the same title; null when it cannot be created.
HWND CreateMainWindow(const char* name, HINSTANCE instance);

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
