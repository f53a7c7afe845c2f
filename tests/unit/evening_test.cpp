// The evening as data: the time fields as typed, the checks of a row and of
// the list, the quick fill, and the times of day the composer shows.
#include "core/app_state.h"
#include "clock/clock_text.h"
#include "fake_platform.h"
#include "script/evening.h"
#include "script/evening_rounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The fixed refusals, compared letter for letter with what read_time_field writes. A decimal comma
// or dot has no constant here, because its message quotes the typed text and differs from case to
// case.
const std::string EMPTY_FIELD = "Vul een tijd in, bijvoorbeeld 24:00.";
const std::string NEGATIVE = "Een tijd kan niet negatief zijn.";
const std::string OVER = "Een tijd is hoogstens 99:59.";
const std::string NOT_A_TIME = "Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.";
const std::string MINUTES_FIRST = "Schrijf de minuten voor de dubbele punt, bijvoorbeeld 0:30.";

// Seconds from midnight: hms(19, 30) is (19 * 60 + 30) * 60 = 70200. Nothing is wrapped, so
// hms(24, 5) gives 86700, which the schedule test uses as a start past the day.
constexpr int hms(int h, int m, int s = 0) { return (h * 60 + m) * 60 + s; }

// On success the function must write both outputs: the seconds, and an empty message in place of
// an older one.
TEST(TimeField, AcceptsWhatTheParserReadsAsMeant)
{
    // The part before the colon counts as minutes and the part after it as plain seconds without a
    // ceiling of 59, so 1:90 is 60 + 90 = 150. The limit applies to the total: 0:5999 is just as
    // good as 99:59.
    const struct {
        const char* typed;
        std::int32_t seconds;
    } cases[] = {
        {"24:00", 1440},
        {"1:30", 90},
        {"0:05", 5},
        {"20", 1200}, // no colon: whole minutes
        {"90", 5400},
        {"1:90", 150}, // seconds past 59 count on, as the parser counts them
        {"5:", 300},
        {"0", 0},
        {"0:00", 0},
        {"024:05", 1445},
        {"99:59", 5999},
        {"99", 5940},
        {"0:5999", 5999},
        {"  24:00  ", 1440},
        {"\t7\t", 420},
        {"00000000000000000000000000000001:00", 60}, // leading zeros of any length
        {"1:0000000000000000000000000000005", 65},
    };
    for (const auto& c : cases) {
        // Starts at -7, which no accepted field can yield, so a call that returns true without
        // storing a value shows up.
        std::int32_t seconds = -7;
        // Starts filled, to prove that an accepted field wipes the message left by an earlier
        // refusal.
        std::string message = "old";
        EXPECT_TRUE(read_time_field(c.typed, seconds, message)) << c.typed << ": " << message;
        EXPECT_EQ(c.seconds, seconds) << c.typed;
        EXPECT_EQ("", message) << c.typed;
    }
}

