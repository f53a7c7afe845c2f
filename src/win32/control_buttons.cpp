// Creating and drawing the control buttons.
#include "control_buttons.h"

#include "clock/screen.h"
#include "core/app_state.h"
#include "core/resource.h"

namespace {

// Left to right, each at its left edge at 96 dpi.
struct ButtonPlace {
    int id;
    int x;
};
const ButtonPlace buttons[] = {
    {IDC_START_BUTTON, START_BUTTON_X}, {IDC_LONGER_BUTTON, LONGER_BUTTON_X}, {IDC_SHORTER_BUTTON, SHORTER_BUTTON_X}};
constexpr COLORREF RUNNING_GREEN = 0x0000FF00;
constexpr COLORREF STOPPED_RED = 0x000000FF;

void draw_triangle(HDC dc, const POINT (&points)[3]) { Polygon(dc, points, 3); }

} // namespace

void create_control_button(HWND parent, HINSTANCE instance, int x, int id)
{
    const int size = scale_for_dpi(CONTROL_BUTTON_SIZE, app.window_dpi);
    CreateWindowExA(0, "button", " ", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, scale_for_dpi(x, app.window_dpi), 0, size,
                    size, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void place_control_buttons(HWND parent)
{
    const int size = scale_for_dpi(CONTROL_BUTTON_SIZE, app.window_dpi);
    for (const ButtonPlace& b : buttons)
        SetWindowPos(GetDlgItem(parent, b.id), nullptr, scale_for_dpi(b.x, app.window_dpi), 0, size, size,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void show_control_buttons(HWND parent, bool show)
{
    for (const ButtonPlace& b : buttons) ShowWindow(GetDlgItem(parent, b.id), show ? SW_SHOWNA : SW_HIDE);
}

bool control_buttons_shown(HWND parent) { return IsWindowVisible(GetDlgItem(parent, buttons[0].id)) != 0; }

void draw_control_button(const DRAWITEMSTRUCT* item)
{
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;

    HBRUSH back = CreateSolidBrush(app.current_back_color);
    FillRect(dc, &r, back);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCBrushColor(dc, app.current_text_color);
    SetDCPenColor(dc, app.current_back_color);
    DeleteObject(back);

    switch (item->CtlID) {
    case IDC_SHORTER_BUTTON:
        draw_triangle(dc, {{3 * h / 16, 3 * w / 16}, {3 * h / 16, 13 * w / 16}, {14 * h / 16, w / 2}});
        break;
    case IDC_LONGER_BUTTON:
        draw_triangle(dc, {{13 * h / 16, 3 * w / 16}, {13 * h / 16, 13 * w / 16}, {h / 8, w / 2}});
        break;
    case IDC_START_BUTTON:
        SetDCBrushColor(dc, app.session_running && !app.clock_paused ? RUNNING_GREEN : STOPPED_RED);
        Ellipse(dc, r.left + w / 6, r.top + h / 6, r.right - w / 6, r.bottom - h / 6);
        break;
    default: break;
    }
    if (item->itemState & ODS_SELECTED) InvertRect(dc, &r);
}
