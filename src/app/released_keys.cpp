// The keys held down in the clock's window, by their virtual-key code.
#include "released_keys.h"

#include "app/command_dispatch.h"

namespace {

constexpr int KEY_CODES = 256;
// Keys that went down in the clock's window and are not yet up.
bool keys_down[KEY_CODES] = {};
// Of those, the ones that went down with Ctrl held.
bool keys_down_with_ctrl[KEY_CODES] = {};

bool known_key(int key) { return key >= 0 && key < KEY_CODES; }

} // namespace

void key_went_down(int key, bool ctrl)
{
    if (!known_key(key)) return;
    keys_down[key] = true;
    keys_down_with_ctrl[key] = ctrl;
}

void keys_lost_focus()
{
    for (bool& down : keys_down) down = false;
}

int command_for_released_key(int key, bool shift, bool ctrl)
{
    if (!known_key(key) || !keys_down[key]) return 0;
    keys_down[key] = false;
    return command_for_key(key, shift, ctrl || keys_down_with_ctrl[key]);
}