// The cases also fix which refusal wins when two apply. A minus sign comes before the decimal hint
// (-2,5 is negative, and so is -0), and the upper limit comes before it too (120,5 is over). Text
// that is no number at all, such as --5, gets the general message.
TEST(TimeField, RefusesWithAShortDutchMessage)
{
    // A decimal is taken as a fraction of a minute and rounded to whole seconds: 22,5 is 22.5 * 60
    // = 1350 seconds, so 22:30. The two long fractions differ by less than a double can hold, so
    // rounding must work on the digits themselves, not on a floating-point value.
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"", EMPTY_FIELD},
        {"   ", EMPTY_FIELD},
        {"\t\r\n", EMPTY_FIELD},

        {"-5", NEGATIVE},
        {"-1:30", NEGATIVE},
        {" -0 ", NEGATIVE},
        {"-2,5", NEGATIVE},

        {"100", OVER},
        {"100:00", OVER},
        {"99:60", OVER},
        {"0:6000", OVER},
        {"120,5", OVER},
        {"99,995", OVER}, // 99:59.7 rounds to 100:00
        // Digits of any length: no overflow can wrap them back into range.
        {"99999999999999999999999999999999999999", OVER},
        {"1:99999999999999999999999999999999999", OVER},
        {"4294967296", OVER},         // 2^32 minutes would wrap to 0 in 32 bits
        {"71582788:16", OVER},        // 2^32 seconds: 0:00 in 32 bits
        {"4294967296:0", OVER},

        {"abc", NOT_A_TIME},
        {"5m", NOT_A_TIME},
        {"1:3o", NOT_A_TIME},
        {"5 min", NOT_A_TIME},
        {"1 30", NOT_A_TIME},
        {"+5", NOT_A_TIME},
        {"1:-5", NOT_A_TIME},
        {"1:+5", NOT_A_TIME},
        {"1:2:3", NOT_A_TIME},
        {"1::30", NOT_A_TIME},
        {"1:30,5", NOT_A_TIME},
        {"1,2,5", NOT_A_TIME},
        {"1,5m", NOT_A_TIME},
        {",", NOT_A_TIME},
        {".", NOT_A_TIME},
        {"-", NOT_A_TIME},
        {"--5", NOT_A_TIME},
        {"\xE9\xE9n", NOT_A_TIME},
        {"24\xA0:00", NOT_A_TIME}, // a no-break space is no blank of the parser

        {":30", MINUTES_FIRST}, // the parser would read it as 0:00
        {":", MINUTES_FIRST},

        // A decimal comma or dot: what it means, in the form to write.
        {"22,5", "22,5 is geen tijd; schrijf 22:30."},
        {"22.5", "22.5 is geen tijd; schrijf 22:30."},
        {" 22,5 ", "22,5 is geen tijd; schrijf 22:30."},
        {"1,25", "1,25 is geen tijd; schrijf 1:15."},
        {"0,5", "0,5 is geen tijd; schrijf 0:30."},
        {",5", ",5 is geen tijd; schrijf 0:30."},
        {"5,", "5, is geen tijd; schrijf 5:00."},
        {"7,5", "7,5 is geen tijd; schrijf 7:30."},
        {"0,999", "0,999 is geen tijd; schrijf 1:00."}, // 59.94 s
        {"0,025", "0,025 is geen tijd; schrijf 0:02."}, // 1.5 s: halves round up
        {"99,99", "99,99 is geen tijd; schrijf 99:59."},
        // Just over and just under half a second, many digits deep.
        {"0,0083333333333333333334", "0,0083333333333333333334 is geen tijd; schrijf 0:01."},
        {"0,0083333333333333333333", "0,0083333333333333333333 is geen tijd; schrijf 0:00."},
    };
    // A refused field must leave the caller's seconds alone, so the old value of -7 has to survive
    // next to the new message.
    for (const auto& c : cases) {
        std::int32_t seconds = -7;
        std::string message;
        EXPECT_FALSE(read_time_field(c.typed, seconds, message)) << c.typed;
        EXPECT_EQ(c.message, message) << c.typed;
        EXPECT_EQ(-7, seconds) << c.typed << ": left as it was";
    }
}

// Minutes are not padded and do not roll over into hours, so 6000 seconds read 100:00. The sign
// stands before the whole time, which keeps it visible when the minutes are zero, as in -0:05.
TEST(TimeField, FormatTime)
{
    // The smallest 32-bit value has no positive counterpart in 32 bits: 2147483648 seconds are
    // 35791394 minutes and 8 seconds. Negating it in the same type before dividing would overflow.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {1440, "24:00"},
        {90, "1:30"},
        {5, "0:05"},
        {0, "0:00"},
        {5999, "99:59"},
        {6000, "100:00"},
        {-90, "-1:30"},
        {-5, "-0:05"},
        {std::numeric_limits<std::int32_t>::max(), "35791394:07"},
        {std::numeric_limits<std::int32_t>::min(), "-35791394:08"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, format_time(c.seconds)) << c.seconds;
}

// Ties writer and reader together over the whole range, both ends included, so a change to the
// form of one that the other does not follow fails here. ASSERT stops at the first bad second
// rather than reporting thousands.
TEST(TimeField, EveryFieldTimeReadsBackAsWritten)
{
    for (std::int32_t s = 0; s <= MAX_FIELD_SECONDS; ++s) {
        std::int32_t back = -1;
        std::string message;
        ASSERT_TRUE(read_time_field(format_time(s), back, message)) << s << ": " << message;
        ASSERT_EQ(s, back);
    }
}

