// Logging off or shutting down while a session runs: Windows is told why the
// clock holds it up, in the words the director sees in its list.
#pragma once

#include <windows.h>

// Gives the reason "Er loopt een zitting" while on, takes it back when off.
void set_end_session_reason(HWND window, bool on);
