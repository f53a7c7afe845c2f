// What the face and the title bar say for fixed states, and the digit height.
#include "core/app_state.h"
#include "clock/clock_text.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ClockText, FontHeightRoundsHalfAwayFromZero)
{
    struct Case {
        int tenths, dpi, height;
    } const cases[] = {
        {100, 96, 387},
        {100, 120, 483},
        {105, 120, 508}, // exactly 507.5
        {105, 96, 406},
        {0, 96, 1},                 // nothing to draw with: one pixel, never zero or less
        {-100, 96, 1},
        {INT32_MIN, 96, 1},         // its negation would overflow
        {INT32_MAX, 96, 100000},    // no conversion out of range
        {100, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.height, clock_font_height(c.tenths, c.dpi)) << c.tenths << " tenths at " << c.dpi << " dpi";
}

TEST(ClockText, FaceShowsSevenCharacters)
{
    struct Case {
        int seconds;
        const char* text;
    } const cases[] = {
        {59, "0:59   "},
        {600, "10:00  "},
        {545, "9:05   "},     // local time 9:05
        {60000, "1000:00"},   // no blank left
        {600000, "10000:0"},  // the value itself is cut
    };
    for (const Case& c : cases) {
        char text[8];
        format_clock_text(c.seconds, text);
        EXPECT_STREQ(c.text, text) << c.seconds;
    }
}

TEST(ClockText, TitleInEachState)
{
    struct Case {
        const char* what;
        int running, prestart, paused, total, pause, round;
        const char* path;
        const char* status;
        const char* title;
    } const cases[] = {
        {"idle, empty status: nine blanks before the face", 0, 0, 0, 0, 120, 0, "default.clk", "",
         "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om default.clk te starten         Tahoma"},
        {"pre-start, paused: the idle form without suffix", 1, 1, 1, 3, 120, 0, "C:\\clubs\\dinsdag.clk",
         "noise.wav",
         "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om dinsdag.clk te starten      noise.wav   Tahoma"},
        {"playing", 1, 0, 0, 900, 120, 3, "avond/ronden.clk", "start.wav",
         "TAFELTEMPO     ---   RONDE 3    ronden.clk    start.wav     Tahoma"},
        {"T equal to P is the pause", 1, 0, 0, 120, 120, 3, "default.clk", "end.wav niet gevonden",
         "TAFELTEMPO     ---   PAUZE na Ronde 3    default.clk    end.wav niet gevonden     Tahoma"},
        {"halted", 1, 0, 1, 900, 120, 1, "default.clk", "",
         "TAFELTEMPO     ---   RONDE 1    default.clk         Tahoma   KLOK GESTOPT"},
        {"empty script path", 0, 0, 0, 0, 0, 0, "", "",
         "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om . te starten         Tahoma"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        app.session_running = c.running;
        app.prestart_pending = c.prestart;
        app.clock_paused = c.paused;
        app.total_remaining = c.total;
        app.pause_length = c.pause;
        app.round_number = c.round;
        copy_text(app.script_path, c.path);
        copy_text(app.status_text, c.status);
        char title[MESSAGE_SIZE];
        compose_title(title, sizeof title);
        EXPECT_STREQ(c.title, title) << c.what;
    }
}

} // namespace
