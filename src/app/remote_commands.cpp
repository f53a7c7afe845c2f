// Commands from a paired phone: each is the command its key gives, run by the
// one dispatcher, so a phone can do nothing a key at the clock cannot.
#include "app/remote_commands.h"

#include "app/command_dispatch.h"
#include "clock/room_message_commands.h"
#include "clock/timed_status.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/session_record.h"

namespace {

// In the order of RemoteAction: Enter (with its double-press filter), Left,
// Right, F2, F1, F3; the message is no key's (on_remote_message).
constexpr int ACTION_COMMANDS[REMOTE_ACTION_COUNT] = {IDC_START_BUTTON, IDM_LONGER, IDM_SHORTER, IDM_NEXT_ROUND,
                                                      IDM_FORWARD,      IDM_ABORT,  0};

} // namespace

int remote_command_id(int action)
{
    if (action < 0 || action >= REMOTE_ACTION_COUNT) return 0;
    return ACTION_COMMANDS[action];
}

void on_remote_command(int action)
{
    const int id = remote_command_id(action);
    if (!id) return;
    // A box has the keys, and a save must end as its question said: a key
    // would do nothing now, so neither does a phone.
    if (box_open() || app.saving) return;
    dispatch_command(id);
    // Whoever stands at the clock sees why it moved.
    show_status_until(REMOTE_STATUS_TEXT, platform_monotonic_ms() + REMOTE_STATUS_MS);
}

void on_remote_message(const std::string& text)
{
    // Refused as a command is: a box has the keys, or a save must end first.
    if (box_open() || app.saving) return;
    if (*set_room_message(text)) return; // the guard checked it; a refusal here changes nothing
    keep_session_record();
    show_status_until(REMOTE_STATUS_TEXT, platform_monotonic_ms() + REMOTE_STATUS_MS);
}
