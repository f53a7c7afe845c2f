// The one level of undo: where the session stood just before a command that
// throws time away, held as a session record in memory, and taken up again by
// the rule a restart uses, so the time since is counted once, in one place.
#include "app/undo_commands.h"

#include "app/session_commands.h"
#include "clock/timed_status.h"
#include "clock/web_clock.h"
#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/session_record.h"

namespace {

// Where the session stood before the command that can be taken back.
SessionRecord before;
int undone_command = 0; // IDM_FORWARD, IDM_NEXT_ROUND or IDM_ABORT; 0 for none

bool takes_back(int id) { return id == IDM_FORWARD || id == IDM_NEXT_ROUND || id == IDM_ABORT; }

void forget_undo()
{
    app.undo_until_ms = 0;
    undone_command = 0;
    before = SessionRecord{};
    drop_record_aside();
}

} // namespace

void before_command_by_hand(int id)
{
    if (!takes_back(id)) return;
    SessionRecord now;
    if (!session_record_now(&now)) return;
    forget_undo(); // one level: this one replaces the last
    now.screen = RecordScreen::unsaid; // the screen stays as the director has it
    before = now;
    undone_command = id;
    app.undo_until_ms = platform_monotonic_ms() + UNDO_MS;
    if (id == IDM_ABORT) keep_record_aside_at_end();
}

void after_command_by_hand(int id)
{
    // After Afbreken, a new evening started: taking the old one back would end it.
    if (undone_command == IDM_ABORT && id != IDM_ABORT && id != IDM_UNDO && app.session_running) forget_undo();
}

bool undo_available() { return app.undo_until_ms != 0; }

void on_undo()
{
    if (!undo_available()) return;
    const SessionRecord record = before;
    const std::uint64_t now = platform_monotonic_ms();
    forget_undo();
    // A script changed or replaced since cannot say where the evening stood.
    if (!record_fits_loaded_script(record)) {
        show_status_until(UNDO_REFUSED_TEXT, now + UNDO_STATUS_MS);
        return;
    }
    // The session that runs now ends without a word; the one before comes back.
    if (app.session_running) on_abort();
    app.evening_done = 0;
    go_back_to_record(record);
    show_status_until(UNDO_STATUS_TEXT, now + UNDO_STATUS_MS);
    publish_face();
}

void expire_undo(std::uint64_t now_ms)
{
    if (!app.undo_until_ms || now_ms < app.undo_until_ms) return;
    forget_undo();
    publish_face();
}
