// Colour palette dialog. It works on the palette in memory directly: every
// choice and Test press takes effect at once, OK or not.
#include "palette.h"

#include "core/app_state.h"
#include "win32/window_state.h"
#include "core/resource.h"
#include "win32/dialog_icon.h"

namespace {

HWND swatch_windows[4] = {}; // the previews; valid only while the dialog is open

const int swatch_ids[4] = {IDC_SWATCH_ROUND_TEXT, IDC_SWATCH_ROUND_BACK, IDC_SWATCH_PAUSE_TEXT,
                           IDC_SWATCH_PAUSE_BACK};

Colorref* const palette[4] = {&app.color_round_text, &app.color_round_back, &app.color_pause_text,
                              &app.color_pause_back};

void choose(Colorref* colour)
{
    choose_color.rgbResult = *colour;
    if (ChooseColorA(&choose_color)) *colour = choose_color.rgbResult;
}

void show_look(Colorref text, Colorref back)
{
    app.current_text_color = text;
    app.current_back_color = back;
}

void repaint_swatch(HWND control, COLORREF colour)
{
    // The static paints itself first, then the colour goes over it.
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    HDC dc = GetDC(control);
    RECT r;
    GetClientRect(control, &r);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, previous);
    DeleteObject(brush);
    ReleaseDC(control, dc);
}

void on_palette_init(HWND dialog)
{
    set_dialog_icon(dialog);
    for (int i = 0; i < 4; ++i) swatch_windows[i] = GetDlgItem(dialog, swatch_ids[i]);
}

void on_palette_paint()
{
    for (int i = 0; i < 4; ++i) repaint_swatch(swatch_windows[i], *palette[i]);
}

void on_palette_command(HWND dialog, int id)
{
    switch (id) {
    case IDOK: EndDialog(dialog, IDOK); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_CHOOSE_ROUND_TEXT: choose(&app.color_round_text); break;
    case IDC_CHOOSE_ROUND_BACK: choose(&app.color_round_back); break;
    case IDC_CHOOSE_PAUSE_TEXT: choose(&app.color_pause_text); break;
    case IDC_CHOOSE_PAUSE_BACK: choose(&app.color_pause_back); break;
    case IDC_TEST_ROUND: show_look(app.color_round_text, app.color_round_back); break;
    case IDC_TEST_ROUND_SWAPPED: show_look(app.color_round_back, app.color_round_text); break;
    case IDC_TEST_PAUSE: show_look(app.color_pause_text, app.color_pause_back); break;
    case IDC_TEST_PAUSE_SWAPPED: show_look(app.color_pause_back, app.color_pause_text); break;
    default: break;
    }
}

INT_PTR CALLBACK palette_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: on_palette_init(dialog); break;
    case WM_PAINT: on_palette_paint(); break;
    case WM_COMMAND: on_palette_command(dialog, LOWORD(wparam)); break;
    default: break;
    }
    return FALSE;
}

} // namespace

bool edit_palette(HWND owner)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PALETTE), owner, palette_dialog_proc, 0) ==
           IDOK;
}
