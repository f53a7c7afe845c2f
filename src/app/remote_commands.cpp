// Commands from a paired phone: each is the command its key gives, run by the
// one dispatcher, so a phone can do nothing a key at the clock cannot.
#include "app/remote_commands.h"

#include "app/command_dispatch.h"
#include "app/undo_commands.h"
#include "clock/room_message_commands.h"
#include "clock/timed_status.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/session_record.h"

namespace {

// In the order of RemoteAction: Enter (with its double-press filter), Left,
// Right, F2, F1, F3, Ctrl+Z; the message is no key's (its text is set as the
// laptop's dialog sets it).
constexpr int ACTION_COMMANDS[REMOTE_ACTION_COUNT] = {IDC_START_BUTTON, IDM_LONGER,  IDM_SHORTER,
                                                      IDM_NEXT_ROUND,   IDM_FORWARD, IDM_ABORT,
                                                      IDM_UNDO,         0};

} // namespace

int remote_command_id(int action)
{
    if (action < 0 || action >= REMOTE_ACTION_COUNT) return 0;
    return ACTION_COMMANDS[action];
}

RemoteOutcome on_remote_command(int action, const std::string& text)
{
    const bool message = action == int(RemoteAction::message);
    const int id = remote_command_id(action);
    if (!id && !message) return RemoteOutcome::done; // the server hands on no such number
    // A box has the keys, and a save must end as its question said: a key
    // would do nothing now, so neither does a phone.
    if (box_open()) return RemoteOutcome::box_open;
    if (app.saving) return RemoteOutcome::saving;
    if (message) {
        // The server checked the text; the clock checks it again all the same.
        if (*set_room_message(text)) return RemoteOutcome::text_refused;
        keep_session_record();
    } else {
        if (id == IDM_UNDO && !undo_available()) return RemoteOutcome::nothing_to_undo;
        dispatch_command(id);
    }
    // Whoever stands at the clock sees why it moved; after an undo, that it was undone.
    if (id != IDM_UNDO) show_status_until(REMOTE_STATUS_TEXT, platform_monotonic_ms() + REMOTE_STATUS_MS);
    return RemoteOutcome::done;
}