// 24 minutes of play, alarms at 5:00 and 1:00, 2 minutes to change.
EveningRow good_row() { return {1440, 300, 60, 120, "", -1, false, -1, ""}; }

// One deviation from good_row and the verdict expected of check_row. The tables of refused and of
// fine rows share this type; a fine row has field -1 and an empty message.
struct RowCase {
    const char* what;
    // A plain function pointer, so the lambdas in the tables cannot capture anything. Each gets
    // the row by reference and edits it in place.
    void (*change)(EveningRow&);
    int field;
    std::string message;
};

// check_row reports one problem, the first in the order play, alarm 1, alarm 2, change, end word.
// A case aimed at a later field must therefore keep the earlier fields valid.
TEST(RowCheck, EachRefusalAtItsField)
{
    // The cases sit on the limits. An alarm must be smaller than the play time, so 1440 against
    // 1440 is already refused, and play and change stop at 5999, so 6000 is refused. The messages
    // quote the row's own play time, not a fixed one.
    const RowCase cases[] = {
        {"no play", [](EveningRow& r) { r.play = 0; }, FIELD_PLAY, "De speeltijd moet langer zijn dan 0:00."},
        {"negative play", [](EveningRow& r) { r.play = -60; }, FIELD_PLAY, "De speeltijd moet langer zijn dan 0:00."},
        {"play over 99:59", [](EveningRow& r) { r.play = 6000; }, FIELD_PLAY, "De speeltijd is hoogstens 99:59."},
        {"negative alarm 1", [](EveningRow& r) { r.alarm1 = -1; }, FIELD_ALARM1, "Alarm 1 kan niet negatief zijn."},
        {"alarm 1 at the end of play", [](EveningRow& r) { r.alarm1 = 1440; }, FIELD_ALARM1,
         "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken."},
        {"alarm 1 before the round", [](EveningRow& r) { r.alarm1 = 1500; }, FIELD_ALARM1,
         "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken."},
        {"negative alarm 2", [](EveningRow& r) { r.alarm2 = -5; }, FIELD_ALARM2, "Alarm 2 kan niet negatief zijn."},
        {"alarm 2 at the end of a short play",
         [](EveningRow& r) {
             // Alarm 1 has to come down as well: its usual 300 is more than 90 seconds of play and
             // would be reported before alarm 2 is looked at.
             r.play = 90;
             r.alarm1 = 30;
             r.alarm2 = 90;
         },
         FIELD_ALARM2, "Alarm 2 moet voor het einde van de speeltijd (1:30) klinken."},
        {"negative change", [](EveningRow& r) { r.change = -1; }, FIELD_CHANGE, "De wisseltijd kan niet negatief zijn."},
        {"change over 99:59", [](EveningRow& r) { r.change = 6000; }, FIELD_CHANGE, "De wisseltijd is hoogstens 99:59."},
        {"end word read as a comment", [](EveningRow& r) { r.end_word = "#pauze.wav"; }, FIELD_END,
         "Het eindsignaal mag niet met # beginnen."},
        {"end word read as a comment after blanks", [](EveningRow& r) { r.end_word = "  # gong"; }, FIELD_END,
         "Het eindsignaal mag niet met # beginnen."},
        {"tab in the end word", [](EveningRow& r) { r.end_word = "gong\t.wav"; }, FIELD_END,
         "Het eindsignaal mag geen tab of regeleinde bevatten."},
        {"line end in the end word", [](EveningRow& r) { r.end_word = "gong.wav\r\nEND"; }, FIELD_END,
         "Het eindsignaal mag geen tab of regeleinde bevatten."},
        {"delete character", [](EveningRow& r) { r.end_word = "gong\x7F"; }, FIELD_END,
         "Het eindsignaal mag geen tab of regeleinde bevatten."},
        {"a file the clock takes for the fanfare", [](EveningRow& r) { r.end_word = "extra2.wav"; }, FIELD_END,
         "Een eindsignaal dat met \"extra\" begint, speelt de fanfare; geef het bestand een andere naam."},
        {"the same in capitals", [](EveningRow& r) { r.end_word = "EXTRA fanfare.wav"; }, FIELD_END,
         "Een eindsignaal dat met \"extra\" begint, speelt de fanfare; geef het bestand een andere naam."},
        // "ROUND 24:00 5:00 1:00 2:00 " is 27 characters: 231 are left of 258.
        {"end word past the line's end", [](EveningRow& r) { r.end_word = std::string(232, 'g'); }, FIELD_END,
         "Het eindsignaal is te lang: hoogstens 231 tekens."},
        {"longer times leave less room",
         [](EveningRow& r) {
             // Play stays five characters wide, from 24:00 to 99:59, but the change grows from
             // 2:00 to 99:59. The part before the word goes from 27 to 28 characters, which leaves
             // 258 - 28 = 230.
             r.play = 5999;
             r.change = 5999;
             r.end_word = std::string(231, 'g');
         },
         FIELD_END, "Het eindsignaal is te lang: hoogstens 230 tekens."},
        // The first problem by the order of the fields.
        {"play before alarm 1",
         [](EveningRow& r) {
             // Both values are wrong on their own, so the result shows the order of the checks and
             // not merely that something was found. The next two cases work the same way.
             r.play = 0;
             r.alarm1 = -1;
         },
         FIELD_PLAY, "De speeltijd moet langer zijn dan 0:00."},
        {"alarm 1 before alarm 2",
         [](EveningRow& r) {
             r.alarm1 = 2000;
             r.alarm2 = 2000;
         },
         FIELD_ALARM1, "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken."},
        {"change before the end word",
         [](EveningRow& r) {
             r.change = -1;
             r.end_word = "#";
         },
         FIELD_CHANGE, "De wisseltijd kan niet negatief zijn."},
    };
    for (const RowCase& c : cases) {
        // A fresh row for each case, so that no edit carries over into the next.
        EveningRow row = good_row();
        c.change(row);
        const RowProblem p = check_row(row);
        EXPECT_EQ(c.field, p.field) << c.what;
        EXPECT_EQ(c.message, p.message) << c.what;
    }
}

