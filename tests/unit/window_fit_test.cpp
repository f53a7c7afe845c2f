// The window beside the full screen: how large the AUTO mode makes it around
// the digits, how far its digits shrink to stay on the monitor, and where it
// stands when it goes to another monitor.
#include "clock/screen.h"
#include "core/platform.h"

#include <gtest/gtest.h>

namespace {

// A laptop with the taskbar along the bottom, and a smaller projector right of it.
const ScreenRect LAPTOP_WORK = {0, 0, 1920, 1040};
const ScreenRect PROJECTOR_WORK = {1920, 0, 1280, 680};

TEST(AutoWindow, RoomAroundTheDigitsRoundedDown)
{
    struct Case {
        const char* what;
        int widest, line_height;
        int width, height;
    } const cases[] = {
        {"a usual face", 1000, 400, 1050, 480},
        {"the margins alone would make 19.95 and 4.8: rounded down", 19, 4, 19, 4},
        {"20 and 5 come out whole", 20, 5, 21, 6},
        {"nothing measured: no window to speak of", 0, 0, 0, 0},
        {"exactly the laptop's work area", 1829, 867, 1920, 1040},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.width, auto_window_width(c.widest)) << c.what;
        EXPECT_EQ(c.height, auto_window_height(c.line_height)) << c.what;
    }
}

TEST(AutoWindow, DigitsShrinkUntilTheWindowFitsTheWorkArea)
{
    struct Case {
        const char* what;
        int height, widest, line_height;
        ScreenRect work;
        int fitted;
    } const cases[] = {
        {"fits: the FONT size stays", 387, 1000, 400, LAPTOP_WORK, 387},
        {"exactly the work area: stays", 387, 1829, 867, LAPTOP_WORK, 387},
        {"one pixel too wide: one pixel smaller", 387, 1830, 867, LAPTOP_WORK, 386},
        // 3150 wide in 1920: 0.6095 of 387.
        {"too wide", 387, 3000, 500, LAPTOP_WORK, 235},
        // 1440 high in 1040: 0.7222 of 387.
        {"too high", 387, 1000, 1200, LAPTOP_WORK, 279},
        // 2100 in 1920 asks 0.914, 1440 in 1040 asks 0.722: the tighter one.
        {"too wide and too high: the tighter measure", 387, 2000, 1200, LAPTOP_WORK, 279},
        {"large digits on the laptop", 1392, 3600, 1680, LAPTOP_WORK, 707},
        {"the same digits on the smaller projector", 1392, 3600, 1680, PROJECTOR_WORK, 469},
        {"no work area known: stays", 387, 3000, 1200, {0, 0, 0, 0}, 387},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fitted, auto_font_height(c.height, c.widest, c.line_height, c.work)) << c.what;
}

TEST(WorkArea, AnotherMonitorKeepsThePlaceWithinItsWorkArea)
{
    struct Case {
        const char* what;
        ScreenRect window, from, to, moved;
    } const cases[] = {
        {"laptop to projector", {100, 50, 800, 400}, LAPTOP_WORK, PROJECTOR_WORK, {2020, 50, 800, 400}},
        {"and back", {2020, 50, 800, 400}, PROJECTOR_WORK, LAPTOP_WORK, {100, 50, 800, 400}},
        {"a taskbar along the top of the new one", {100, 50, 800, 400}, LAPTOP_WORK, {1920, 40, 1280, 680},
         {2020, 90, 800, 400}},
        {"a monitor left of the main one", {100, 50, 800, 400}, LAPTOP_WORK, {-1280, 0, 1280, 680},
         {-1180, 50, 800, 400}},
        {"past the smaller monitor's edges: moved inside", {1000, 500, 800, 400}, LAPTOP_WORK, PROJECTOR_WORK,
         {2400, 280, 800, 400}},
        {"larger than the new one: scaled as a whole, then inside", {0, 0, 1600, 900}, LAPTOP_WORK, PROJECTOR_WORK,
         {1920, 0, 1208, 680}},
        {"the same monitor: untouched", {100, 50, 800, 400}, LAPTOP_WORK, LAPTOP_WORK, {100, 50, 800, 400}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.moved, same_place_in_work_area(c.window, c.from, c.to)) << c.what;
}

} // namespace
