// The monitors of the two-monitor scenarios: the X server there is Xvnc (see
// tests/two_monitors.sh), which makes a monitor of every screen a VNC client
// asks for; a projector is plugged in or pulled out by asking for another layout.
#pragma once

#include <windows.h>

#include <vector>

// The laptop at 0,0 and the projector to its right.
constexpr RECT LAPTOP_SCREEN = {0, 0, 1280, 800};
constexpr RECT PROJECTOR_SCREEN = {1280, 0, 3200, 1080};

// The VNC port of the X server of the two-monitor scenarios, from
// TAFELTEMPO_VNC_PORT; 0 when these scenarios have no such server.
int vnc_port();

// Asks the X server for exactly these monitors (the first primary) and waits
// until this process sees them; false when that did not happen.
bool set_monitors(const std::vector<RECT>& monitors);

// The monitors as a program sees them now, in the system's order.
std::vector<RECT> monitors_now();
