// The recording platform of the unit tests.
#include "fake_platform.h"

#include "core/app_state.h"
#include "core/evening_plan.h"
#include "app/command_dispatch.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

// Answers the program's platform calls for the tests, keeping what it was asked in the one global
// object and taking its answers from fields and hooks that a test sets there. Commands and timer
// messages are the exception: they run on into the real handlers, which may call back in here
// while an outer call is still going. The file calls work on the real disk, with switches to make
// some of them fail. Since this object and app are shared by all tests, each test has to start
// from a reset.
FakePlatform fake;

void reset_fake_and_state()
{
    // Closed before app is overwritten, because the assignment below would drop the pointer and
    // leave the file open.
    if (app.script_file) std::fclose(app.script_file);
    app = AppState{};
    evening_plan.clear(); // the loaded script's rounds, kept beside app
    // This drops the hooks too, so a lambda that captured a test's locals cannot run in the next
    // test.
    fake = FakePlatform{};
}

void load_default_script(const std::string& script)
{
    write_file("default.clk", script);
    // Going through the command puts IDM_RELOAD first in fake.commands, followed by whatever
    // commands the load itself sends.
    platform_send_command(IDM_RELOAD);
}

std::vector<std::string> box_texts()
{
    std::vector<std::string> texts;
    for (const MessageBoxCall& box : fake.boxes) texts.push_back(box.text);
    return texts;
}

std::vector<std::string> captioned_box_texts()
{
    std::vector<std::string> texts;
    for (const MessageBoxCall& box : fake.boxes) texts.push_back(box.caption + ": " + box.text);
    return texts;
}

void run_clock_seconds(int n)
{
    for (int i = 0; i < n; ++i) {
        // Both clocks move before the message, so the handler already sees the new second. The
        // hour, minute, second and message_time fields stay where the test put them.
        fake.now_ms += 1000;
        fake.wall_ms += 1000;
        handle_timer_message(false);
    }
}

void platform_send_command(int id)
{
    // Recorded before it is handled, so an outer command stands ahead of the ones it sends, and an
    // intercepted command is listed as well.
    fake.commands.push_back(id);
    if (fake.intercept_command && fake.intercept_command(id)) return;
    dispatch_command(id);
}

void platform_close_main_window() { fake.window_side.push_back("close"); }
void platform_show_about()
{
    fake.window_side.push_back("about");
    if (fake.show_about) fake.show_about();
}
void platform_explore_work_dir() { fake.window_side.push_back("explore"); }

// Unlike run_clock_seconds this moves no clock; it only delivers the message, with true for
// forced.
void platform_send_forced_tick() { on_timer_message(true); }
void platform_repaint() { ++fake.repaints; }
void platform_focus_main_window() { ++fake.focus_calls; }

void platform_local_time(int* hour, int* minute)
{
    *hour = fake.hour;
    *minute = fake.minute;
}

// 14:35:00 gives (14 * 60 + 35) * 60 = 52500.
int platform_local_second_of_day() { return (fake.hour * 60 + fake.minute) * 60 + fake.second; }

std::int32_t platform_message_time() { return fake.message_time; }

void platform_keep_awake(bool on) { fake.keep_awake.push_back(on); }
std::vector<ScreenRect> platform_monitors() { return fake.monitors; }
ScreenRect platform_window_monitor() { return fake.window_monitor; }

WebStartResult platform_web_start(int port)
{
    // A refused port is recorded too. With 8080 in ports_in_use, asking for 8080 and then 8081
    // leaves both in the list, and only the second starts.
    fake.web_calls.push_back(std::to_string(port));
    for (int taken : fake.ports_in_use)
        if (taken == port) return WebStartResult::port_in_use;
    return WebStartResult::started;
}

void platform_web_stop() { fake.web_calls.push_back("stop"); }
void platform_web_publish(const WebSnapshot& snapshot) { fake.published.push_back(snapshot); }
std::vector<std::string> platform_local_addresses() { return fake.addresses; }
bool platform_edit_network(NetworkChoice* choice)
{
    // An empty std::function throws when called, so the hook is tested first; without one the
    // answer is false, a cancel. The other dialogs below work alike.
    return fake.edit_network && fake.edit_network(choice);
}
bool platform_edit_room_message(std::string* text)
{
    // Copied before the hook runs, since the hook may change the text through the same pointer.
    fake.room_message_dialogs.push_back(*text);
    return fake.edit_room_message && fake.edit_room_message(text);
}
ComposeResult platform_compose_evening(EveningChoice* choice)
{
    fake.compositions.push_back(*choice);
    return fake.compose_evening ? fake.compose_evening(choice) : ComposeResult::cancel;
}

// The secret is copied into a std::string, so it must not be null, even when on is false.
void platform_web_remote(bool on, const char* secret) { fake.web_remotes.push_back({on, secret}); }

bool platform_random_bytes(unsigned char* out, std::size_t count)
{
    ++fake.random_requests;
    if (fake.random_fails) return false;
    // The counter runs on across calls: asking for 4 bytes and then 2 gives 0 1 2 3 and 4 5. After
    // 255 it wraps to 0. A failing request is counted above but leaves out and the counter
    // untouched.
    for (std::size_t i = 0; i < count; ++i) out[i] = fake.next_random_byte++;
    return true;
}

