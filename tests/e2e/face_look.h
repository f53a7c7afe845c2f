// The look of the clock's face as a person takes it in: the two colours that
// cover most of it, counted outside the start button strip and outside the
// dialogs and boxes in front of it.
#pragma once

#include "driver.h"

#include <ostream>
#include <vector>

// The face between sessions before a script names its colours.
inline constexpr COLORREF IDLE_BACK = RGB(33, 60, 95);
inline constexpr COLORREF IDLE_TEXT = RGB(205, 63, 41);

// The start button's circle: its centre in client coordinates at 96 dpi, and
// its colour while the clock stands and while it counts.
inline constexpr int CIRCLE_X = 15;
inline constexpr int CIRCLE_Y = 15;
inline constexpr COLORREF CIRCLE_RED = RGB(255, 0, 0);
inline constexpr COLORREF CIRCLE_GREEN = RGB(0, 255, 0);

// Its background, then the digits.
struct Look {
    COLORREF back = CLR_INVALID;
    COLORREF digits = CLR_INVALID;
};

bool operator==(const Look& a, const Look& b);
void PrintTo(const Look& look, std::ostream* out);

// Of a copy of the client area, leaving out the covered rectangles (client coordinates).
Look look_of(const ClientImage& image, const std::vector<RECT>& covered);
// Of the running clock now: Wine reads a part covered by one of its dialogs as black.
Look face_look(const ClockProcess& clock);
