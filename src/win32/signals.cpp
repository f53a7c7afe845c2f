// Signals dialog. Like the palette it works on the state directly: a pick or a
// Test press changes the slot at once, OK copies all five fields.
#include "signals.h"

#include "core/app_state.h"
#include "clock/sound.h"
#include "win32/file_pickers.h"
#include "core/resource.h"
#include "core/signal_slots.h"
#include "win32/dialog_icon.h"
#include "win32/path_field.h"
#include "win32/window_text.h"

namespace {

// A typed path is kept as a TUNE line's would be; a name longer than a slot
// holds is cut, and the check then finds no such file.
void read_field(HWND dialog, int slot)
{
    set_slot_file(slot, dialog_item_text(dialog, SIGNAL_SLOTS[slot].edit_control));
}

void on_signals_init(HWND dialog)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    set_dialog_icon(dialog);
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) {
        set_dialog_item_text(dialog, SIGNAL_SLOTS[slot].edit_control, slot_file(slot));
        show_path_shortened(GetDlgItem(dialog, SIGNAL_SLOTS[slot].edit_control));
        SendDlgItemMessageA(dialog, SIGNAL_SLOTS[slot].test_control, BM_SETIMAGE, IMAGE_ICON,
                            reinterpret_cast<LPARAM>(LoadIconW(module, MAKEINTRESOURCEW(IDI_PLAY))));
    }
}

void on_signals_command(HWND dialog, int id)
{
    if (id == IDOK) {
        for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) read_field(dialog, slot);
        EndDialog(dialog, IDOK);
        return;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) {
        const SignalSlotInfo& controls = SIGNAL_SLOTS[slot];
        if (id == controls.choose_control) {
            if (pick_tune(dialog, slot_file(slot)) > 0) set_dialog_item_text(dialog, controls.edit_control, slot_file(slot));
        } else if (id == controls.test_control) {
            read_field(dialog, slot);
            play_sound(slot_file(slot));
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
    // A wide dialog: its fields show a name in any language.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNALS), owner, signals_dialog_proc, 0) ==
           IDOK;
}
