// Clock face and title bar of the main window. In a window the digits stand in
// the top-left corner at the FONT size; in full screen they are fitted to the
// monitor and centred, with the label line under them.
#include "clock_face.h"

#include "clock/clock_text.h"
#include "clock/screen.h"
#include "core/app_state.h"
#include "win32/control_buttons.h"
#include "win32/face_font.h"
#include "win32/full_screen.h"
#include "win32/full_screen_face.h"
#include "win32/window_state.h"
#include "win32/memory_dc.h"
#include "win32/room_message_face.h"
#include "win32/wide_text.h"

#include <cstring>

namespace {

// Below the button strip, then right of it: the buttons' corner is never touched.
void copy_around_the_buttons(HDC to, HDC from, int width, int height)
{
    const int strip_width = scale_for_dpi(CONTROL_STRIP_WIDTH, app.window_dpi);
    const int strip_height = scale_for_dpi(CONTROL_STRIP_HEIGHT, app.window_dpi);
    if (height > strip_height)
        BitBlt(to, 0, strip_height, width, height - strip_height, from, 0, strip_height, SRCCOPY);
    if (width > strip_width)
        BitBlt(to, strip_width, 0, width - strip_width, strip_height, from, strip_width, 0, SRCCOPY);
}

// Makes the clock font with characters pixel_height high and measures its widest time.
int make_clock_font(HDC dc, int pixel_height)
{
    // The template keeps them: the font chooser starts from its weight.
    app.display_logfont.lfHeight = -pixel_height;
    app.display_logfont.lfWeight = FACE_FONT_WEIGHT;
    clock_font = make_face_font(app.display_logfont, pixel_height);
    SelectObject(dc, clock_font);
    line_height = line_cell_height(dc);
    return widest_clock_time(dc);
}

} // namespace

void create_clock_fonts(HWND window, HDC dc, bool fit_in_place)
{
    const int points_height = clock_font_height(app.font_size_tenths, app.window_dpi);
    int widest = make_clock_font(dc, points_height);
    // The full screen follows the new face at its next paint.
    forget_full_screen_face();
    if (app.size_mode != SIZE_AUTO || app.full_screen) return;
    RECT now{};
    GetWindowRect(window, &now);
    const int x = fit_in_place ? now.left : 0, y = fit_in_place ? now.top : 0;
    // Digits too large for the monitor are made smaller, so the window that
    // fits them stays on the screen whatever the font size.
    const int fitted = auto_font_height(points_height, widest, line_height, work_area_at(x, y));
    if (fitted != points_height) {
        DeleteObject(clock_font);
        widest = make_clock_font(dc, fitted);
    }
    place_in_work_area(window, x, y, auto_window_width(widest), auto_window_height(line_height), true);
    UpdateWindow(window);
}

void delete_clock_fonts()
{
    if (clock_font) DeleteObject(clock_font);
    clock_font = nullptr;
    forget_full_screen_face();
}

void draw_clock(HDC dc, const RECT& rect)
{
    SetBkColor(dc, app.current_back_color);
    SetTextColor(dc, app.current_text_color);
    HBRUSH brush = CreateSolidBrush(app.current_back_color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    if (app.full_screen) {
        draw_full_screen_face(dc, rect);
        return;
    }
    SetTextAlign(dc, TA_UPDATECP);
    SelectObject(dc, clock_font);
    char text[8];
    format_clock_text(app.display_seconds, text);
    TextOutA(dc, 0, 0, text, 7);
    // The message to the room in the room left under the digits, which stay where they are.
    const int width = rect.right - rect.left;
    const int room = rect.bottom - line_height;
    draw_room_message(dc, rect.left, line_height, TA_LEFT,
                      window_message_height(line_height, room), width);
}

void paint_clock_window(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    PAINTSTRUCT ps;
    HDC paint_dc = BeginPaint(window, &ps);
    if (app.full_screen) {
        // Kept from paint to paint: a bitmap of the whole monitor is costly to make.
        HDC memory_dc = full_screen_buffer(paint_dc, width, height);
        draw_clock(memory_dc, client);
        if (control_buttons_shown(window))
            copy_around_the_buttons(paint_dc, memory_dc, width, height);
        else
            BitBlt(paint_dc, 0, 0, width, height, memory_dc, 0, 0, SRCCOPY);
    } else {
        const MemoryDc memory(paint_dc, width, height);
        draw_clock(memory.dc, client);
        copy_around_the_buttons(paint_dc, memory.dc, width, height);
    }
    EndPaint(window, &ps);

    // The title changes with the round and the signals, not with the seconds:
    // written again only when it reads otherwise.
    compose_title(app.message_buffer, sizeof app.message_buffer);
    const std::wstring title = to_wide(app.message_buffer);
    wchar_t shown[MESSAGE_SIZE] = L"";
    GetWindowTextW(window, shown, MESSAGE_SIZE);
    if (title != shown) SetWindowTextW(window, title.c_str());
}
