// What the menu hands to other programs: the working folder to the explorer,
// the script to Notepad, the help page to the browser.
#pragma once

#include <windows.h>

// The working folder in a file explorer window.
void explore_work_dir(HWND owner);

// Notepad from the Windows folder on path, started in the working folder.
void start_notepad(const char* path);

// The shell's "open" action on a document, shown.
void show_document(HWND owner, const char* path);
