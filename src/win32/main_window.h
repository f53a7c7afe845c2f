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

// Runs a phone's command (wParam the RemoteAction; a message's text waits
// under its ticket) and tells the page server what the clock decided, for the
// request waiting with ticket (lParam).
void answer_remote_command(WPARAM action, LPARAM ticket);

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
