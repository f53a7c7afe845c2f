// Path fields: the edit control's own painting replaced, while it has no focus,
// by the path shortened to its width. With the focus the edit paints itself, so
// typing and selecting work on the full text as ever.
#include "win32/path_field.h"

#include "core/path_ellipsis.h"
#include "win32/wide_text.h"
#include "win32/window_text.h"

#include <string>

namespace {

// Every path field is an Edit, so one window procedure stands behind them all.
WNDPROC edit_proc = nullptr;

void paint_shortened(HWND edit)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(edit, &paint);
    // The colours the dialog gives its fields, as the edit itself asks them.
    const UINT ask = IsWindowEnabled(edit) && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) ? WM_CTLCOLOREDIT
                                                                                              : WM_CTLCOLORSTATIC;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), ask, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    RECT client;
    GetClientRect(edit, &client);
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    if (!IsWindowEnabled(edit)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT text_rect;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text_rect));
    const std::string shown =
        shorten_path_middle(window_text(edit), text_rect.right - text_rect.left, [dc](std::string_view text) {
            const std::wstring wide = to_wide(text);
            SIZE size{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            return static_cast<int>(size.cx);
        });
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = to_wide(shown);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text_rect, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    SelectObject(dc, old_font);
    EndPaint(edit, &paint);
}

LRESULT CALLBACK path_field_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT:
        if (GetFocus() == edit) break;
        paint_shortened(edit);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Drawn anew: the full text with the focus, shortened without.
        const LRESULT result = CallWindowProcW(edit_proc, edit, message, wparam, lparam);
        InvalidateRect(edit, nullptr, TRUE);
        return result;
    }
    default: break;
    }
    return CallWindowProcW(edit_proc, edit, message, wparam, lparam);
}

} // namespace

void show_path_shortened(HWND edit)
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(path_field_proc)));
    if (previous != path_field_proc) edit_proc = previous;
}
