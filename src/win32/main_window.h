// The main window of the Windows front end: its procedure and its size at creation.
#pragma once

#include <windows.h>

// The window class, also the window's first title.
constexpr const char* window_class_name = "tafeltempo";

// The window's size at creation, at 96 dpi.
constexpr int DEFAULT_WIDTH = 1024;
constexpr int DEFAULT_HEIGHT = 600;

// A command from a paired phone, posted by the page server's thread; wParam
// is the RemoteAction. (WM_APP + 1 is the sound's outcome.)
constexpr UINT WM_REMOTE_COMMAND = WM_APP + 2;
// A message to the room from a paired phone: lParam is a std::string made with
// new by the server's thread, the text already checked; the window deletes it.
constexpr UINT WM_REMOTE_MESSAGE = WM_APP + 3;

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
