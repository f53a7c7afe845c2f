// The portable command dispatcher: the Windows window procedure hands it every
// WM_COMMAND identifier, and the test platform's "send a command" does the same.
#pragma once

// Runs the handler of command id. Returns 1 when the command was handled here,
// 0 when it belongs to the front end (About, explore, exit) or to nobody.
// Afterwards the system is told whether to stay awake, and the page on the
// network is given the face.
int dispatch_command(int id);

// A timer message: the clock's steps, then the session's record kept.
void handle_timer_message(bool forced);
