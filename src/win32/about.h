// The About dialog, the working folder in the explorer, the script in Notepad.
#pragma once

#include <windows.h>

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

void on_info(HWND window);    // IDM_INFO
void on_explore(HWND window); // IDM_EXPLORE

// Notepad from the Windows folder on path, started in the working folder.
void start_notepad(const char* path);
