// The full-screen face. Rendering digits a thousand pixels high is slow, so the
// eleven characters a face shows are rendered once per font and colour pair and
// copied into place; a font whose characters reach outside their cells (italic)
// is drawn as text each time.
#include "full_screen_face.h"

#include "clock/clock_text.h"
#include "clock/screen.h"
#include "core/app_state.h"
#include "core/platform.h"
#include "win32/face_font.h"
#include "win32/memory_dc.h"
#include "win32/room_message_face.h"

#include <cstring>

namespace {

// The height at which the face's proportions are measured for the fit.
constexpr int MEASURING_HEIGHT = 1000;
const char digit_characters[] = "0123456789:";
constexpr int DIGIT_CHARACTERS = sizeof digit_characters - 1;

struct FittedFonts {
    HFONT digits = nullptr;
    HFONT label = nullptr;
    HFONT second = nullptr; // the label's second line, when it takes two
    int digit_cell = 0;
    int label_cell = 0;
    int label_height = 0;
    int second_cell = 0;
    int second_height = 0;
    int width = 0, height = 0; // the client size they were fitted to
} fitted;

struct RenderedDigits {
    MemoryDc memory;
    int x[DIGIT_CHARACTERS] = {};
    int advance[DIGIT_CHARACTERS] = {};
    COLORREF text = CLR_INVALID, back = CLR_INVALID;
    bool usable = false;
} rendered;

// The off-screen bitmap of the whole monitor.
MemoryDc buffer;

HFONT make_font(int pixel_height) { return make_face_font(app.display_logfont, pixel_height); }

void forget_rendered_digits() { rendered = RenderedDigits{}; }

void forget_fitted_fonts()
{
    forget_rendered_digits();
    if (fitted.digits) DeleteObject(fitted.digits);
    if (fitted.label) DeleteObject(fitted.label);
    if (fitted.second) DeleteObject(fitted.second);
    fitted = FittedFonts{};
}

// The face's proportions at one height, then the largest height that fits.
void fit_fonts(HDC dc, int width, int height)
{
    forget_fitted_fonts();
    HFONT measuring = make_font(MEASURING_HEIGHT);
    HGDIOBJ previous = SelectObject(dc, measuring);
    const double width_per_height = double(widest_clock_time(dc)) / MEASURING_HEIGHT;
    const double cell_per_height = double(line_cell_height(dc)) / MEASURING_HEIGHT;
    SelectObject(dc, previous);
    DeleteObject(measuring);

    const int digits = fitted_digit_height(width, height, width_per_height, cell_per_height);
    fitted.digits = make_font(digits);
    fitted.label_height = digits / LABEL_FRACTION > 0 ? digits / LABEL_FRACTION : 1;
    fitted.label = make_font(fitted.label_height);
    fitted.second_height = second_label_height(fitted.label_height);
    fitted.second = make_font(fitted.second_height);
    previous = SelectObject(dc, fitted.digits);
    fitted.digit_cell = line_cell_height(dc);
    SelectObject(dc, fitted.label);
    fitted.label_cell = line_cell_height(dc);
    SelectObject(dc, fitted.second);
    fitted.second_cell = line_cell_height(dc);
    SelectObject(dc, previous);
    fitted.width = width;
    fitted.height = height;
}

// The eleven characters side by side, in the current colours; unusable when
// a character reaches outside its advance, as copying cells would cut it.
void render_digits(HDC dc)
{
    forget_rendered_digits();
    rendered.text = app.current_text_color;
    rendered.back = app.current_back_color;
    HGDIOBJ previous = SelectObject(dc, fitted.digits);
    int total = 0;
    for (int i = 0; i < DIGIT_CHARACTERS; ++i) {
        ABC abc{};
        const UINT c = static_cast<unsigned char>(digit_characters[i]);
        if (!GetCharABCWidthsA(dc, c, c, &abc) || abc.abcA < 0 || abc.abcC < 0) {
            SelectObject(dc, previous);
            return;
        }
        rendered.x[i] = total;
        rendered.advance[i] = abc.abcA + int(abc.abcB) + abc.abcC;
        total += rendered.advance[i];
    }
    SelectObject(dc, previous);

    rendered.memory.make(dc, total, fitted.digit_cell);
    HDC cells = rendered.memory.dc;
    const RECT all = {0, 0, total, fitted.digit_cell};
    HBRUSH brush = CreateSolidBrush(rendered.back);
    FillRect(cells, &all, brush);
    DeleteObject(brush);
    SetBkColor(cells, rendered.back);
    SetTextColor(cells, rendered.text);
    SetTextAlign(cells, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    HGDIOBJ font = SelectObject(cells, fitted.digits);
    for (int i = 0; i < DIGIT_CHARACTERS; ++i) TextOutA(cells, rendered.x[i], 0, digit_characters + i, 1);
    SelectObject(cells, font);
    rendered.usable = true;
}

// Copies the rendered characters of text, centred on middle; false when the
// text holds a character that was not rendered.
bool copy_rendered(HDC dc, const char* text, int length, int middle, int top)
{
    int index[8];
    int total = 0;
    for (int i = 0; i < length; ++i) {
        const char* found = std::strchr(digit_characters, text[i]);
        if (!found || !text[i]) return false;
        index[i] = int(found - digit_characters);
        total += rendered.advance[index[i]];
    }
    int x = middle - total / 2;
    for (int i = 0; i < length; ++i) {
        const int k = index[i];
        BitBlt(dc, x, top, rendered.advance[k], fitted.digit_cell, rendered.memory.dc, rendered.x[k], 0, SRCCOPY);
        x += rendered.advance[k];
    }
    return true;
}

// The label on one line where it fits at its own height; otherwise its
// second part goes on a smaller line under the first, so the evening's end
// is never left off, unless the message to the room needs that line and
// there is no room below it (room_below pixels under the second line).
void draw_label(HDC dc, int middle, int top, int width, int room_below)
{
    LabelParts parts;
    compose_label_parts(parts, platform_local_second_of_day());
    char whole[sizeof parts.first + sizeof parts.second + 4];
    join_label_parts(parts, whole, sizeof whole);
    HGDIOBJ previous = SelectObject(dc, fitted.label);
    const bool one_line = !parts.second[0] || label_fits_one_line(text_width(dc, whole), width);
    SelectObject(dc, previous);
    const int second_top = top + fitted.label_cell;
    switch (room_message_place(app.room_message[0] != 0, !whole[0], !one_line, room_below, fitted.second_cell)) {
    case MessagePlace::label_line:
        draw_room_message(dc, middle, top, TA_CENTER, fitted.label_height, width);
        return;
    case MessagePlace::second_line:
        draw_fitted_line(dc, one_line ? whole : parts.first, fitted.label, fitted.label_height, middle, top, width);
        draw_room_message(dc, middle, second_top, TA_CENTER, fitted.second_height, width);
        return;
    case MessagePlace::below_second_line:
        draw_room_message(dc, middle, second_top + fitted.second_cell, TA_CENTER, fitted.second_height, width);
        break;
    case MessagePlace::none: break;
    }
    if (one_line) {
        draw_fitted_line(dc, whole, fitted.label, fitted.label_height, middle, top, width);
        return;
    }
    draw_fitted_line(dc, parts.first, fitted.label, fitted.label_height, middle, top, width);
    draw_fitted_line(dc, parts.second, fitted.second, fitted.second_height, middle, second_top, width);
}

} // namespace

void draw_full_screen_face(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!fitted.digits || fitted.width != width || fitted.height != height) fit_fonts(dc, width, height);
    if (rendered.text != app.current_text_color || rendered.back != app.current_back_color) render_digits(dc);

    char text[8];
    format_clock_text(app.display_seconds, text);
    int length = int(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ') --length;

    // Room for the label's second line is kept always, so the digits stay put when it comes.
    const int top = rect.top + (height - fitted.digit_cell - fitted.label_cell - fitted.second_cell) / 2;
    const int middle = rect.left + width / 2;
    SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
    HGDIOBJ previous = SelectObject(dc, fitted.digits);
    if (!rendered.usable || !copy_rendered(dc, text, length, middle, top)) TextOutA(dc, middle, top, text, length);
    SelectObject(dc, previous);
    const int block_bottom = top + fitted.digit_cell + fitted.label_cell + fitted.second_cell;
    draw_label(dc, middle, top + fitted.digit_cell, width, rect.bottom - block_bottom);
}

HDC full_screen_buffer(HDC paint_dc, int width, int height)
{
    if (!buffer.dc || buffer.width != width || buffer.height != height) buffer.make(paint_dc, width, height);
    return buffer.dc;
}

void forget_full_screen_face()
{
    forget_fitted_fonts();
    buffer.release();
}
