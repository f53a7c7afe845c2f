// The two colours that cover most of the clock's face, counted where a person
// sees the face: outside the button strip and the dialogs in front of it.
#include "face_look.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The start button strip in the top-left corner, which the face never paints.
constexpr int STRIP_WIDTH = 90;
constexpr int STRIP_HEIGHT = 30;

bool inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

bool operator==(const Look& a, const Look& b) { return a.back == b.back && a.digits == b.digits; }

void PrintTo(const Look& look, std::ostream* out)
{
    char text[96];
    snprintf(text, sizeof text, "back 0x%06lX, digits 0x%06lX (COLORREF 0x00BBGGRR)", look.back, look.digits);
    *out << text;
}

Look look_of(const ClientImage& image, const std::vector<RECT>& covered)
{
    const RECT strip = {0, 0, STRIP_WIDTH, STRIP_HEIGHT};
    std::map<COLORREF, int> count;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (inside(strip, x, y)) continue;
            if (std::any_of(covered.begin(), covered.end(), [&](const RECT& r) { return inside(r, x, y); }))
                continue;
            ++count[image.at(x, y)];
        }
    Look look;
    int most = 0;
    int second = 0;
    for (const auto& [colour, n] : count) {
        if (n > most) {
            second = most;
            look.digits = look.back;
            most = n;
            look.back = colour;
        } else if (n > second) {
            second = n;
            look.digits = colour;
        }
    }
    return look;
}

Look face_look(const ClockProcess& clock)
{
    std::vector<RECT> covered;
    for (const BoxView& box : clock.message_boxes()) {
        RECT rect{};
        GetWindowRect(box.window, &rect);
        MapWindowPoints(nullptr, clock.window(), reinterpret_cast<POINT*>(&rect), 2);
        covered.push_back(rect);
    }
    return look_of(clock.capture(), covered);
}