// The accepted side of the same limits: alarms of 5998 under 5999 of play, and a word of 231
// characters. The word extra passes when it stands alone, in capitals too, whereas a longer name
// that begins with it is refused. A # counts only at the start, after any blanks.
TEST(RowCheck, FineRows)
{
    const RowCase cases[] = {
        {"the usual round", [](EveningRow&) {}, -1, ""},
        // An alarm at 0:00 falls on the end of play, which takes precedence:
        // no alarm sounds, which is what a director means by it.
        {"no alarms", [](EveningRow& r) { r.alarm1 = r.alarm2 = 0; }, -1, ""},
        {"alarm 2 before alarm 1", [](EveningRow& r) { r.alarm2 = 600; }, -1, ""},
        {"both alarms at one moment", [](EveningRow& r) { r.alarm2 = 300; }, -1, ""},
        {"no change", [](EveningRow& r) { r.change = 0; }, -1, ""},
        {"longest everything",
         [](EveningRow& r) {
             // One second below the play time is the latest value an alarm may have, so this row
             // holds the largest value allowed in each of the four time fields.
             r.play = r.change = 5999;
             r.alarm1 = r.alarm2 = 5998;
         },
         -1, ""},
        {"one second of play", [](EveningRow& r) { r = {1, 0, 0, 0, "", -1, false, -1, ""}; }, -1, ""},
        {"the fanfare", [](EveningRow& r) { r.end_word = "extra"; }, -1, ""},
        {"the fanfare in capitals", [](EveningRow& r) { r.end_word = "EXTRA"; }, -1, ""},
        {"a sound file", [](EveningRow& r) { r.end_word = "TUNES\\gong.wav"; }, -1, ""},
        {"a name with blanks", [](EveningRow& r) { r.end_word = "TUNES\\grote gong.wav"; }, -1, ""},
        {"a name with accents", [](EveningRow& r) { r.end_word = "TUNES\\\xE9\xE9n.wav"; }, -1, ""},
        {"a name with # inside", [](EveningRow& r) { r.end_word = "gong#2.wav"; }, -1, ""},
        {"a word that fills the line", [](EveningRow& r) { r.end_word = std::string(231, 'g'); }, -1, ""},
    };
    for (const RowCase& c : cases) {
        EveningRow row = good_row();
        c.change(row);
        const RowProblem p = check_row(row);
        EXPECT_EQ(-1, p.field) << c.what << ": " << p.message;
        EXPECT_EQ("", p.message) << c.what;
    }
}

