// The evening composer on a script of 100,000 rounds, timed under Wine in the
// real clock: from the menu command to the dialog standing with its list
// drawn, and an edit of the selected round's playing time (a round in the
// middle, so that the times of 50,000 later rounds move) until the dialog
// has handled it and until the list is drawn again. Median and worst of
// EDITS edits. Read every millisecond. Beside them, what the list's drawing
// alone takes, and the portable work of one edit on this runtime (the row's
// mark, every round's times, the end line), which is linear in the rounds.
#include "app/composer_rows.h"
#include "bench_clock.h"
#include "driver.h"
#include "resource.h"
#include "script/evening.h"
#include "temp_folder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int ROUNDS = 100000;
constexpr int EDITS = 21;
constexpr double GIVE_UP_MS = 600000;
const char* const TITLE = "Avond samenstellen - default.clk";

std::string long_evening()
{
    std::string script = "# Een lange avond\r\nEND PRO\r\n";
    for (int i = 0; i < ROUNDS; ++i) script += "ROUND 24 5 1 2\r\n";
    return script + "END\r\n";
}

// Waits, reading every millisecond, until done() or GIVE_UP_MS from start; false on giving up.
template <typename Done>
bool poll(double start, Done done)
{
    while (!done()) {
        if (now_ms() - start > GIVE_UP_MS) return false;
        Sleep(1);
    }
    return true;
}

// The window has nothing left to paint: its WM_PAINT has run.
bool painted(HWND window) { return !GetUpdateRect(window, nullptr, FALSE); }

// Selects a line of the list as a click would, through memory in the clock's process.
bool select_line(HWND list, int row)
{
    DWORD process_id = 0;
    GetWindowThreadProcessId(list, &process_id);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMA), MEM_COMMIT, PAGE_READWRITE);
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    const bool ok = remote && WriteProcessMemory(process, remote, &item, sizeof item, nullptr) &&
                    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    return ok;
}

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("composer on 100,000 rounds: %s: median %.1f ms, worst %.1f ms (%zu times)\n", what,
                times[times.size() / 2], times.back(), times.size());
}

// The dialog's own sums for one edit, without a window.
void portable_work()
{
    std::vector<EveningRow> rows(ROUNDS);
    for (int i = 0; i < ROUNDS; ++i) {
        rows[std::size_t(i)] = {24 * 60, 5 * 60, 60, 2 * 60, "", i, false, -1, ""};
    }
    const std::vector<EveningRow> original = rows;
    const RowsBySource by_source = rows_by_source(original);
    std::vector<double> took;
    std::size_t check = 0;
    for (int i = 0; i < EDITS; ++i) {
        const double begin = now_ms();
        EveningRow& row = rows[ROUNDS / 2];
        row.play = i % 2 ? 24 * 60 : 25 * 60;
        mark_row_change(row, original, by_source);
        check += schedule(rows, 19 * 3600).size() + evening_end_line(rows, 19 * 3600).size();
        took.push_back(now_ms() - begin);
    }
    report(check ? "the portable work of an edit" : "?", took);
}

int fail(const char* what)
{
    std::printf("%s\n", what);
    return 1;
}

} // namespace

int main()
{
    timeBeginPeriod(1); // Sleep(1) sleeps one millisecond, not a timer tick
    TempFolder folder;
    ClockProcess clock;
    if (!folder.write("default.clk", long_evening())) return fail("the script could not be written");
    const double started = now_ms();
    if (!clock.start(program_under_test(), folder.path(), "") || !clock.wait_for_window(60000) ||
        !clock.wait_visible(60000))
        return fail("the clock did not start");
    std::printf("composer on %d rounds: the clock started with the script in %.0f ms\n", ROUNDS, now_ms() - started);

    const double open = now_ms();
    clock.post_command(IDM_COMPOSE_EVENING);
    HWND dialog = nullptr;
    const bool opened = poll(open, [&] {
        for (const BoxView& box : clock.message_boxes())
            if (box.caption == TITLE) dialog = box.window;
        return dialog != nullptr;
    });
    HWND list = dialog ? GetDlgItem(dialog, IDC_ROUND_LIST) : nullptr;
    if (!opened || !list) return fail("the composer did not open");
    if (!poll(open, [&] { return painted(list); })) return fail("the list was never drawn");
    std::printf("composer on %d rounds: open, from the command to the list drawn: %.1f ms\n", ROUNDS,
                now_ms() - open);
    if (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) != ROUNDS) return fail("the list does not hold every round");

    if (!select_line(list, ROUNDS / 2)) return fail("the middle round could not be selected");
    HWND play = GetDlgItem(dialog, IDC_ROW_PLAY);
    poll(now_ms(), [&] { return painted(list); });
    std::vector<double> handled, drawn;
    for (int i = 0; i < EDITS; ++i) {
        const char* text = i % 2 ? "24:00" : "25:00";
        const double edit = now_ms();
        SendMessageA(play, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); // EN_CHANGE: handled before this returns
        handled.push_back(now_ms() - edit);
        if (!poll(edit, [&] { return painted(list); })) return fail("the list was not drawn after an edit");
        drawn.push_back(now_ms() - edit);
    }
    report("a field edit, handled", handled);
    report("a field edit, until the list is drawn again", drawn);
    std::vector<double> repaint;
    for (int i = 0; i < EDITS; ++i) {
        const double begin = now_ms();
        InvalidateRect(list, nullptr, FALSE);
        if (!poll(begin, [&] { return painted(list); })) return fail("the list was not drawn again");
        repaint.push_back(now_ms() - begin);
    }
    report("the whole list drawn again, nothing changed", repaint);
    portable_work();

    press_button(dialog, IDCANCEL);
    wait_until([&] { return !shown(dialog); });
    clock.close();
    timeEndPeriod(1);
    return 0;
}
