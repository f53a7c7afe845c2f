// The evening composer: the command that opens it on the loaded script and
// saves what it gives back, and the edits the composer makes to its rows,
// here so that what a button does is the same with or without a window.
#pragma once

#include "core/evening_row.h"
#include "script/evening.h"

#include <cstdint>
#include <string>
#include <vector>

void on_compose_evening(); // IDM_COMPOSE_EVENING

// The most rounds the quick fill makes.
constexpr int MAX_FILL_ROUNDS = 99;

// ---- The buttons under the list. Each gives the row to select afterwards (-1: none).

// A copy of the selected row right after it; with none selected a copy of the
// last row at the end; in an empty list the quick fill's round.
int add_row(std::vector<EveningRow>& rows, int selected);
// Removes the selected row; the row that took its place (or the new last one) is selected.
int remove_row(std::vector<EveningRow>& rows, int selected);
// Moves the selected row one place up (step -1) or down (step 1); at the edge it stays.
int move_row(std::vector<EveningRow>& rows, int selected, int step);

// The quick fill's rounds in the places of the rows there were: the first
// rounds take over the old rows' lines in order, so that what stands between
// them in the script (comments, other lines) keeps its place.
std::vector<EveningRow> fill_in_place(const std::vector<EveningRow>& rows, const QuickFill& fill);

// Sets changed on each row: a new row, or one that differs from the line it
// came from (original: the rows as the dialog opened). Typing a time back as
// it was leaves its line's bytes alone.
void mark_changes(std::vector<EveningRow>& rows, const std::vector<EveningRow>& original);

// ---- The fields, as typed.

// The quick fill's fields. coffee_after empty or 0: no coffee break.
struct QuickFillText {
    std::string rounds, play, alarm1, alarm2, change, coffee_after, coffee;
    bool fanfare = true;
};
// "Spellen per ronde" and "Minuten per spel", as typed.
struct BoardsText {
    std::string boards, board_minutes;
};

// The most boards a round can have in the quick fill.
constexpr int MAX_BOARDS = 99;

// "Spellen per ronde" times "Minuten per spel" is the playing time, and alarm
// 1 sounds one board's time before its end. False, with a Dutch message, when
// either cannot be read or the round would be longer than 99:59.
struct BoardTimes {
    std::int32_t play = 0, alarm1 = 0;
};
bool read_board_times(const std::string& boards, const std::string& minutes, BoardTimes& times,
                      std::string& message);
// False, with the first bad field's Dutch message (the field named first),
// when a field cannot be read or the rounds it gives have a problem.
bool read_quick_fill(const QuickFillText& text, QuickFill& fill, std::string& message);

// A round's time field ("Speeltijd", "Alarm 1", ...) by read_time_field's
// rule, its message named after the field: "Alarm 1: ...".
bool read_named_time(const char* name, const std::string& text, std::int32_t& seconds, std::string& message);

// "Aanvang": "19:30", "9:05" or "19.30" as seconds since midnight; false with
// a Dutch message for anything else.
bool read_start_time(const std::string& text, int& second_of_day, std::string& message);

// The end signal field as a row holds it: "standaard" or nothing for "",
// "extra" (any case) for "extra", otherwise the file as typed, without the
// blanks around it.
std::string end_word_of_field(const std::string& text);
// What the field shows for a row's end word.
std::string end_field_text(const std::string& end_word);
// What the list shows: "standaard", "extra" or the file's name without its folder.
std::string end_cell_text(const std::string& end_word);
