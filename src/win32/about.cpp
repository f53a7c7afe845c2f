// The About dialog behind Help > Info.
#include "about.h"

#include "core/app_state.h"
#include "resources/resource.h"
#include "win32/dialog_icon.h"

#include <shellapi.h>

namespace {

// The version shows without its four-character "@(#)" marker.
constexpr int VERSION_MARKER = 4;

void on_about_init(HWND dialog)
{
    set_dialog_icon(dialog);
    SetDlgItemTextA(dialog, IDC_WORK_DIR, app.work_dir);
    SetDlgItemTextA(dialog, IDC_VERSION_TEXT, version_text + VERSION_MARKER);
    InvalidateRect(dialog, nullptr, TRUE);
}

void on_about_command(HWND dialog, int id)
{
    if (id == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    else if (id == IDC_WEBSITE)
        ShellExecuteA(dialog, "open", website_address, "", "", SW_SHOWNORMAL);
    else if (id == IDOK)
        EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: on_about_init(dialog); return TRUE;
    case WM_COMMAND: on_about_command(dialog, LOWORD(wparam)); return TRUE;
    default: return FALSE;
    }
}

} // namespace

void show_about(HWND owner)
{
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), owner, about_dialog_proc, 0);
    InvalidateRect(owner, nullptr, TRUE);
}
