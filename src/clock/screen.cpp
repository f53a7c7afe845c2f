// Full screen, monitors and keeping awake: the decisions, carried out by the
// window side through the seam.
#include "screen.h"

#include "core/app_state.h"

#include <algorithm>

namespace {

// Numbers count from 1 along the left-to-right order, so 2 picks ordered[1]. Zero, a negative
// number or one past the last monitor falls back to the monitor the window is on.
ScreenRect monitor_numbered(int number)
{
    const std::vector<ScreenRect> ordered = monitors_left_to_right(platform_monitors());
    if (number >= 1 && number <= int(ordered.size())) return ordered[number - 1];
    return platform_window_monitor();
}

// The flag is set before the window side is called, so whatever reads it during that call already
// sees full screen.
void enter_full_screen(const ScreenRect& monitor)
{
    app.full_screen = 1;
    platform_set_full_screen(true, monitor);
}

} // namespace

std::vector<ScreenRect> monitors_left_to_right(std::vector<ScreenRect> monitors)
{
    std::stable_sort(monitors.begin(), monitors.end(), [](const ScreenRect& a, const ScreenRect& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return monitors;
}

int next_monitor(const std::vector<ScreenRect>& ordered, const ScreenRect& current)
{
    const int n = int(ordered.size());
    const auto found = std::find(ordered.begin(), ordered.end(), current);
    // A current monitor missing from the list gives index 0 even when one monitor is left; only an
    // empty list gives -1.
    if (found == ordered.end()) return n > 0 ? 0 : -1;
    if (n < 2) return -1;
    // With three monitors and the current one at index 2, (2 + 1) % 3 leads back to 0.
    return int((found - ordered.begin() + 1) % n);
}

int nearest_monitor(const std::vector<ScreenRect>& monitors, const ScreenRect& wanted)
{
    // Shared area counts first; apart, the gap between the two (squared).
    auto apart = [&wanted](const ScreenRect& m) {
        // Negative is a gap, positive an overlap on this axis. Overlapping on both gives minus the
        // shared area, so 100 by 50 shared pixels score -5000 and beat any gap; gaps of 30 and 40
        // score 2500. The lowest score is nearest.
        const long long w = std::min<long long>(m.x + m.width, wanted.x + wanted.width) - std::max(m.x, wanted.x);
        const long long h = std::min<long long>(m.y + m.height, wanted.y + wanted.height) - std::max(m.y, wanted.y);
        if (w > 0 && h > 0) return -w * h;
        const long long gap_x = w < 0 ? -w : 0, gap_y = h < 0 ? -h : 0;
        return gap_x * gap_x + gap_y * gap_y;
    };
    int best = -1;
    for (int i = 0; i < int(monitors.size()); ++i) {
        // An exact match ends the search at once: a larger monitor earlier in the list that covers
        // the same area would otherwise tie with it and win.
        if (monitors[i] == wanted) return i;
        if (best < 0 || apart(monitors[i]) < apart(monitors[best])) best = i;
    }
    return best;
}

int fitted_digit_height(int width, int height, double width_per_height, double cell_per_height)
{
    if (width <= 0 || height <= 0 || width_per_height <= 0 || cell_per_height <= 0) return 1;
    const double by_width = width * (FIT_WIDTH_PERCENT / 100.0) / width_per_height;
    // The label line adds a fifth to the digits' cell. For 1920 by 1080, a text 2.5 times as wide
    // as high and a cell of 1.2, the width allows 691.2 and the height 918 / 1.44 = 637.5, so the
    // digits become 637.
    const double lines = cell_per_height * (1.0 + 1.0 / LABEL_FRACTION);
    const double by_height = height * (FIT_HEIGHT_PERCENT / 100.0) / lines;
    const double fitted = std::min(by_width, by_height);
    return fitted < 1 ? 1 : int(fitted);
}

double shrink_to_fit(int width, int height, const ScreenRect& work)
{
    if (width <= 0 || height <= 0 || work.width <= 0 || work.height <= 0) return 1.0;
    // The 1.0 among the candidates keeps a window that already fits from being enlarged.
    return std::min({1.0, double(work.width) / width, double(work.height) / height});
}

ScreenRect fit_in_work_area(const ScreenRect& window, const ScreenRect& work)
{
    ScreenRect fitted = window;
    if (work.width <= 0 || work.height <= 0) return fitted;
    const double factor = shrink_to_fit(window.width, window.height, work);
    // A window of 1000 by 800 in a work area of 800 by 600 has factors 0.8 and 0.75; the smaller
    // one makes it 750 by 600.
    if (factor < 1.0) {
        // Rounded down: a pixel too many is a pixel off the screen.
        fitted.width = std::min(work.width, int(window.width * factor));
        fitted.height = std::min(work.height, int(window.height * factor));
    }
    // std::clamp needs an upper bound no lower than its lower one. A window with an empty side is
    // not scaled, so its other side may still exceed the work area; the max covers that.
    fitted.x = std::clamp(window.x, work.x, std::max(work.x, work.x + work.width - fitted.width));
    fitted.y = std::clamp(window.y, work.y, std::max(work.y, work.y + work.height - fitted.height));
    return fitted;
}

ScreenRect same_place_in_work_area(const ScreenRect& window, const ScreenRect& from_work, const ScreenRect& to_work)
{
    const ScreenRect moved = {to_work.x + (window.x - from_work.x), to_work.y + (window.y - from_work.y), window.width,
                              window.height};
    return fit_in_work_area(moved, to_work);
}

// Rounded down, as a window has whole pixels.
int auto_window_width(int widest) { return static_cast<int>(widest * AUTO_WIDTH_MARGIN); }
int auto_window_height(int line_height) { return static_cast<int>(line_height * AUTO_HEIGHT_MARGIN); }

int auto_font_height(int height, int widest, int line_height, const ScreenRect& work)
{
    // The margins count in the factor. Digits of 200 with a widest time of 1000 need a window 1050
    // wide; a work area 840 wide gives 0.8, hence 160.
    const double factor = shrink_to_fit(auto_window_width(widest), auto_window_height(line_height), work);
    return factor < 1.0 ? static_cast<int>(height * factor) : height;
}

int fitted_label_height(int height, int text_width, int monitor_width)
{
    const long long room = static_cast<long long>(monitor_width) * FIT_WIDTH_PERCENT / 100;
    // Returning here for an empty text also keeps the division below from dividing by zero.
    if (text_width <= 0 || label_fits_one_line(text_width, monitor_width)) return height;
    // Width is taken to shrink in step with height: 40 high and 1200 wide with room for 900 gives
    // 30.
    const long long fitted = height * room / text_width;
    return fitted < 1 ? 1 : int(fitted);
}

bool label_fits_one_line(int text_width, int monitor_width)
{
    // Multiplied out instead of divided, so nothing is rounded: on 1000 pixels, 900 fits and 901
    // does not.
    return static_cast<long long>(text_width) * 100 <= static_cast<long long>(monitor_width) * FIT_WIDTH_PERCENT;
}

int second_label_height(int label_height)
{
    const int height = label_height * 3 / 4;
    return height > 0 ? height : 1;
}

MessagePlace room_message_place(bool has_message, bool label_empty, bool label_two_lines, int room_below,
                                int second_cell)
{
    if (!has_message) return MessagePlace::none;
    if (label_empty) return MessagePlace::label_line;
    if (!label_two_lines) return MessagePlace::second_line;
    return room_below >= second_cell ? MessagePlace::below_second_line : MessagePlace::second_line;
}

int window_message_height(int digit_height, int room)
{
    // A line's cell is about a fifth higher than its characters.
    const int by_room = room * 5 / 6;
    const int share = digit_height / LABEL_FRACTION;
    // Digits of 200 ask for 40; a room of 60 allows 50, so 40 stands. A room of 9 allows only 7,
    // below the minimum, and gives 0.
    const int height = share < by_room ? share : by_room;
    return height >= MIN_WINDOW_MESSAGE_HEIGHT ? height : 0;
}

int scale_for_dpi(int value, int dpi)
{
    // Rounded half away from zero, as Windows' MulDiv does.
    const long long product = static_cast<long long>(value) * dpi;
    // Division truncates toward zero, so half of 96 is added to the size without its sign: 5 at
    // 144 dpi is 7.5 and becomes 8, -5 becomes -8.
    const long long scaled = product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96);
    return static_cast<int>(std::clamp<long long>(scaled, -1'000'000, 1'000'000));
}

void on_full_screen()
{
    if (app.full_screen)
        leave_full_screen();
    else
        enter_full_screen(platform_window_monitor());
}

void on_leave_full_screen()
{
    if (app.full_screen) leave_full_screen();
}

void on_next_screen()
{
    const std::vector<ScreenRect> ordered = monitors_left_to_right(platform_monitors());
    const int next = next_monitor(ordered, platform_window_monitor());
    if (next >= 0 && !(ordered[next] == platform_window_monitor())) platform_move_to_monitor(ordered[next]);
}

void on_display_change()
{
    // The window goes to the monitor nearest to it, should its own have gone:
    // in full screen it covers that monitor, in a window it stands inside it.
    const ScreenRect nearest = platform_window_monitor();
    if (app.full_screen)
        platform_set_full_screen(true, nearest);
    else
        platform_move_to_monitor(nearest);
}

void enter_full_screen_as_wanted()
{
    if (!app.full_screen_wanted) return;
    enter_full_screen(monitor_numbered(app.full_screen_monitor));
}

void enter_full_screen_near(const ScreenRect& monitor)
{
    const std::vector<ScreenRect> monitors = platform_monitors();
    const int nearest = nearest_monitor(monitors, monitor);
    // The index is -1 when no monitors are reported, and must not reach the list.
    enter_full_screen(nearest >= 0 ? monitors[nearest] : platform_window_monitor());
}

void leave_full_screen()
{
    app.full_screen = 0;
    platform_set_full_screen(false, platform_window_monitor());
}

bool windows_may_end() { return !app.session_running; }

void update_keep_awake()
{
    const int wanted = app.session_running ? 1 : 0;
    // The timer calls this on every message; the system is told only when the state changes. A
    // paused clock still counts as a running session, since clock_paused is not consulted.
    if (wanted == app.keep_awake) return;
    app.keep_awake = wanted;
    platform_keep_awake(wanted != 0);
}