// What the check lets through is written whole: the longest end word it
// accepts makes a ROUND line of exactly the longest written line.
TEST(RowCheck, TheLongestEndWordFitsTheWrittenLine)
{
    // The values give times of different widths, and with them different room for the word: 232
    // characters at t = 1, 230 at 600 and 229 at 5999. Alarm 1 is t - 1 to stay below the play
    // time.
    for (std::int32_t t : {1, 59, 60, 600, 5999}) {
        EveningRow row{t, t - 1, 0, t, "", -1, true, -1, ""};
        std::size_t fits = 0;
        // Keeps the last length that passes. The range must reach past the true limit on both
        // sides: if it ended too low, fits would be the end of the search and not the limit of the
        // check.
        for (std::size_t n = 200; n < 260; ++n) {
            row.end_word = std::string(n, 'g');
            if (check_row(row).field == -1) fits = n;
        }
        // With fits at 0 the comparison of the tail below would set an empty word against an empty
        // tail and pass without testing anything.
        ASSERT_GT(fits, 0u) << t;
        row.end_word = std::string(fits, 'g');
        // Equality is the point: a shorter line would mean that the check refuses words that still
        // fit, a longer one that it lets through words that do not.
        EXPECT_EQ(std::size_t(MAX_WRITTEN_LINE), round_line_text(row).size()) << t;
        EXPECT_EQ(row.end_word, round_line_text(row).substr(round_line_text(row).size() - fits)) << t << ": not cut";
    }
}

// check_rows returns the index of the first bad row, counted from zero, with that row's problem.
TEST(RowCheck, TheList)
{
    // An empty list has a problem but no row to blame, so row is -1 just as for a good list.
    // Whoever reads the result must look at problem.field to tell the two apart.
    const ListProblem none = check_rows({});
    EXPECT_EQ(-1, none.row);
    EXPECT_NE(-1, none.problem.field) << "an empty list is no evening";
    EXPECT_EQ("Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde.", none.problem.message);

    EveningRow bad_alarm = good_row();
    bad_alarm.alarm2 = 1440;
    EveningRow bad_play = good_row();
    bad_play.play = 0;
    // Where two rows are wrong the earlier one is reported, even if the later one has a different
    // fault. The third round of a list comes back as row 2.
    const struct {
        const char* what;
        std::vector<EveningRow> rows;
        int row, field;
    } cases[] = {
        {"one fine round", {good_row()}, -1, -1},
        {"seven fine rounds", std::vector<EveningRow>(7, good_row()), -1, -1},
        {"a bad third round", {good_row(), good_row(), bad_alarm, good_row()}, 2, FIELD_ALARM2},
        {"the first of two bad rounds", {good_row(), bad_play, bad_alarm}, 1, FIELD_PLAY},
        {"a bad last round", {good_row(), bad_alarm}, 1, FIELD_ALARM2},
    };
    for (const auto& c : cases) {
        const ListProblem p = check_rows(c.rows);
        EXPECT_EQ(c.row, p.row) << c.what;
        EXPECT_EQ(c.field, p.problem.field) << c.what;
        // A message is present exactly when a field is named.
        EXPECT_EQ(c.field == -1, p.problem.message.empty()) << c.what;
    }
}

