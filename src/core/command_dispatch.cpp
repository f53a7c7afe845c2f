// One switch over the command identifiers that the portable heart handles.
#include "command_dispatch.h"

#include "clock/clock_commands.h"
#include "clock/screen.h"
#include "clock/web_clock.h"
#include "clock/sound.h"
#include "script/script_commands.h"
#include "resources/resource.h"
#include "script/interpreter.h"
#include "script/session_record.h"
#include "clock/round_timer.h"

namespace {

int run_command(int id)
{
    switch (id) {
    case IDC_START_BUTTON: on_start_button(); return 1;
    case IDC_SHORTER_BUTTON: on_shorter_button(); return 1;
    case IDC_LONGER_BUTTON: on_longer_button(); return 1;
    case IDM_START_PAUSE: on_start_pause(); return 1;
    case IDM_BEGIN_SESSION: on_begin_session(); return 1;
    case IDM_PAUSE: on_pause(); return 1;
    case IDM_CONTINUE: on_continue(); return 1;
    case IDM_SHORTER: on_shorter(); return 1;
    case IDM_LONGER: on_longer(); return 1;
    case IDM_FORWARD: on_forward(); return 1;
    case IDM_ABORT: on_abort(); return 1;
    case IDM_RELOAD: on_reload(); return 1;
    case IDM_NEXT_ROUND: on_next_round(); return 1;
    case IDM_TEST_SOUND: on_test_sound(); return 1;
    case IDM_SELECT_SCRIPT: on_select_script(); return 1;
    case IDM_COLORS: on_colors(); return 1;
    case IDM_TUNES: on_tunes(); return 1;
    case IDM_FONT: on_font(); return 1;
    case IDM_EDIT: on_edit(); return 1;
    case IDM_HELP: on_help(); return 1;
    case IDM_FULL_SCREEN: on_full_screen(); return 1;
    case IDM_NEXT_SCREEN: on_next_screen(); return 1;
    case IDM_LEAVE_FULL_SCREEN: on_leave_full_screen(); return 1;
    case IDM_NETWORK: on_network(); return 1;
    case IDM_OFFER_RESUME: offer_to_resume_session(); return 1;
    default: return 0;
    }
}

} // namespace

int dispatch_command(int id)
{
    const int handled = run_command(id);
    update_keep_awake();
    publish_face();
    keep_session_record();
    return handled;
}

void handle_timer_message(bool forced)
{
    on_timer_message(forced);
    keep_session_record();
}
