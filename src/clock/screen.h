// The clock on the projector: full screen on the right monitor with digits
// fitted to it, the clock moved from monitor to monitor, scaling with the
// monitor's DPI, and the display kept awake while a session runs.
#pragma once

#include "core/platform.h"

#include <vector>

// The part of the monitor the digits may fill in full screen, in percent.
constexpr int FIT_WIDTH_PERCENT = 90;
constexpr int FIT_HEIGHT_PERCENT = 85;
// The label line under the digits is this fraction of their height.
constexpr int LABEL_FRACTION = 5;

// The monitors ordered left to right (top to bottom where they share a left edge).
std::vector<ScreenRect> monitors_left_to_right(std::vector<ScreenRect> monitors);

// Index in ordered of the monitor after current, wrapping; -1 when there is no
// other. A current monitor that is gone counts as before the first.
int next_monitor(const std::vector<ScreenRect>& ordered, const ScreenRect& current);

// Index in monitors of the one that is wanted, else of the one sharing most of
// its area, else of the one nearest to it (the first on a tie); -1 when there
// are none.
int nearest_monitor(const std::vector<ScreenRect>& monitors, const ScreenRect& wanted);

// The largest digit height (character height in pixels) at which a text
// width_per_height times as wide as high fits FIT_WIDTH_PERCENT of the monitor's
// width, and a line of digits with the label line under it (each cell_per_height
// times its character height) fits FIT_HEIGHT_PERCENT of its height.
int fitted_digit_height(int width, int height, double width_per_height, double cell_per_height);

// The factor, at most 1, by which a window of width by height shrinks as a
// whole to fit the work area of its monitor.
double shrink_to_fit(int width, int height, const ScreenRect& work);
// The window made to fit the work area: scaled down as a whole where it is too
// large (its aspect kept), then moved inside it.
ScreenRect fit_in_work_area(const ScreenRect& window, const ScreenRect& work);
// The window taken from one monitor's work area to another's: at the same
// place within the new one as it stood within the old, then made to fit it.
ScreenRect same_place_in_work_area(const ScreenRect& window, const ScreenRect& from_work, const ScreenRect& to_work);

// The AUTO size mode's window around the digits: a little room right of the
// widest time and some under the line, so no digit touches the frame.
constexpr double AUTO_WIDTH_MARGIN = 1.05;
constexpr double AUTO_HEIGHT_MARGIN = 1.2;
// The AUTO window's size for digits whose widest time is widest pixels wide,
// on lines line_height pixels high.
int auto_window_width(int widest);
int auto_window_height(int line_height);
// The digits' pixel height in the AUTO mode: height itself, or smaller in the
// same measure as the window around them (measured at height) must shrink to
// fit work, the work area of its monitor.
int auto_font_height(int height, int widest, int line_height, const ScreenRect& work);

// The label line's character height: its own share of the digits, made
// smaller when the text at that height (text_width wide) would not fit
// FIT_WIDTH_PERCENT of the monitor's width.
int fitted_label_height(int height, int text_width, int monitor_width);
// Whether the label, text_width wide at its own height, fits on one line.
bool label_fits_one_line(int text_width, int monitor_width);
// The height of the label's second line, under a first of label_height.
int second_label_height(int label_height);

// Where the message to the room stands in full screen: on the label's line
// when there is no label, else on the second line's place, kept for it
// always; when the label needs that line too, below it if there is room for
// a line of second_cell pixels (room_below) and otherwise in the place of the
// label's second part. Never over the digits, never moving them.
enum class MessagePlace { none, label_line, second_line, below_second_line };
MessagePlace room_message_place(bool has_message, bool label_empty, bool label_two_lines, int room_below,
                                int second_cell);

// In the window, the message's character height in the room left under the
// digits (room pixels): the label's share of the digits at most, as high as a
// line fits; 0 where not even a line of MIN_WINDOW_MESSAGE_HEIGHT fits.
constexpr int MIN_WINDOW_MESSAGE_HEIGHT = 8;
int window_message_height(int digit_height, int room);

// A size given at 96 dots per inch, at dpi.
int scale_for_dpi(int value, int dpi);

void on_full_screen();       // IDM_FULL_SCREEN: F11, a double-click on the face, the menu
void on_leave_full_screen(); // Esc
void on_next_screen();       // IDM_NEXT_SCREEN: Shift+F11, the menu
void on_display_change();    // monitors came or went (a projector unplugged), or the window lost its monitor

// Full screen as a SIZE FULL line asked, once the window is shown.
void enter_full_screen_as_wanted();
// Full screen on the monitor a resumed evening stood on, or on the nearest
// one when that monitor is gone.
void enter_full_screen_near(const ScreenRect& monitor);
// Back to the window, as a SIZE line of another mode asks.
void leave_full_screen();

// Windows may log off or shut down while no session runs.
bool windows_may_end();

// Tells the system to stay awake exactly while a session runs (pre-start and
// pauses included); called when a command or a timer message has been handled.
void update_keep_awake();
