// What the face and the title bar say for fixed states, the words the room
// reads under the digits and on the page, and the digit height.
#include "core/app_state.h"
#include "core/evening_plan.h"
#include "clock/clock_text.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The height grows in proportion to both the size in tenths and the dpi, is rounded once at the
// end, and is kept between 1 and 100000.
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

// The text is always seven characters wide: short times are filled up with blanks on the right and
// long ones are cut.
TEST(ClockText, FaceShowsSevenCharacters)
{
    // The time of day goes through the same format with hours in the place of minutes: 9:05 is 9 *
    // 60 + 5 = 545. At the far end 600000 seconds would be "10000:00", eight characters, and loses
    // its last one.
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
        // Seven characters and the closing zero, with no byte to spare.
        char text[8];
        format_clock_text(c.seconds, text);
        EXPECT_STREQ(c.text, text) << c.seconds;
    }
}

TEST(ClockText, TitleInEachState)
{
    // A state with the complete title it must give. Titles are compared whole, so the runs of
    // blanks between the parts count as much as the words.
    struct Case {
        const char* what;
        int running, prestart, paused, total, pause, round;
        // The title shows only the file's name; the rows use both kinds of slash as well as a bare
        // name.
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
        // Against the pause below this decides between play and pause: 900 is above 120 and reads
        // as RONDE, while 120 is not above it and already reads as PAUZE.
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

// Where the evening is, for each state a room meets: the round with the
// evening's count, the end of the phase and of the evening, what comes
// before a session and after the last round. The title stays as it was.
TEST(ClockText, TheRoomReadsWhereTheEveningIs)
{
    // Times of day are seconds since midnight here, so 20:00 is 72000. A plan of none leaves out
    // both the count of rounds and the evening's end.
    const int eight = 8, none = 0, at_eight_pm = 20 * 60 * 60;
    // One state and what each composer makes of it, side by side, so a change to one text shows
    // whether the others still agree. In the row for round 3 the play ends 754 seconds after
    // 20:00, at 20:12:34, shown as 20:12: seconds are dropped, not rounded.
    struct Case {
        const char* what;
        // Total is T with the change included and display is what the face shows: 874 = 754 + 120
        // during play, and both are 90 in the change.
        int running, prestart, paused, done, round, total, pause, display;
        int planned; // rounds of 20:00 play and 2:00 change in the plan
        // Passed to the composers instead of being read from a clock. The seconds count: 21:04:45
        // plus 630 seconds is 21:15:15, but from 21:04 sharp it would be 21:14. Ends past midnight
        // wrap round, so 23:50 plus 754 seconds gives 00:02.
        int second_of_day;
        const char* path;
        // 0 means the page is off. The address appears only while idle before a session, not after
        // the last round.
        int web_port;
        const char* room;       // compose_room_round
        const char* first;      // compose_label_parts: the first part
        // Empty while halted, since a time of day given by a clock that stands still would be
        // wrong a minute later.
        const char* second;     // and the second, on a line of its own where the whole does not fit
        const char* page;       // compose_page_line
        // What is left of this round plus every later round with its change: 874 + 5 * (1200 +
        // 120) = 7474 seconds, which is 2:04:34 after 20:00, so 22:04. Unlike the label it is also
        // given while halted.
        const char* evening;    // compose_evening_end
        const char* title_part; // what the title says of the round, as always
    } const cases[] = {
        {"round 3 of 8, 12:34 to play", 1, 0, 0, 0, 3, 874, 120, 754, eight, at_eight_pm, "default.clk", 0,
         "RONDE 3 van 8", "RONDE 3 van 8   tot 20:12", "einde 22:04", "RONDE 3 van 8",
         "22:04", "RONDE 3 "},
        {"its change", 1, 0, 0, 0, 3, 90, 120, 90, eight, at_eight_pm, "default.clk", 0, "PAUZE na ronde 3 van 8",
         "PAUZE na ronde 3 van 8", "ronde 4 begint om 20:01   einde 21:51", "PAUZE na ronde 3 van 8", "21:51",
         "PAUZE na Ronde 3 "},
        {"halted: the page keeps the evening's end, the halted face names none", 1, 0, 1, 0, 3, 874, 120, 754,
         eight, at_eight_pm, "default.clk", 0, "RONDE 3 van 8", "RONDE 3 van 8   KLOK GESTOPT",
         "", "RONDE 3 van 8", "22:04", "RONDE 3 "},
        {"the last round", 1, 0, 0, 0, 8, 874, 120, 754, eight, at_eight_pm, "default.clk", 0,
         "RONDE 8 van 8 \xC2\xB7 laatste ronde", "RONDE 8 van 8 \xC2\xB7 laatste ronde   tot 20:12", "einde 20:14",
         "RONDE 8 van 8 \xC2\xB7 laatste ronde", "20:14", "RONDE 8 "},
        {"the last round's change: no next round", 1, 0, 0, 0, 8, 90, 120, 90, eight, at_eight_pm, "default.clk", 0,
         "PAUZE na ronde 8 van 8", "PAUZE na ronde 8 van 8   tot 20:01", "einde 20:01", "PAUZE na ronde 8 van 8",
         "20:01", "PAUZE na Ronde 8 "},
        {"a change halted: no next round's time", 1, 0, 1, 0, 3, 90, 120, 90, eight, at_eight_pm, "default.clk", 0,
         "PAUZE na ronde 3 van 8", "PAUZE na ronde 3 van 8   KLOK GESTOPT", "", "PAUZE na ronde 3 van 8", "21:51",
         "PAUZE na Ronde 3 "},
        {"past midnight", 1, 0, 0, 0, 7, 874, 120, 754, eight, (23 * 60 + 50) * 60, "default.clk", 0,
         "RONDE 7 van 8", "RONDE 7 van 8   tot 00:02", "einde 00:26", "RONDE 7 van 8", "00:26",
         "RONDE 7 "},
        {"no plan: the round alone, no evening's end", 1, 0, 0, 0, 3, 874, 120, 754, none, at_eight_pm, "default.clk",
         0, "RONDE 3", "RONDE 3   tot 20:12", "", "RONDE 3", "", "RONDE 3 "},
        {"a round the plan does not have (the script changed)", 1, 0, 0, 0, 9, 874, 120, 754, eight, at_eight_pm,
         "default.clk", 0, "RONDE 9", "RONDE 9   tot 20:12", "", "RONDE 9", "", "RONDE 9 "},
        {"the countdown", 1, 1, 0, 0, 0, 3, 0, 3, eight, at_eight_pm, "default.clk", 0, "", "RONDE 1 begint",
         "", "RONDE 1 begint", "", "Lokale tijd"},
        {"the countdown after an evening of 5", 1, 1, 0, 0, 5, 3, 120, 874, eight, at_eight_pm, "default.clk", 0, "",
         "RONDE 1 begint", "", "RONDE 1 begint", "", "Lokale tijd"},
        {"the prologue read again, a box open", 1, 0, 0, 0, 0, 5999, 0, 545, eight, at_eight_pm, "default.clk", 0, "",
         "RONDE 1 begint", "", "RONDE 1 begint", "", "Lokale tijd"},
        {"the seconds carry into the minute", 1, 0, 0, 0, 3, 750, 120, 630, none, (21 * 60 + 4) * 60 + 45,
         "default.clk", 0, "RONDE 3", "RONDE 3   tot 21:15", "", "RONDE 3", "", "RONDE 3 "},
        {"a wild count", 1, 0, 0, 0, 1, 2147483647, 0, 2147483647, none, 0, "default.clk", 0, "RONDE 1",
         "RONDE 1   tot 03:14", "", "RONDE 1", "", "RONDE 1 "},
        {"idle: the page says what Enter starts", 0, 0, 0, 0, 0, 5999, 0, 1200, eight, at_eight_pm,
         "C:\\clubs\\dinsdag.clk", 0, "", "", "", "Zitting begint na Enter: dinsdag.clk", "", "Lokale tijd"},
        {"idle with the page on: the full screen gives its address", 0, 0, 0, 0, 0, 5999, 0, 1200, eight, at_eight_pm,
         "avond/dinsdag.clk", 8080, "", "http://192.168.1.20:8080/", "",
         "Zitting begint na Enter: dinsdag.clk", "", "Lokale tijd"},
        {"idle after an aborted round 3: as before a session", 0, 0, 0, 0, 3, 5999, 120, 1200, eight, at_eight_pm,
         "default.clk", 0, "", "", "", "Zitting begint na Enter: default.clk", "", "Lokale tijd"},
        {"no script name", 0, 0, 0, 0, 0, 5999, 0, 1200, none, at_eight_pm, "", 0, "", "", "",
         "Zitting begint na Enter", "", "Lokale tijd"},
        {"after the last round", 0, 0, 0, 1, 8, 5999, 120, 1200, eight, at_eight_pm, "default.clk", 0,
         "Einde zitting", "Einde zitting", "", "Einde zitting", "", "Lokale tijd"},
        {"after the last round, the page on: no address", 0, 0, 0, 1, 8, 5999, 120, 1200, eight, at_eight_pm,
         "default.clk", 8080, "Einde zitting", "Einde zitting", "", "Einde zitting", "", "Lokale tijd"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        // Each planned round is alike, 1200 seconds of play and 120 of change, and 0 rounds gives
        // an empty plan. Round 9 in a plan of eight is treated as if there were no plan.
        evening_plan.assign(static_cast<std::size_t>(c.planned), PlannedRound{1200, 120});
        app.session_running = c.running;
        app.prestart_pending = c.prestart;
        app.clock_paused = c.paused;
        app.evening_done = c.done;
        app.round_number = c.round;
        app.total_remaining = c.total;
        app.pause_length = c.pause;
        app.display_seconds = c.display;
        copy_text(app.script_path, c.path);
        app.web_port = c.web_port;
        // Set for every case, also those with the page off, so that the port alone decides whether
        // the address is shown.
        copy_text(app.web_address, "192.168.1.20");
        char text[MESSAGE_SIZE];
        compose_room_round(text, sizeof text);
        EXPECT_STREQ(c.room, text) << c.what;
        LabelParts parts;
        compose_label_parts(parts, c.second_of_day);
        EXPECT_STREQ(c.first, parts.first) << c.what;
        EXPECT_STREQ(c.second, parts.second) << c.what;
        join_label_parts(parts, text, sizeof text);
        // Three blanks join the parts, and only when there is a second one; a label of one part
        // may not end in blanks.
        EXPECT_EQ(std::string(c.first) + (c.second[0] ? "   " : "") + c.second, text) << c.what;
        compose_page_line(text, sizeof text);
        EXPECT_STREQ(c.page, text) << c.what;
        compose_evening_end(text, sizeof text, c.second_of_day);
        EXPECT_STREQ(c.evening, text) << c.what;
        compose_title(text, sizeof text);
        EXPECT_NE(nullptr, std::strstr(text, c.title_part)) << c.what << ": " << text;
        // None of the paths used holds this word, so finding it would mean that the count of
        // rounds had slipped into the title.
        EXPECT_EQ(nullptr, std::strstr(text, " van ")) << c.what << ": the title has no count: " << text;
    }
    // These tests have no fixture to clean up after them, so the plan and state are put back by
    // hand.
    reset_fake_and_state();
}

// Each round's end of play as the page lists it: gone once played, moved by
// what the round that runs has left.
TEST(ClockText, EachRoundsEnd)
{
    reset_fake_and_state();
    // Four different rounds, so that an end computed from the wrong entry gives another time. The
    // third has no change, which makes the fourth follow it at once.
    evening_plan = {{1200, 120}, {1500, 300}, {900, 0}, {600, 60}};
    app.session_running = 1;
    app.round_number = 2;
    // The same 300 as the change of round 2 in the plan, since that is the round running.
    app.pause_length = 300;
    app.total_remaining = 600 + 300; // 10:00 to play, then 5:00 of change
    app.display_seconds = 600;
    const int at_eight_pm = 20 * 60 * 60;
    // Ends add up from what is left: round 2 after 600 seconds, round 3 after 900 + 900 = 1800,
    // round 4 after 1800 + 0 + 600 = 2400. Numbers below 1 or beyond the plan give an empty text.
    struct Case {
        int n;
        const char* ends;
    } const cases[] = {
        {1, ""},      // played
        {2, "20:10"}, // the one that runs
        {3, "20:30"}, // 15:00 after its change, 15:00 of play
        {4, "20:40"}, // no change after round 3
        {5, ""},      // no such round
        {0, ""},
        {-1, ""},
    };
    char text[16];
    for (const Case& c : cases) {
        compose_round_end(text, sizeof text, c.n, at_eight_pm);
        EXPECT_STREQ(c.ends, text) << "round " << c.n;
    }
    // 200 is less than the change of 300, so play of round 2 is over. Round 3 now ends after 200 +
    // 900 = 1100 seconds, 20:18:20.
    app.total_remaining = 200; // in its change
    app.display_seconds = 200;
    compose_round_end(text, sizeof text, 2, at_eight_pm);
    EXPECT_STREQ("", text) << "a round in its change has been played";
    compose_round_end(text, sizeof text, 3, at_eight_pm);
    EXPECT_STREQ("20:18", text);
    app.clock_paused = 1;
    // Ten minutes later with the same seconds left, as happens while the clock stands still: the
    // end is ten minutes later too.
    compose_round_end(text, sizeof text, 3, at_eight_pm + 600);
    EXPECT_STREQ("20:28", text) << "halted: the ends move on with the time of day";
    // The round number and the seconds left stay as they were, so this shows that the session flag
    // alone takes the ends away.
    app.session_running = 0;
    compose_round_end(text, sizeof text, 3, at_eight_pm);
    EXPECT_STREQ("", text) << "idle: no ends";
    reset_fake_and_state();
}

// The composers keep within any buffer they are given.
TEST(ClockText, RoomTextsKeepToTheirBuffer)
{
    reset_fake_and_state();
    evening_plan.assign(8, PlannedRound{1200, 120});
    app.session_running = 1;
    app.round_number = 3;
    app.total_remaining = 874;
    app.pause_length = 120;
    app.display_seconds = 754;
    // Filled beforehand, so that a write into a buffer of size 0 would be seen as a changed first
    // letter.
    char text[8] = "xxxxxxx";
    compose_room_round(text, 0);
    EXPECT_EQ('x', text[0]) << "size 0: nothing written";
    LabelParts parts;
    compose_label_parts(parts, 0);
    // The parts are composed in full and cut only here: eight bytes hold seven characters and the
    // closing zero, which is just "RONDE 3".
    join_label_parts(parts, text, sizeof text);
    EXPECT_STREQ("RONDE 3", text);
    // The size passed is the limit, not the real length of the array: 5 leaves room for four
    // letters.
    compose_page_line(text, 5);
    EXPECT_STREQ("ROND", text);
    // From midnight the evening ends 7474 seconds on, at 02:04, of which two characters fit.
    compose_evening_end(text, 3, 0);
    EXPECT_STREQ("02", text);
    app.session_running = 0;
    // The idle line carries the script's name, and a long one must be cut like any other text.
    copy_text(app.script_path, "een zeer lange naam van een script.clk");
    compose_page_line(text, sizeof text);
    EXPECT_STREQ("Zitting", text);
    reset_fake_and_state();
}

} // namespace
