// The message to the room's dialog. The field is read and written as wide
// text, so any character typed reaches the check as UTF-8; the check decides.
#include "room_message_dialog.h"

#include "core/resource.h"
#include "core/room_message.h"
#include "win32/dialog_icon.h"
#include "win32/window_text.h"

namespace {

void on_room_message_init(HWND dialog, const std::string* text)
{
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(text));
    set_dialog_icon(dialog);
    HWND field = GetDlgItem(dialog, IDC_ROOM_MESSAGE);
    SendMessageW(field, EM_LIMITTEXT, ROOM_MESSAGE_CHARACTERS, 0);
    set_window_text(field, text->c_str());
    SendMessageW(field, EM_SETSEL, 0, -1);
    SetFocus(field);
}

void on_room_message_ok(HWND dialog)
{
    auto* text = reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER));
    *text = dialog_item_text(dialog, IDC_ROOM_MESSAGE);
    EndDialog(dialog, IDOK);
}

// Wissen empties the field; OK then clears the message.
void on_room_message_clear(HWND dialog)
{
    HWND field = GetDlgItem(dialog, IDC_ROOM_MESSAGE);
    set_window_text(field, "");
    SetFocus(field);
}

INT_PTR CALLBACK room_message_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: on_room_message_init(dialog, reinterpret_cast<const std::string*>(lparam)); return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK: on_room_message_ok(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDC_ROOM_MESSAGE_CLEAR: on_room_message_clear(dialog); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace

bool edit_room_message(HWND owner, std::string* text)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ROOM_MESSAGE), owner,
                           room_message_dialog_proc, reinterpret_cast<LPARAM>(text)) == IDOK;
}
