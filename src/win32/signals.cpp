// Signals dialog. Like the palette it works on the state directly: a pick or a
// Test press changes the slot at once, OK copies all five fields.
#include "signals.h"

#include "core/app_state.h"
#include "clock/sound.h"
#include "win32/file_pickers.h"
#include "core/paths.h"
#include "resources/resource.h"
#include "win32/dialog_icon.h"

namespace {

struct Slot {
    char* buffer;
    int edit, choose, test;
};

const Slot slots[5] = {
    {app.tune_start, IDC_EDIT_START, IDC_CHOOSE_START, IDC_TEST_START},
    {app.tune_alarm1, IDC_EDIT_ALARM1, IDC_CHOOSE_ALARM1, IDC_TEST_ALARM1},
    {app.tune_alarm2, IDC_EDIT_ALARM2, IDC_CHOOSE_ALARM2, IDC_TEST_ALARM2},
    {app.tune_break, IDC_EDIT_BREAK, IDC_CHOOSE_BREAK, IDC_TEST_BREAK},
    {app.tune_extra, IDC_EDIT_EXTRA, IDC_CHOOSE_EXTRA, IDC_TEST_EXTRA},
};

// A typed path loses trailing blanks and dots, as Windows would ignore them.
void read_field(HWND dialog, const Slot& slot)
{
    GetDlgItemTextA(dialog, slot.edit, slot.buffer, PATH_SIZE);
    trim_path_end(slot.buffer);
}

void on_signals_init(HWND dialog)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    set_dialog_icon(dialog);
    for (const Slot& slot : slots) SetDlgItemTextA(dialog, slot.edit, slot.buffer);
    for (const Slot& slot : slots)
        SendDlgItemMessageA(dialog, slot.test, BM_SETIMAGE, IMAGE_ICON,
                            reinterpret_cast<LPARAM>(LoadIconA(module, MAKEINTRESOURCEA(IDI_PLAY))));
}

void on_signals_command(HWND dialog, int id)
{
    if (id == IDOK) {
        for (const Slot& slot : slots) read_field(dialog, slot);
        EndDialog(dialog, IDOK);
        return;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    for (const Slot& slot : slots) {
        if (id == slot.choose) {
            if (pick_tune(dialog, slot.buffer) > 0) SetDlgItemTextA(dialog, slot.edit, slot.buffer);
        } else if (id == slot.test) {
            read_field(dialog, slot);
            play_sound(slot.buffer);
        }
    }
}

INT_PTR CALLBACK signals_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: on_signals_init(dialog); break;
    case WM_COMMAND: on_signals_command(dialog, LOWORD(wparam)); break;
    default: break;
    }
    return FALSE;
}

} // namespace

bool edit_signals(HWND owner)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SIGNALS), owner, signals_dialog_proc, 0) ==
           IDOK;
}
