// Clock face and title bar of the main window.
#include "clock_face.h"

#include "core/app_state.h"
#include "clock/clock_text.h"
#include "win32/logfont.h"
#include "win32/main_window.h"


namespace {

// The three buttons cover this corner of the client area.
constexpr int STRIP_WIDTH = 90;
constexpr int STRIP_HEIGHT = 30;

const char* const measuring_strings[] = {"00:00", "11:11", "22:22", "33:33", "44:44",
                                         "55:55", "66:66", "77:77", "88:88", "99:99"};

} // namespace

void create_clock_fonts(HWND window, HDC dc)
{
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    app.display_logfont.lfHeight = -clock_font_height(app.font_size_tenths, dpi);
    app.display_logfont.lfWeight = 600;
    LOGFONTA lf = to_logfonta(app.display_logfont);
    clock_font = CreateFontIndirectA(&lf);
    SelectObject(dc, clock_font);

    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    line_height = metrics.tmHeight + metrics.tmExternalLeading;

    int widest = 0;
    for (const char* s : measuring_strings) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, s, 5, &extent);
        if (extent.cx > widest) widest = extent.cx;
    }
    if (app.size_mode == SIZE_AUTO) {
        MoveWindow(window, 0, 0, static_cast<int>(widest * 1.05), static_cast<int>(line_height * 1.2), TRUE);
        UpdateWindow(window);
    }
}

void draw_clock(HDC dc, const RECT& rect)
{
    SetBkColor(dc, app.current_back_color);
    SetTextColor(dc, app.current_text_color);
    HBRUSH brush = CreateSolidBrush(app.current_back_color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    SetTextAlign(dc, TA_UPDATECP);
    SelectObject(dc, clock_font);
    char text[8];
    format_clock_text(app.display_seconds, text);
    TextOutA(dc, 0, 0, text, 7);
}

void paint_clock_window(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    PAINTSTRUCT ps;
    HDC paint_dc = BeginPaint(window, &ps);
    HDC memory_dc = CreateCompatibleDC(paint_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(paint_dc, width, height);
    HGDIOBJ previous = SelectObject(memory_dc, bitmap);

    draw_clock(memory_dc, client);
    // Below the button strip, then right of it: the buttons' corner is never touched.
    if (height > STRIP_HEIGHT)
        BitBlt(paint_dc, 0, STRIP_HEIGHT, width, height - STRIP_HEIGHT, memory_dc, 0, STRIP_HEIGHT, SRCCOPY);
    if (width > STRIP_WIDTH)
        BitBlt(paint_dc, STRIP_WIDTH, 0, width - STRIP_WIDTH, STRIP_HEIGHT, memory_dc, STRIP_WIDTH, 0, SRCCOPY);

    SelectObject(memory_dc, previous);
    DeleteObject(bitmap);
    DeleteDC(memory_dc);
    EndPaint(window, &ps);

    compose_title(app.message_buffer, sizeof app.message_buffer);
    SetWindowTextA(window, app.message_buffer);
}
