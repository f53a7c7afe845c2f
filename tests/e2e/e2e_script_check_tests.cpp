// The check of the whole script at start-up: a mistake far down the script is
// named with its line in one box, in front of the clock's window, before the
// evening begins, with the time of day on the face behind it; after OK the
// clock works as it always did.
#include "e2e_scenario.h"
#include "face_look.h"
#include "ocr.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Line 14 holds a comment a tab away from the first column, which the clock
// would otherwise meet only after round 2, as "syntax error: #".
const char* const SCRIPT_WITH_A_MISTAKE =
    "# Clubavond met een vergissing op regel 14\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "TUNE ALARM2 TUNES\\alarm2.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "TUNE EXTRA  TUNES\\extra.wav\r\n"
    "TUNE PLAYER SHELL\r\n"
    "END PRO\r\n"
    "# Ronde 1 en 2\r\n"
    "ROUND 1:00 0:40 0:20 2:00\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "\t# koffie\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

const char* const SOUNDS[] = {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\alarm2.wav", "TUNES\\pauze.wav",
                              "TUNES\\extra.wav"};

class ScriptCheck : public EndToEndScenario {};

TEST_F(ScriptCheck, AMistakeOnLine14IsNamedAtStartUpAndTheClockStillWorks)
{
    ASSERT_TRUE(folder.write("default.clk", SCRIPT_WITH_A_MISTAKE));
    for (const char* sound : SOUNDS) ASSERT_TRUE(folder.write_sound(sound));
    launch();
    if (HasFatalFailure()) return;

    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no box about the script";
    EXPECT_EQ(box.caption, "default.clk");
    EXPECT_EQ(box.text, checked_box({checked_line(14,
                                                  "een # telt alleen als commentaar in de eerste kolom. Haal de "
                                                  "spaties of tabs voor de # weg.",
                                                  " # koffie")}));
    EXPECT_TRUE(clock.visible()) << "the window stands behind the box";
    ASSERT_TRUE(clock.press_box_button(box, "OK"));

    ASSERT_TRUE(clock.wait_visible());
    EXPECT_TRUE(shows_title(idle_title()));
    EXPECT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "a second box appeared";

    // Enter starts the evening at once (no countdown noise): round 1 with its start signal.
    clock.post_key_up(VK_RETURN);
    clock.post_tick();
    wait_until([&] { return !sounds_started().empty(); });
    EXPECT_TRUE(shows_title(running_title(PHASE_ROUND, 1, {.status = "start.wav"})));
    EXPECT_EQ(sounds_started(), full_paths({"TUNES\\start.wav"}));
    EXPECT_TRUE(clock.message_boxes().empty()) << "the session read the script again without a box";
}

// The local time as the idle face writes it, "21:07" or "9:05".
std::string face_time_now()
{
    const int minute = local_minute_now();
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", minute / 60, minute % 60);
    return text;
}

// Behind the box of the check at start-up, the first picture of the window
// already shows the time of day: never 0:00 until the clock's first second.
TEST_F(ScriptCheck, TheFaceBehindTheStartUpBoxShowsTheTimeOfDay)
{
    ASSERT_TRUE(folder.write("default.clk", SCRIPT_WITH_A_MISTAKE));
    for (const char* sound : SOUNDS) ASSERT_TRUE(folder.write_sound(sound));
    const std::string before = face_time_now();
    launch();
    if (HasFatalFailure()) return;
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no box about the script";

    // The first picture of the window that holds ink.
    ClientImage first;
    wait_until([&] {
        first = clock.capture();
        for (COLORREF pixel : first.pixels)
            if (pixel == IDLE_TEXT) return true;
        return false;
    });
    ASSERT_FALSE(first.pixels.empty()) << "no picture of the window";
    const std::string seen = digits_in_top(first, 80, IDLE_TEXT, folder.path());
    const std::string after = face_time_now();
    EXPECT_TRUE(digits_read_as(seen, before) || digits_read_as(seen, after))
        << "the face read " << seen << " at " << before;
    ASSERT_TRUE(clock.press_box_button(box, "OK"));
}

} // namespace
