// The evening as data: the composer's time fields, the checks of a row, the
// quick fill, and the schedule from a start time. Texts are UTF-8, as every
// text inside ("\xE2\x80\x94" is the dash, "\xC3\xA9" the e acute).
#pragma once

#include "core/evening_row.h"
#include "core/time_of_day.h" // clock_time: the composer's times

#include <cstdint>
#include <string>
#include <vector>

// The longest time a field takes: 99:59.
constexpr std::int32_t MAX_FIELD_SECONDS = 99 * 60 + 59;

// A time as typed in the composer and written in a script: "24:00", "1:30"
// (minutes:seconds) or "90" (whole minutes), read by the parser's rule.
// False, with a Dutch message, for an empty field, a negative time, one over
// 99:59, letters, or a comma or dot ("22,5 is geen tijd; schrijf 22:30.").
bool read_time_field(const std::string& text, std::int32_t& seconds, std::string& message);

// Seconds as minutes:seconds, "24:00", "1:30", "0:05".
std::string format_time(std::int32_t seconds);

// The fields of a row, in the order of the dialog.
enum RowField { FIELD_PLAY, FIELD_ALARM1, FIELD_ALARM2, FIELD_CHANGE, FIELD_END, FIELD_COUNT };

// The first problem of a row: its field and a Dutch message; field -1 when fine.
struct RowProblem {
    int field = -1;
    std::string message;
};
RowProblem check_row(const EveningRow& row);
// The list as a whole: none ("Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde."), or its first bad row.
// row is the 0-based index of that row, -1 for the empty list or when fine.
struct ListProblem {
    int row = -1;
    RowProblem problem;
};
ListProblem check_rows(const std::vector<EveningRow>& rows);

// The quick fill: every round alike, a longer change after round coffee_after
// (0: none), and the fanfare ("extra") after the last round. The last round
// has no change time of its own: the evening ends with its play.
struct QuickFill {
    int rounds = 7;
    std::int32_t play = 24 * 60, alarm1 = 5 * 60, alarm2 = 60, change = 2 * 60;
    int coffee_after = 0;
    std::int32_t coffee = 10 * 60;
    bool fanfare = true;
};
std::vector<EveningRow> quick_fill(const QuickFill& fill);

// Each round's begin and end of play as seconds since midnight (past midnight
// they wrap), from the evening's start.
struct ScheduledRound {
    int begin = 0;
    int end = 0;
};
std::vector<ScheduledRound> schedule(const std::vector<EveningRow>& rows, int start_second);

// When the evening ends, "22:26": the start plus every round's play and change.
std::string evening_end_time(const std::vector<EveningRow>& rows, int start_second);

// "Einde avond 22:26 \xE2\x80\x94 7 ronden, 2 uur 56 minuten"; "" for no rows.
std::string evening_end_line(const std::vector<EveningRow>& rows, int start_second);


// The coffee break of an evening: the one round (not the last) whose change
// is longer than the others', which are all alike. after 0: none.
struct CoffeeBreak {
    int after = 0;
    std::int32_t length = 0;
};
CoffeeBreak coffee_break_of(const std::vector<EveningRow>& rows);

// A ROUND line's four times that the clock reads otherwise than written
// ("22,5" as 22:00, "1:5:3" as 1:05, "24x" as 24:00): for each, its place (0
// to 3) and the load check's Dutch message, in order.
struct MisreadTime {
    int field = 0;
    std::string message;
};
std::vector<MisreadTime> misread_round_times(const std::string& line_text);

// The next whole quarter hour after second_of_day (wrapping at midnight).
int next_quarter_hour(int second_of_day);
