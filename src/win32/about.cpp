// The About dialog behind Help > Info.
#include "about.h"

#include "core/app_state.h"
#include "core/resource.h"
#include "win32/dialog_icon.h"
#include "win32/window_text.h"
#include "version.h"

#include <shellapi.h>

namespace {

// In the program file with the "@(#)" marker that what(1) looks for; shown
// without it.
constexpr const char* version_text = "@(#)Tafeltempo V" TAFELTEMPO_VERSION " " TAFELTEMPO_RELEASE_DATE;
constexpr int VERSION_MARKER = 4;
// The page behind the dialog's "website" button.
constexpr const char* website_address = "https://www.tafeltempo.nl/";

void on_about_init(HWND dialog)
{
    set_dialog_icon(dialog);
    set_dialog_item_text(dialog, IDC_WORK_DIR, app.work_dir);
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
    // Wide: the working folder's name shows in any language.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, about_dialog_proc, 0);
    InvalidateRect(owner, nullptr, TRUE);
}
