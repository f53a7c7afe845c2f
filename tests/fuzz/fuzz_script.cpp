// Fuzz target: arbitrary bytes as a session script, loaded and played through
// the real interpreter and clock commands, then saved into by the rewriter. The
// first byte picks a key that is pressed inside every message box, so re-entry
// is fuzzed too. The bytes are then a session's record too.
#include "core/app_state.h"
#include "core/platform.h"
#include "script/settings_save.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "script/session_record.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

const int keys_in_boxes[] = {0, IDM_NEXT_ROUND, IDM_ABORT, IDM_START_PAUSE, IDM_FORWARD, IDM_RELOAD};
int box_depth = 0;
int presses_left = 0; // a person presses a few keys, not one in every box of a storm

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static WorkFolder* folder = new WorkFolder; // one working folder for the whole run
    (void)folder;
    if (size == 0) return 0;

    reset_fake_and_state();
    presses_left = 8;
    const int key = keys_in_boxes[data[0] % (sizeof keys_in_boxes / sizeof keys_in_boxes[0])];
    fake.on_message_box = [key](const MessageBoxCall&) {
        if (key && box_depth < 3 && presses_left > 0) {
            ++box_depth;
            --presses_left;
            platform_send_command(key);
            --box_depth;
        }
        return ANSWER_OK;
    };
    std::ofstream("default.clk", std::ios::binary).write(reinterpret_cast<const char*>(data + 1), size - 1);

    platform_send_command(IDM_RELOAD);
    fake.message_time = 1000;
    platform_send_command(IDC_START_BUTTON);
    for (int i = 0; i < 64 && app.session_running; ++i) {
        platform_send_command(i % 3 == 0 ? IDM_LONGER : IDM_FORWARD);
        platform_send_command(IDM_SHORTER);
    }
    platform_send_command(IDM_ABORT);

    // Saving into whatever the script now is: colours by slot, the font by kind.
    char colors[4][PATH_SIZE];
    color_save_lines(colors);
    rewrite_script(app.script_path, colors, 4, KIND_COLOR, REWRITE_SAME_SLOT);
    char font[1][PATH_SIZE];
    font_save_line(font[0]);
    rewrite_script(app.script_path, font, 1, KIND_FONT, REWRITE_ALL_OF_KIND);

    // The bytes as a session's record found at start-up; then a record that
    // fits this script, with the bytes' numbers, gone on with.
    reset_fake_and_state();
    platform_send_command(IDM_RELOAD);
    std::ofstream("default.sessie", std::ios::binary).write(reinterpret_cast<const char*>(data + 1), size - 1);
    platform_send_command(IDM_OFFER_RESUME);
    SessionRecord record;
    record.script = app.script_path;
    record.fingerprint = script_fingerprint(app.script_path);
    record.written_ms = fake.wall_ms;
    record.round = 1 + data[0] % 16;
    record.paused = size > 1 && (data[1] & 1);
    record.pause_reached = size > 1 && (data[1] & 2);
    record.left = size > 2 ? data[2] * 37 : 0;
    record.ends_ms = fake.wall_ms + (size > 3 ? std::int64_t(data[3]) * 20011 - 2000000 : 0);
    // The screen it stood on: a window, or full screen on a monitor that may be gone.
    record.screen = size > 4 ? RecordScreen(data[4] % 3) : RecordScreen::unsaid;
    if (size > 8) record.monitor = {data[5] * 64 - 8000, data[6] * 16, 1 + data[7] * 32, 1 + data[8] * 16};
    std::ofstream("default.sessie", std::ios::binary) << format_session_record(record);
    fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
    platform_send_command(IDM_OFFER_RESUME);
    for (int i = 0; i < 8 && app.session_running; ++i) platform_send_command(IDM_FORWARD);
    platform_send_command(IDM_ABORT);
    reset_fake_and_state();
    return 0;
}
