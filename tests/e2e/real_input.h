// Keys and pointer moves as a hand gives them: through the X server with
// xdotool (a Linux program), so a key-down goes to whichever window has the
// focus at that moment and its key-up to whichever has it then.
#pragma once

#include <string>

// Holds the key down a moment, then lets it go (an xdotool key name: "Return",
// "F5"); true when xdotool ran to its end. scratch_folder holds its output.
bool press_real_key(const std::string& key, const std::string& scratch_folder);
// A combination pressed and let go at once ("alt+e").
bool type_real_keys(const std::string& combination, const std::string& scratch_folder);
// Moves the pointer to x, y of the screen.
bool move_real_pointer(int x, int y, const std::string& scratch_folder);
