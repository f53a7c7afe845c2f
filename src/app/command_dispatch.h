// The program's commands in one table: identifier, handler and key. The
// Windows window procedure hands every WM_COMMAND identifier and every
// released key here; the test platform's "send a command" does the same.
#pragma once

// Keys, by the numbers Windows gives them (virtual-key codes).
constexpr int KEY_RETURN = 0x0D;
constexpr int KEY_ESCAPE = 0x1B;
constexpr int KEY_LEFT = 0x25;
constexpr int KEY_RIGHT = 0x27;
constexpr int KEY_F1 = 0x70;
constexpr int KEY_F2 = 0x71;
constexpr int KEY_F3 = 0x72;
constexpr int KEY_F5 = 0x74;
constexpr int KEY_F11 = 0x7A;
constexpr int KEY_DIVIDE = 0x6F; // keypad slash
constexpr int KEY_B = 'B';
constexpr int KEY_Z = 0x5A;

struct Command {
    int id;             // its identifier, the number the menu and WM_COMMAND use
    void (*run)();
    int key = 0;        // the key that gives it when released; 0: none
    bool shift = false; // the key gives it with Shift held
    bool ctrl = false;  // the key gives it with Ctrl held, and only so
};

// Every command, in the order of the menu.
extern const Command commands[];
extern const int command_count;

// The command a released key gives; with Shift held, the key's Shift command
// if it has one, else its own. With Ctrl held, the key's Ctrl command if it
// has one, else as without; a Ctrl command never comes without Ctrl. 0: none.
int command_for_key(int key, bool shift, bool ctrl = false);

// Runs the handler of command id. Returns 1 when there is one, 0 for any
// other number. Afterwards the system is told whether to stay awake, the page
// on the network is given the face and the session's record is kept.
int dispatch_command(int id);

// A timer message: the clock's steps, then the session's record kept.
void handle_timer_message(bool forced);