// Each round gets the same play time and alarms; the rows differ in their change and end word. The
// last row has change 0, as no round follows it, and carries the fanfare if asked for.
TEST(QuickFill, BuildsTheEvening)
{
    // The fill reads: rounds, play, alarm 1, alarm 2, change, the round before coffee, the length
    // of coffee, fanfare. That round is counted from 1, so 4 sets the change at index 3. Coffee
    // replaces the usual change and is not added to it: 900, not 120 + 900. A round number that is
    // zero, negative, or not before the last gives no coffee.
    const struct {
        const char* what;
        QuickFill fill;
        std::vector<std::int32_t> changes; // one per row
        const char* last_word;
    } cases[] = {
        {"the defaults: seven rounds, the fanfare", {}, {120, 120, 120, 120, 120, 120, 0}, "extra"},
        {"coffee after round 4", {7, 1440, 300, 60, 120, 4, 900, true}, {120, 120, 120, 900, 120, 120, 0}, "extra"},
        {"coffee after round 1", {3, 1440, 300, 60, 60, 1, 600, true}, {600, 60, 0}, "extra"},
        {"coffee after the last round is no coffee", {3, 1440, 300, 60, 60, 3, 600, true}, {60, 60, 0}, "extra"},
        {"coffee past the last round", {3, 1440, 300, 60, 60, 9, 600, true}, {60, 60, 0}, "extra"},
        {"coffee after a negative round", {3, 1440, 300, 60, 60, -1, 600, true}, {60, 60, 0}, "extra"},
        {"without the fanfare", {2, 1440, 300, 60, 60, 0, 600, false}, {60, 0}, ""},
        {"one round", {1, 1440, 300, 60, 120, 1, 600, true}, {0}, "extra"},
        {"no rounds", {0, 1440, 300, 60, 120, 0, 600, true}, {}, ""},
        {"fewer than none", {-4, 1440, 300, 60, 120, 0, 600, true}, {}, ""},
    };
    for (const auto& c : cases) {
        const std::vector<EveningRow> rows = quick_fill(c.fill);
        // Must be an ASSERT: the loop indexes changes by row number, and with more rows than
        // expected it would read past the end.
        ASSERT_EQ(c.changes.size(), rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(c.fill.play, rows[i].play) << c.what << ", row " << i;
            EXPECT_EQ(c.fill.alarm1, rows[i].alarm1) << c.what << ", row " << i;
            EXPECT_EQ(c.fill.alarm2, rows[i].alarm2) << c.what << ", row " << i;
            EXPECT_EQ(c.changes[i], rows[i].change) << c.what << ", row " << i;
            EXPECT_EQ(i + 1 == rows.size() ? c.last_word : "", rows[i].end_word) << c.what << ", row " << i;
            EXPECT_EQ(-1, rows[i].source) << c.what << ": a new row";
            EXPECT_TRUE(rows[i].changed) << c.what << ": written anew";
        }
    }
}

// The number of rounds is cut to 99 without a message, but the times are not corrected.
TEST(QuickFill, AtMostNinetyNineRoundsAndNothingRefused)
{
    QuickFill fill;
    fill.rounds = 100000;
    EXPECT_EQ(99u, quick_fill(fill).size());

    // What the director typed comes through; the check of the rows speaks of it.
    fill = QuickFill{};
    fill.rounds = 2;
    // An alarm that is not below the play time makes both rows wrong. quick_fill hands them over
    // all the same, and check_rows then points at the first, index 0.
    fill.alarm1 = 1440;
    const std::vector<EveningRow> rows = quick_fill(fill);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(1440, rows[0].alarm1);
    EXPECT_EQ(0, check_rows(rows).row);
    EXPECT_EQ(FIELD_ALARM1, check_rows(rows).problem.field);
}

// Builds rows from pairs of play and change in seconds, with both alarms at 0, for the tests where
// just the lengths matter.
std::vector<EveningRow> rounds_of(std::vector<std::pair<std::int32_t, std::int32_t>> play_change)
{
    std::vector<EveningRow> rows;
    for (const auto& [play, change] : play_change) rows.push_back({play, 0, 0, change, "", -1, true, -1, ""});
    return rows;
}