void platform_set_full_screen(bool on, const ScreenRect& monitor)
{
    fake.full_screens.push_back({on, monitor});
    // Leaving full screen does not move the window, so the monitor stays as it was.
    if (on) fake.window_monitor = monitor;
}

void platform_move_to_monitor(const ScreenRect& monitor)
{
    fake.monitor_moves.push_back(monitor);
    fake.window_monitor = monitor;
}

int platform_message_box(const char* text, const char* caption, unsigned style)
{
    MessageBoxCall call{text, caption, style};
    // Recorded before the hook runs, so boxes opened inside this one come after it. The hook gets
    // the local call, not the list's element, which would dangle if a nested box made the vector
    // grow.
    fake.boxes.push_back(call);
    return fake.on_message_box ? fake.on_message_box(call) : ANSWER_OK;
}

bool platform_shell_open(const char* path)
{
    fake.shell_opens.push_back(path);
    return !fake.shell_finds_no_player;
}

void platform_play_sound(const char* path, int token)
{
    // The two lists grow together: the same index in both is one sound.
    fake.sounds_played.push_back(path);
    fake.sound_tokens.push_back(token);
}
void platform_show_window(int show_command) { fake.shows.push_back(show_command); }
void platform_move_window(int x, int y, int width, int height) { fake.moves.push_back({x, y, width, height}); }
void platform_rebuild_clock_font() { ++fake.font_rebuilds; }
bool platform_edit_palette()
{
    return fake.edit_palette && fake.edit_palette();
}
bool platform_edit_signals()
{
    return fake.edit_signals && fake.edit_signals();
}
bool platform_choose_font()
{
    return fake.choose_font && fake.choose_font();
}
bool platform_pick_script(char* picked)
{
    return fake.pick_script && fake.pick_script(picked);
}
void platform_start_editor(const char* path) { fake.editors.push_back(path); }
void platform_show_document(const char* path) { fake.documents.push_back(path); }

namespace {

// Every path the clock hands over is UTF-8; on Windows it reaches the file
// system in wide form, as the real seam's calls take it.
std::filesystem::path path_of(const char* utf8)
{
    // A path built from char8_t is taken as UTF-8 on every system; built from plain char, Windows
    // would read it in the code page.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8)));
}

} // namespace

// The file system as it is; write protection from the permission bits, which
// hold for root too.
PathKind platform_path_kind(const char* path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path_of(path), ec);
    // With an error code nothing is thrown, and a path that cannot be examined counts as none.
    if (ec || !std::filesystem::exists(status)) return PathKind::none;
    if (std::filesystem::is_directory(status)) return PathKind::folder;
    const bool writable = (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    return writable ? PathKind::file : PathKind::read_only_file;
}
void platform_pause_ms(int ms)
{
    fake.pauses.push_back(ms);
    // No real waiting. Only the monotonic clock moves; wall_ms stays.
    fake.now_ms += static_cast<std::uint64_t>(ms);
}

std::uint64_t platform_monotonic_ms() { return fake.now_ms; }
std::int64_t platform_wall_ms() { return fake.wall_ms; }

std::FILE* platform_open_regular_file(const char* path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_of(path), ec)) return nullptr;
    // Counted before the open, so a regular file that then fails to open still counts, while a
    // folder or missing file does not.
    ++fake.regular_opens;
#ifdef _WIN32
    return _wfopen(path_of(path).c_str(), L"rb");
#else
    return std::fopen(path, "rb");
#endif
}

// The real move of each runtime, so the rewriter's files are real files.
std::FILE* platform_create_new_file(const char* path)
{
    if (fake.refuse_create) return nullptr;
#ifdef _WIN32
    const int fd = _wopen(path_of(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* f = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (fd >= 0 && !f) _close(fd);
#else
    // O_EXCL makes this fail when the path exists, so an existing file is never emptied.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
    // Once fdopen succeeds the stream owns the descriptor; if it fails, the descriptor must be
    // closed here or it leaks.
    if (fd >= 0 && !f) close(fd);
#endif
    return f;
}

bool platform_replace_file(const char* from, const char* to)
{
    if (fake.refuse_replace) return false;
    // With refuse_replaces at 2, two calls fail and the third moves the file. Refused calls do not
    // reach the counts below.
    if (fake.refuse_replaces > 0) {
        --fake.refuse_replaces;
        return false;
    }
    ++fake.replaces;
    fake.replaced.push_back(to);
#ifdef _WIN32
    return MoveFileExW(path_of(from).c_str(), path_of(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

bool platform_remove_file(const char* path)
{
    std::error_code ec;
    // False both when there was nothing to remove and when removing failed.
    return std::filesystem::remove(path_of(path), ec);
}

std::string platform_work_folder_path() { return fake.work_folder_path; }

FolderLock platform_claim_folder_lock(const char* name)
{
    if (fake.lock_fails) return FolderLock::failed;
    // A refused name is not added to locks_claimed. That list is not consulted either, so the same
    // name can be claimed twice.
    for (const std::string& held : fake.locks_held_elsewhere)
        if (held == name) return FolderLock::held;
    fake.locks_claimed.push_back(name);
    return FolderLock::claimed;
}

void platform_front_folder_clock(const char* name) { fake.fronted_clocks.push_back(name); }
