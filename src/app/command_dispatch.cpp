// The command table and the one place a command runs: its handler, then what
// every command is followed by.
#include "command_dispatch.h"

#include "app/session_commands.h"
#include "app/undo_commands.h"
#include "clock/clock_commands.h"
#include "clock/room_message_commands.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "clock/sound.h"
#include "clock/web_clock.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/evening_commands.h"
#include "script/interpreter.h"
#include "script/script_commands.h"
#include "script/session_record.h"

namespace {

// The Info dialog stands over the clock like any box.
void show_about() { run_dialog(platform_show_about); }

} // namespace

const Command commands[] = {
    // The three buttons under the digits.
    {IDC_START_BUTTON, on_start_button, KEY_RETURN},
    {IDC_SHORTER_BUTTON, on_shorter_button},
    {IDC_LONGER_BUTTON, on_longer_button},
    // Bestand
    {IDM_SELECT_SCRIPT, on_select_script},
    {IDM_EXPLORE, platform_explore_work_dir},
    {IDM_EXIT, platform_close_main_window},
    // KLOK
    {IDM_START_PAUSE, on_start_pause},
    {IDM_LONGER, on_longer, KEY_LEFT},
    {IDM_SHORTER, on_shorter, KEY_RIGHT},
    {IDM_FORWARD, on_forward, KEY_F1},
    {IDM_NEXT_ROUND, on_next_round, KEY_F2},
    {IDM_ABORT, on_abort, KEY_F3},
    // Bewerk
    {IDM_FONT, on_font},
    {IDM_COLORS, on_colors},
    {IDM_TUNES, on_tunes},
    {IDM_EDIT, on_edit},
    {IDM_COMPOSE_EVENING, on_compose_evening},
    {IDM_UNDO, on_undo, KEY_Z, false, true},
    // Test
    {IDM_TEST_SOUND, on_test_sound, KEY_F5},
    // Beeld
    {IDM_FULL_SCREEN, on_full_screen, KEY_F11},
    {IDM_NEXT_SCREEN, on_next_screen, KEY_F11, true},
    {IDM_NETWORK, on_network},
    {IDM_ROOM_MESSAGE, on_room_message, KEY_B, false, true},
    // Help
    {IDM_INFO, show_about},
    {IDM_HELP, on_help},
    // In no menu: sent by the program itself, or a key only.
    {IDM_RELOAD, on_reload},
    {IDM_BEGIN_SESSION, on_begin_session},
    {IDM_PAUSE, on_pause},
    {IDM_CONTINUE, on_continue},
    {IDM_LEAVE_FULL_SCREEN, on_leave_full_screen, KEY_ESCAPE},
    // Posted once the window stands: a record of a session that ran is offered.
    {IDM_OFFER_RESUME, offer_to_resume_session},
};
const int command_count = sizeof commands / sizeof commands[0];

namespace {

// A second key for a command of the table: the keypad slash tests the sound too.
struct ExtraKey {
    int key;
    int id;
};
const ExtraKey extra_keys[] = {{KEY_DIVIDE, IDM_TEST_SOUND}};

// Commands and timer messages being handled now: a command that comes while
// none is was given by hand; one sent from inside another is the program's own.
int handling = 0;

} // namespace

int command_for_key(int key, bool shift, bool ctrl)
{
    if (ctrl)
        for (const Command& c : commands)
            if (c.key == key && c.ctrl) return c.id;
    // Shift changes only a key that has a command of its own with Shift.
    if (shift)
        for (const Command& c : commands)
            if (c.key == key && c.shift && !c.ctrl) return c.id;
    for (const Command& c : commands)
        if (c.key == key && !c.shift && !c.ctrl) return c.id;
    for (const ExtraKey& k : extra_keys)
        if (k.key == key) return k.id;
    return 0;
}

int dispatch_command(int id)
{
    const Command* found = nullptr;
    for (const Command& c : commands)
        if (c.id == id) found = &c;
    const bool by_hand = handling == 0;
    ++handling;
    if (by_hand && found) before_command_by_hand(id);
    if (found) found->run();
    update_keep_awake();
    publish_face();
    keep_session_record();
    --handling;
    if (by_hand && found) after_command_by_hand(id);
    return found ? 1 : 0;
}

void handle_timer_message(bool forced)
{
    ++handling;
    on_timer_message(forced);
    keep_session_record();
    expire_undo(platform_monotonic_ms());
    --handling;
}
