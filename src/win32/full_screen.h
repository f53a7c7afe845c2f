// Full screen on one monitor and moves between monitors: the window's frame,
// menu and place are kept aside and given back exactly; the mouse pointer
// hides while it rests on the face.
#pragma once

#include "core/platform.h"

#include <windows.h>

// Covers monitor (its whole area) without frame or menu; on a second call it
// only moves to the new monitor. Off: the window as it was before.
void set_full_screen(HWND window, bool on, const RECT& monitor);

// Moves the window to another monitor: in full screen it covers it, otherwise
// it keeps its place within the work area and its maximised state.
void move_to_monitor(HWND window, const RECT& monitor);

// The whole area of the monitor that holds the window, or the nearest.
RECT window_monitor_rect(HWND window);

// The work area of the monitor at x, y (or the nearest); empty when unknown.
ScreenRect work_area_at(int x, int y);

// Moves and sizes the window, made to fit the work area of its monitor (or of
// the monitor at x, y): never larger, never beyond its edges.
void place_in_work_area(HWND window, int x, int y, int width, int height, bool repaint);

// The mouse pointer over the full-screen face: shown again when it moves,
// hidden a few seconds after. Each returns true when it handled the message.
bool on_full_screen_mouse_move(HWND window, LPARAM position);
bool on_full_screen_set_cursor(LPARAM hit_and_message);
bool on_full_screen_timer(HWND window, WPARAM timer);
