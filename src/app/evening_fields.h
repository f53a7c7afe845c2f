// The evening composer's fields while it is open: the rows being edited, the
// selected round and what was typed in its fields, the start time typed, and
// from these every text the dialog shows and every check it makes, in order.
// The dialog copies texts in and out of this model and decides nothing.
#pragma once

#include "app/composer_rows.h"
#include "core/evening_row.h"
#include "script/evening.h"
#include "script/evening_commands.h"

#include <string>
#include <vector>

// The list's columns, in the order of the dialog.
enum EveningColumn {
    COLUMN_NUMBER, COLUMN_PLAY, COLUMN_ALARM1, COLUMN_ALARM2, COLUMN_CHANGE, COLUMN_END_SIGNAL,
    COLUMN_BEGIN, COLUMN_END, COLUMN_COUNT
};

// What the composer holds while it is open.
struct EveningFields {
    std::vector<EveningRow> rows;
    std::vector<EveningRow> original;  // as opened: tells a changed row from one typed back as it was
    RowsBySource by_source;            // where each line's row stands in original
    std::vector<ScheduledRound> times; // each row's begin and end, from the start time
    int running = -1;                  // the source of the round that runs, -1 for none
    int selected = -1;
    // The selected round's fields that hold no time, with their messages; its
    // row keeps the time the field showed when the round was selected.
    std::string unreadable[FIELD_COUNT];
    EveningRow shown; // the selected round as its fields were filled
    bool start_readable = true;
    int start_second = 0;
    std::string start_message;
    bool start_automatic = false; // "Automatisch beginnen"
};

// ---- In: what the dialog hands over.

// The rows of choice (compared with choice.original when it has rows), its
// start time; the first round selected, or none in an empty evening.
void open_evening_fields(EveningFields& fields, const EveningChoice& choice);
// Selects row (none when it is no row): its fields show its times anew.
void select_evening_row(EveningFields& fields, int row);
// The buttons under the list (and the list's keys: Delete, Alt+Up, Alt+Down).
enum class RowEdit { add, remove, up, down };
void edit_evening_rows(EveningFields& fields, RowEdit edit);
// A field of the selected round typed in (or its end signal picked). False,
// with nothing changed, when no round is selected.
bool type_evening_field(EveningFields& fields, int field, const std::string& text);
// "Aanvang" typed in: the times follow when it reads, else its message shows.
void type_start_time(EveningFields& fields, const std::string& text);
// "Automatisch beginnen" ticked or not.
void set_automatic_start(EveningFields& fields, bool automatic);
// "Vullen": every row anew from the quick fill, the first selected. False,
// with the first bad field's message and nothing changed, when it cannot be read.
bool fill_evening(EveningFields& fields, const QuickFillText& text, std::string& message);

// ---- Out: what the dialog shows.

bool evening_row_exists(const EveningFields& fields, int row);
// The first problem of a row: for the selected one a field that holds no
// time comes first, then what check_row finds.
RowProblem evening_row_problem(const EveningFields& fields, int row);
// The problem shown beside the fields: the selected round's; with no rounds
// at all, that an evening needs one.
RowProblem shown_evening_problem(const EveningFields& fields);
// A field's label: its name, "! " before it when the problem is in that field.
std::string evening_field_label(int field, const RowProblem& problem);
// What a field shows for the selected round, as the script would write it; "" with none.
std::string evening_field_text(const EveningFields& fields, int field);
// The fields and the buttons Verwijderen, Omhoog and Omlaag: only with a round selected.
bool evening_fields_enabled(const EveningFields& fields);
// A cell of the list. The first column: a mark when the round has a problem,
// its number, and its state in the session that runs ("! 3 loopt").
std::string evening_cell_text(const EveningFields& fields, int row, int column);
// The row whose first cell a typed text finds, looking from row start on
// (round the end when wrap): the cell begins with it (partial) or is it,
// without regard to case. -1 for none, or for an empty text.
int find_evening_row(const EveningFields& fields, const std::string& typed, int start, bool partial, bool wrap);
// Under the list: "Einde avond ..." or, while the start time cannot be read, its message.
std::string evening_end_text(const EveningFields& fields);
// "Aanvang" as the dialog opens.
std::string evening_start_text(const EveningFields& fields);
// The caption: "Avond samenstellen - " and the script's name without its folder.
std::string evening_caption(const std::string& script);
// What the quick fill offers: the usual club evening.
QuickFillText offered_quick_fill();
// The same with the evening read back from the rows: the playing time, the
// alarms and the change most rounds have, and the coffee break when they have
// one (after round 0 when they have none).
QuickFillText offered_quick_fill(const std::vector<EveningRow>& rows);
// What the boards' fields offer for the quick fill's playing time: whole boards
// of 8 minutes (or else 7, 6, 9 or 10); empty fields when none divides it.
BoardsText offered_boards(const QuickFillText& text);
// "Spellen per ronde" or "Minuten per spel" typed: the playing time and alarm
// 1 follow. True with text.play and text.alarm1 set; false, with nothing
// changed, when either field is empty (message "") or cannot be read.
bool follow_boards(const BoardsText& boards, QuickFillText& text, std::string& message);

// ---- OK and "Opslaan als...": only an evening without problems leaves the dialog.

struct FinishCheck {
    bool may_close = false;
    int select = -1;      // the bad round to select; -1: the selection stays
    int focus_field = -1; // the field to give the focus; -1: none
};
// First a field of the selected round that holds no time (its focus, the
// selection stays), then the first bad round (selected, its field focussed),
// then an evening without rounds.
FinishCheck check_evening_finish(const EveningFields& fields);
// The rows and, when it reads, the start time into choice.
void give_back_evening(const EveningFields& fields, EveningChoice& choice);