// A round ends at its begin plus play, and the next begins at that end plus the change: 19:30 + 24
// minutes is 19:54, and 2 more give 19:56. Results are seconds of the day, so an end at exactly
// midnight is 0 and not 86400.
TEST(Schedule, BeginAndEndOfEachRound)
{
    const struct {
        const char* what;
        std::vector<EveningRow> rows;
        int start;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"three rounds", rounds_of({{1440, 120}, {1440, 120}, {1440, 0}}), hms(19, 30),
         {{hms(19, 30), hms(19, 54)}, {hms(19, 56), hms(20, 20)}, {hms(20, 22), hms(20, 46)}}},
        {"across midnight", rounds_of({{1800, 600}, {1800, 0}}), hms(23, 30),
         {{hms(23, 30), 0}, {hms(0, 10), hms(0, 40)}}},
        {"the coffee moves what follows", rounds_of({{600, 900}, {600, 0}}), hms(20, 0),
         {{hms(20, 0), hms(20, 10)}, {hms(20, 25), hms(20, 35)}}},
        {"seconds kept", rounds_of({{90, 30}, {90, 0}}), hms(9, 0, 15),
         {{hms(9, 0, 15), hms(9, 1, 45)}, {hms(9, 2, 15), hms(9, 3, 45)}}},
        {"a start outside the day wraps", rounds_of({{60, 0}}), -60, {{hms(23, 59), 0}}},
        {"a start past the day wraps", rounds_of({{60, 0}}), hms(24, 5), {{hms(0, 5), hms(0, 6)}}},
        {"no rounds", {}, hms(19, 30), {}},
    };
    for (const auto& c : cases) {
        const std::vector<ScheduledRound> got = schedule(c.rows, c.start);
        ASSERT_EQ(c.expected.size(), got.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(c.expected[i].first, got[i].begin) << c.what << ", round " << i + 1;
            EXPECT_EQ(c.expected[i].second, got[i].end) << c.what << ", round " << i + 1;
        }
    }
}

// The last round ends 86399 + 98 * 11998 + 5999 = 1268202 seconds after the first midnight, more
// than 14 days on. Taking off a single day would not bring that back into range.
TEST(Schedule, TheLongestEveningStaysInTheDay)
{
    EveningRow longest{5999, 0, 0, 5999, "", -1, true, -1, ""};
    const std::vector<ScheduledRound> got = schedule(std::vector<EveningRow>(99, longest), hms(23, 59, 59));
    ASSERT_EQ(99u, got.size());
    for (const ScheduledRound& r : got) {
        EXPECT_GE(r.begin, 0);
        EXPECT_LT(r.begin, 86400);
        EXPECT_GE(r.end, 0);
        EXPECT_LT(r.end, 86400);
    }
}

