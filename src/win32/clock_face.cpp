// Clock face and title bar of the main window. In a window the digits stand in
// the top-left corner at the FONT size; in full screen they are fitted to the
// monitor and centred, with the label line under them.
#include "clock_face.h"

#include "clock/clock_text.h"
#include "clock/screen.h"
#include "core/app_state.h"
#include "win32/logfont.h"
#include "win32/main_window.h"

#include <cstring>

namespace {

// The three buttons cover this corner of the client area, at 96 dpi.
constexpr int STRIP_WIDTH = 90;
constexpr int STRIP_HEIGHT = 30;

// The height at which the face's proportions are measured for the full-screen fit.
constexpr int MEASURING_HEIGHT = 1000;

const char* const measuring_strings[] = {"00:00", "11:11", "22:22", "33:33", "44:44",
                                         "55:55", "66:66", "77:77", "88:88", "99:99"};

// The fonts of the full screen, made for one client size and kept until it,
// the face or the full screen changes.
struct FittedFonts {
    HFONT digits = nullptr;
    HFONT label = nullptr;
    int digit_cell = 0;
    int width = 0, height = 0;
} fitted;

HFONT make_font(int pixel_height)
{
    LogFont font = app.display_logfont;
    font.lfHeight = -pixel_height;
    font.lfWeight = 600;
    LOGFONTA lf = to_logfonta(font);
    return CreateFontIndirectA(&lf);
}

int widest_measuring_string(HDC dc)
{
    int widest = 0;
    for (const char* s : measuring_strings) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, s, 5, &extent);
        if (extent.cx > widest) widest = extent.cx;
    }
    return widest;
}

int cell_height(HDC dc)
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

void delete_fitted_fonts()
{
    if (fitted.digits) DeleteObject(fitted.digits);
    if (fitted.label) DeleteObject(fitted.label);
    fitted = FittedFonts{};
}

// The face's proportions at one height, then the largest height that fits.
void fit_fonts(HDC dc, int width, int height)
{
    delete_fitted_fonts();
    HFONT measuring = make_font(MEASURING_HEIGHT);
    HGDIOBJ previous = SelectObject(dc, measuring);
    const double width_per_height = double(widest_measuring_string(dc)) / MEASURING_HEIGHT;
    const double cell_per_height = double(cell_height(dc)) / MEASURING_HEIGHT;
    SelectObject(dc, previous);
    DeleteObject(measuring);

    const int digits = fitted_digit_height(width, height, width_per_height, cell_per_height);
    fitted.digits = make_font(digits);
    fitted.label = make_font(digits / LABEL_FRACTION > 0 ? digits / LABEL_FRACTION : 1);
    previous = SelectObject(dc, fitted.digits);
    fitted.digit_cell = cell_height(dc);
    SelectObject(dc, previous);
    fitted.width = width;
    fitted.height = height;
}

int local_second_of_day()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return (now.wHour * 60 + now.wMinute) * 60 + now.wSecond;
}

// The digits without the face's trailing blanks, and the label line under
// them, centred as one block.
void draw_full_screen(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!fitted.digits || fitted.width != width || fitted.height != height) fit_fonts(dc, width, height);

    char text[8];
    format_clock_text(app.display_seconds, text);
    int length = int(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ') --length;
    char label[PATH_SIZE];
    compose_label_line(label, sizeof label, local_second_of_day());

    SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
    HGDIOBJ previous = SelectObject(dc, fitted.label);
    const int label_cell = cell_height(dc);
    const int top = rect.top + (height - fitted.digit_cell - label_cell) / 2;
    const int middle = rect.left + width / 2;
    SelectObject(dc, fitted.digits);
    TextOutA(dc, middle, top, text, length);
    SelectObject(dc, fitted.label);
    TextOutA(dc, middle, top + fitted.digit_cell, label, int(std::strlen(label)));
    SelectObject(dc, previous);
}

} // namespace

void create_clock_fonts(HWND window, HDC dc, bool fit_in_place)
{
    app.display_logfont.lfHeight = -clock_font_height(app.font_size_tenths, app.window_dpi);
    app.display_logfont.lfWeight = 600;
    LOGFONTA lf = to_logfonta(app.display_logfont);
    clock_font = CreateFontIndirectA(&lf);
    SelectObject(dc, clock_font);
    line_height = cell_height(dc);
    const int widest = widest_measuring_string(dc);
    // The full screen's fonts follow the face at the next paint.
    delete_fitted_fonts();
    if (app.size_mode != SIZE_AUTO || app.full_screen) return;
    const int fit_width = static_cast<int>(widest * 1.05);
    const int fit_height = static_cast<int>(line_height * 1.2);
    if (fit_in_place)
        SetWindowPos(window, nullptr, 0, 0, fit_width, fit_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        MoveWindow(window, 0, 0, fit_width, fit_height, TRUE);
    UpdateWindow(window);
}

void delete_clock_fonts()
{
    if (clock_font) DeleteObject(clock_font);
    clock_font = nullptr;
    delete_fitted_fonts();
}

void draw_clock(HDC dc, const RECT& rect)
{
    SetBkColor(dc, app.current_back_color);
    SetTextColor(dc, app.current_text_color);
    HBRUSH brush = CreateSolidBrush(app.current_back_color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    if (app.full_screen) {
        draw_full_screen(dc, rect);
        return;
    }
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
    const int strip_width = scale_for_dpi(STRIP_WIDTH, app.window_dpi);
    const int strip_height = scale_for_dpi(STRIP_HEIGHT, app.window_dpi);

    PAINTSTRUCT ps;
    HDC paint_dc = BeginPaint(window, &ps);
    HDC memory_dc = CreateCompatibleDC(paint_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(paint_dc, width, height);
    HGDIOBJ previous = SelectObject(memory_dc, bitmap);

    draw_clock(memory_dc, client);
    // Below the button strip, then right of it: the buttons' corner is never touched.
    if (height > strip_height)
        BitBlt(paint_dc, 0, strip_height, width, height - strip_height, memory_dc, 0, strip_height, SRCCOPY);
    if (width > strip_width)
        BitBlt(paint_dc, strip_width, 0, width - strip_width, strip_height, memory_dc, strip_width, 0, SRCCOPY);

    SelectObject(memory_dc, previous);
    DeleteObject(bitmap);
    DeleteDC(memory_dc);
    EndPaint(window, &ps);

    compose_title(app.message_buffer, sizeof app.message_buffer);
    SetWindowTextA(window, app.message_buffer);
}
