// Which released keys act: only a key that went down in the clock's window.
// A key pressed in a box, a dialog or another program and let go over the
// clock (the Enter that closed a box) does nothing there.
#pragma once

// A key went down in the clock's window, with Ctrl held or not: a Ctrl
// command counts Ctrl as it was when its key went down, as a quick hand may
// let Ctrl go before the key's release is read.
void key_went_down(int key, bool ctrl = false);
// The clock's window lost the keyboard focus: what is held down is no longer its.
void keys_lost_focus();
// A key came up in the clock's window: the command it gives (command_for_key,
// with Shift held or not) when it went down there, else 0.
int command_for_released_key(int key, bool shift, bool ctrl = false);