// The club's evening adds up to 7 * 23 minutes of play, 5 changes of one minute and 10 for coffee:
// 176 minutes, or 2 hours 56.
TEST(Schedule, EveningEndLine)
{
    // Seven rounds of 23 minutes, a minute to change and ten for coffee after round 4.
    QuickFill club{7, 23 * 60, 300, 60, 60, 4, 600, true};
    // Seconds are summed first and dropped at the end, so two rounds of 30 seconds make one minute
    // while a single one makes 0. A change on the last row counts in the length: 15 * (5999 +
    // 5999) = 179970 seconds, or 49:59:30. Zero minutes are left out after whole hours, and one
    // round or one minute takes the singular.
    const struct {
        const char* what;
        std::vector<EveningRow> rows;
        int start;
        std::string line;
    } cases[] = {
        {"the club's evening", quick_fill(club), hms(19, 30), "Einde avond 22:26 \xE2\x80\x94 7 ronden, 2 uur 56 minuten"},
        {"one round", rounds_of({{2700, 0}}), hms(20, 0), "Einde avond 20:45 \xE2\x80\x94 1 ronde, 45 minuten"},
        {"whole hours", rounds_of({{3540, 60}, {3600, 0}}), hms(19, 0), "Einde avond 21:00 \xE2\x80\x94 2 ronden, 2 uur"},
        {"one hour one minute", rounds_of({{3660, 0}}), hms(19, 0), "Einde avond 20:01 \xE2\x80\x94 1 ronde, 1 uur 1 minuut"},
        {"one minute", rounds_of({{30, 0}, {30, 0}}), hms(19, 0), "Einde avond 19:01 \xE2\x80\x94 2 ronden, 1 minuut"},
        {"less than a minute", rounds_of({{30, 0}}), hms(19, 0), "Einde avond 19:00 \xE2\x80\x94 1 ronde, 0 minuten"},
        {"seconds dropped", rounds_of({{2730, 0}}), hms(19, 30), "Einde avond 20:15 \xE2\x80\x94 1 ronde, 45 minuten"},
        {"an hour before nine", rounds_of({{300, 0}}), hms(9, 0), "Einde avond 09:05 \xE2\x80\x94 1 ronde, 5 minuten"},
        {"across midnight", rounds_of({{2700, 300}, {2400, 0}}), hms(23, 0),
         "Einde avond 00:30 \xE2\x80\x94 2 ronden, 1 uur 30 minuten"},
        {"longer than a day", std::vector<EveningRow>(15, EveningRow{5999, 0, 0, 5999, "", -1, true, -1, ""}), hms(19, 0),
         "Einde avond 20:59 \xE2\x80\x94 15 ronden, 49 uur 59 minuten"},
        {"no rounds", {}, hms(19, 30), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, evening_end_line(c.rows, c.start)) << c.what;
}

// Seconds are cut off, not rounded, and any second is first brought into its day. Below zero this
// goes to the earlier minute: -61 is 23:58:59 of the day before. In C++ the remainder of a
// negative number is negative, so a bare % 86400 is not enough.
TEST(TimeOfDay, ClockTime)
{
    const struct {
        std::int64_t second;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {hms(21, 5), "21:05"},
        {hms(9, 5, 59), "09:05"},
        {hms(23, 59, 59), "23:59"},
        {86400, "00:00"},
        {-1, "23:59"},
        {-60, "23:59"},
        {-61, "23:58"},
        {3 * 86400 + hms(1, 0), "01:00"},
        {std::numeric_limits<std::int64_t>::max(), "15:30"}, // 9223372036854775807 s is 15:30:07 of its day
        {std::numeric_limits<std::int64_t>::min(), "08:29"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, clock_time(c.second)) << c.second;
}

// The composer's times read as the line under the digits shows one ("tot 09:05").
TEST(TimeOfDay, ClockTimeAsTheFaceShowsIt)
{
    // app is shared state, so it is reset before use. With display_seconds at 0 nothing is left of
    // the phase, and the end that compose_phase_end writes is the moment s itself.
    reset_fake_and_state();
    app.session_running = 1;
    app.round_number = 1;
    app.display_seconds = 0;
    for (int s : {0, 59, hms(9, 5), hms(9, 5, 30), hms(12, 0), hms(21, 14), hms(23, 59, 59)}) {
        char ends[16];
        compose_phase_end(ends, sizeof ends, s);
        EXPECT_EQ(ends, clock_time(s)) << s;
    }
    // Puts the state back so that the running session does not leak into a later test. The EXPECT
    // above does not leave the test on failure, so this line is still reached.
    reset_fake_and_state();
}

// The answer lies strictly after now: 19:52 is 71520 seconds, in quarter 79 of the day, so the
// next begins at 80 * 900 = 72000, or 20:00. After 23:45 it is 0, the next midnight. The two
// extreme values require now to be reduced to its day before a quarter is added, as adding 900 to
// the largest int would overflow.
TEST(TimeOfDay, NextQuarterHour)
{
    const struct {
        int now, next;
    } cases[] = {
        {hms(19, 52), hms(20, 0)},
        {hms(19, 45), hms(20, 0)}, // on the quarter: the next one
        {hms(19, 44, 59), hms(19, 45)},
        {hms(19, 45, 1), hms(20, 0)},
        {hms(23, 50), 0},
        {hms(23, 45), 0},
        {hms(23, 59, 59), 0},
        {0, hms(0, 15)},
        {-1, 0},               // 23:59:59
        {86400, hms(0, 15)},   // midnight again
        {std::numeric_limits<int>::max(), hms(3, 15)}, // 2147483647 s is 3:14:07 of its day
        {std::numeric_limits<int>::min(), hms(21, 0)}, // 20:45:52
    };
    for (const auto& c : cases) EXPECT_EQ(c.next, next_quarter_hour(c.now)) << c.now;
}

} // namespace
