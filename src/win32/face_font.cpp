// Making and measuring the digits font. The widest time is measured over every
// digit, as some typefaces do not give all digits the same width.
#include "face_font.h"

#include "clock/screen.h"
#include "win32/logfont.h"
#include "win32/wide_text.h"

#include <string>

namespace {

const char* const measuring_times[] = {"00:00", "11:11", "22:22", "33:33", "44:44",
                                       "55:55", "66:66", "77:77", "88:88", "99:99"};
constexpr int MEASURING_LENGTH = 5;

} // namespace

HFONT make_face_font(const LogFont& face, int pixel_height)
{
    LogFont font = face;
    font.lfHeight = -pixel_height;
    font.lfWeight = FACE_FONT_WEIGHT;
    const LOGFONTW lf = to_logfontw(font);
    return CreateFontIndirectW(&lf);
}

int widest_clock_time(HDC dc)
{
    int widest = 0;
    for (const char* time : measuring_times) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, time, MEASURING_LENGTH, &extent);
        if (extent.cx > widest) widest = extent.cx;
    }
    return widest;
}

int line_cell_height(HDC dc)
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

namespace {

int wide_width(HDC dc, const std::wstring& text)
{
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    return extent.cx;
}

} // namespace

int text_width(HDC dc, const char* utf8) { return wide_width(dc, to_wide(utf8)); }

void draw_fitted_line(HDC dc, const char* utf8, HFONT font, int font_height, int x, int top, int width)
{
    const std::wstring text = to_wide(utf8);
    HGDIOBJ previous = SelectObject(dc, font);
    const int height = fitted_label_height(font_height, wide_width(dc, text), width);
    HFONT narrower = nullptr;
    if (height != font_height) {
        narrower = make_face_font(app.display_logfont, height);
        SelectObject(dc, narrower);
    }
    TextOutW(dc, x, top, text.c_str(), int(text.size()));
    SelectObject(dc, previous);
    if (narrower) DeleteObject(narrower);
}
