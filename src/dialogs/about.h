// The About dialog and the shell actions of the menu: help page, working
// folder in the explorer, script in Notepad.
#pragma once

#include <windows.h>

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

void on_info(HWND window);    // IDM_INFO
void on_help(HWND window);    // IDM_HELP
void on_explore(HWND window); // IDM_EXPLORE
void on_edit();               // IDM_EDIT
