// The evening composer's fields and checks, without a window.
#include "evening_fields.h"

#include "core/app_state.h"
#include "core/paths.h"
#include "core/time_of_day.h"
#include "script/line_parser.h"
#include "script/script_text.h"

#include <map>
#include <utility>

namespace {

// The selected round's fields by name, in the order of RowField.
const char* const field_names[FIELD_COUNT] = {"Speeltijd", "Alarm 1", "Alarm 2", "Wisseltijd", "Eindsignaal"};
// The round the quick fill offers a coffee break after.
constexpr int OFFERED_COFFEE_AFTER = 4;

// The coffee field as it is typed: whole minutes as a bare number, else m:ss.
std::string coffee_text(std::int32_t seconds)
{
    return seconds % 60 == 0 ? std::to_string(seconds / 60) : format_time(seconds);
}

// The value most of values share; of a tie, the one that comes first.
std::int32_t most_common(const std::vector<std::int32_t>& values)
{
    std::map<std::int32_t, int> counts;
    for (std::int32_t v : values) ++counts[v];
    std::int32_t best = values.front();
    for (std::int32_t v : values)
        if (counts[v] > counts[best]) best = v;
    return best;
}

void reschedule(EveningFields& fields) { fields.times = schedule(fields.rows, fields.start_second); }

// After every change of the rows: which differ from their lines, their times, and the selection.
void rows_changed(EveningFields& fields, int select)
{
    mark_row_changes(fields.rows, fields.original, fields.by_source);
    reschedule(fields);
    select_evening_row(fields, select);
}

// A time field's place in a row; field is one of the four times, not FIELD_END.
std::int32_t& time_of(EveningRow& row, int field)
{
    std::int32_t* const times[] = {&row.play, &row.alarm1, &row.alarm2, &row.change};
    return *times[field];
}

std::int32_t time_of(const EveningRow& row, int field)
{
    const std::int32_t times[] = {row.play, row.alarm1, row.alarm2, row.change};
    return times[field];
}

} // namespace

void open_evening_fields(EveningFields& fields, const EveningChoice& choice)
{
    fields = EveningFields{};
    fields.rows = choice.rows;
    fields.original = choice.original.empty() ? choice.rows : choice.original;
    fields.by_source = rows_by_source(fields.original);
    fields.running = choice.running;
    fields.start_second = choice.start_second;
    fields.start_automatic = choice.start_automatic;
    reschedule(fields);
    select_evening_row(fields, fields.rows.empty() ? -1 : 0);
}

bool evening_row_exists(const EveningFields& fields, int row)
{
    return row >= 0 && row < static_cast<int>(fields.rows.size());
}

void select_evening_row(EveningFields& fields, int row)
{
    fields.selected = evening_row_exists(fields, row) ? row : -1;
    for (std::string& message : fields.unreadable) message.clear();
    fields.shown = fields.selected >= 0 ? fields.rows[fields.selected] : EveningRow{};
}

void edit_evening_rows(EveningFields& fields, RowEdit edit)
{
    switch (edit) {
    case RowEdit::add: rows_changed(fields, add_row(fields.rows, fields.selected)); break;
    case RowEdit::remove: rows_changed(fields, remove_row(fields.rows, fields.selected)); break;
    case RowEdit::up: rows_changed(fields, move_row(fields.rows, fields.selected, -1)); break;
    case RowEdit::down: rows_changed(fields, move_row(fields.rows, fields.selected, 1)); break;
    }
}

bool type_evening_field(EveningFields& fields, int field, const std::string& text)
{
    if (!evening_row_exists(fields, fields.selected) || field < 0 || field >= FIELD_COUNT) return false;
    EveningRow& row = fields.rows[fields.selected];
    fields.unreadable[field].clear();
    // The misread time typed over: the line is written as now typed, even
    // when it reads as the clock read the old one.
    const bool was_misread = row.misread_field == field;
    if (was_misread) {
        row.misread_field = -1;
        row.misread.clear();
    }
    if (field == FIELD_END) {
        row.end_word = end_word_of_field(text);
    } else {
        std::int32_t seconds = 0;
        std::string message;
        // A time half typed may read as another one ("5:003"): what cannot be
        // read leaves the round as it was, not at its last readable moment.
        if (read_named_time(field_names[field], text, seconds, message)) {
            time_of(row, field) = seconds;
        } else {
            time_of(row, field) = time_of(std::as_const(fields.shown), field);
            fields.unreadable[field] = message;
        }
    }
    // Only this row can have changed: looked up, not searched for.
    mark_row_change(row, fields.original, fields.by_source);
    if (was_misread) row.changed = true;
    reschedule(fields);
    return true;
}

void type_start_time(EveningFields& fields, const std::string& text)
{
    int second = 0;
    fields.start_readable = read_start_time(text, second, fields.start_message);
    if (fields.start_readable) fields.start_second = second;
    reschedule(fields);
}

void set_automatic_start(EveningFields& fields, bool automatic) { fields.start_automatic = automatic; }

bool fill_evening(EveningFields& fields, const QuickFillText& text, std::string& message)
{
    QuickFill fill;
    if (!read_quick_fill(text, fill, message)) return false;
    fields.rows = fill_in_place(fields.rows, fill);
    rows_changed(fields, 0);
    return true;
}

RowProblem evening_row_problem(const EveningFields& fields, int row)
{
    if (row == fields.selected)
        for (int field = 0; field < FIELD_COUNT; ++field)
            if (!fields.unreadable[field].empty()) return {field, fields.unreadable[field]};
    return check_row(fields.rows[row]);
}

RowProblem shown_evening_problem(const EveningFields& fields)
{
    if (evening_row_exists(fields, fields.selected)) return evening_row_problem(fields, fields.selected);
    if (fields.rows.empty()) return check_rows(fields.rows).problem;
    return {};
}

std::string evening_field_label(int field, const RowProblem& problem)
{
    return (field == problem.field ? "! " : "") + std::string(field_names[field]);
}

std::string evening_field_text(const EveningFields& fields, int field)
{
    if (!evening_row_exists(fields, fields.selected)) return "";
    const EveningRow& row = fields.rows[fields.selected];
    if (field == FIELD_END) return end_field_text(row.end_word);
    return format_time(time_of(row, field));
}

bool evening_fields_enabled(const EveningFields& fields) { return evening_row_exists(fields, fields.selected); }

std::string evening_cell_text(const EveningFields& fields, int row, int column)
{
    const EveningRow& r = fields.rows[row];
    switch (column) {
    case COLUMN_NUMBER: {
        const std::string state = composer_row_state(r, fields.running);
        return (evening_row_problem(fields, row).field >= 0 ? "! " : "") + std::to_string(row + 1) +
               (state.empty() ? "" : " " + state);
    }
    case COLUMN_PLAY: return format_time(r.play);
    case COLUMN_ALARM1: return format_time(r.alarm1);
    case COLUMN_ALARM2: return format_time(r.alarm2);
    case COLUMN_CHANGE: return format_time(r.change);
    case COLUMN_END_SIGNAL: return end_cell_text(r.end_word);
    default:
        if (!fields.start_readable || row >= static_cast<int>(fields.times.size())) return "";
        return clock_time(column == COLUMN_BEGIN ? fields.times[row].begin : fields.times[row].end);
    }
}

int find_evening_row(const EveningFields& fields, const std::string& typed, int start, bool partial, bool wrap)
{
    const int count = static_cast<int>(fields.rows.size());
    if (typed.empty() || count == 0) return -1;
    if (start < 0 || start >= count) start = 0;
    const int steps = wrap ? count : count - start;
    for (int step = 0; step < steps; ++step) {
        const int row = (start + step) % count;
        const std::string cell = evening_cell_text(fields, row, COLUMN_NUMBER);
        if (partial ? begins_with_word(cell.c_str(), typed.c_str()) : same_word(cell.c_str(), typed.c_str()))
            return row;
    }
    return -1;
}

std::string evening_end_text(const EveningFields& fields)
{
    return fields.start_readable ? evening_end_line(fields.rows, fields.start_second) : fields.start_message;
}

std::string evening_start_text(const EveningFields& fields) { return clock_time(fields.start_second); }

std::string evening_caption(const std::string& script)
{
    char name[PATH_SIZE];
    file_name_part(script.c_str(), name, sizeof name);
    return std::string("Avond samenstellen - ") + name;
}

QuickFillText offered_quick_fill()
{
    const QuickFill fill;
    QuickFillText text;
    text.rounds = std::to_string(fill.rounds);
    text.play = format_time(fill.play);
    text.alarm1 = format_time(fill.alarm1);
    text.alarm2 = format_time(fill.alarm2);
    text.change = format_time(fill.change);
    text.coffee_after = std::to_string(OFFERED_COFFEE_AFTER);
    text.coffee = coffee_text(fill.coffee);
    text.fanfare = fill.fanfare;
    return text;
}

BoardsText offered_boards(const QuickFillText& text)
{
    std::int32_t play = 0;
    std::string message;
    if (!read_time_field(text.play, play, message)) return {};
    for (const int minutes : {8, 7, 6, 9, 10}) {
        const int board = minutes * 60;
        if (play % board == 0 && play / board >= 1 && play / board <= MAX_BOARDS)
            return {std::to_string(play / board), std::to_string(minutes)};
    }
    return {};
}

QuickFillText offered_quick_fill(const std::vector<EveningRow>& rows)
{
    QuickFillText text = offered_quick_fill();
    if (rows.empty()) return text;
    std::vector<std::int32_t> plays, alarms1, alarms2;
    for (const EveningRow& row : rows) {
        plays.push_back(row.play);
        alarms1.push_back(row.alarm1);
        alarms2.push_back(row.alarm2);
    }
    text.play = format_time(most_common(plays));
    text.alarm1 = format_time(most_common(alarms1));
    text.alarm2 = format_time(most_common(alarms2));
    if (rows.size() < 2) return text;
    const CoffeeBreak coffee = coffee_break_of(rows);
    // The change between rounds: the last round has none, the coffee is no change.
    std::vector<std::int32_t> changes;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (int(i) + 1 != coffee.after) changes.push_back(rows[i].change);
    if (!changes.empty()) text.change = format_time(most_common(changes));
    text.coffee_after = std::to_string(coffee.after);
    if (coffee.after > 0)
        text.coffee = coffee_text(coffee.length);
    return text;
}

bool follow_boards(const BoardsText& boards, QuickFillText& text, std::string& message)
{
    message.clear();
    if (trimmed(boards.boards).empty() || trimmed(boards.board_minutes).empty()) return false;
    BoardTimes times;
    if (!read_board_times(boards.boards, boards.board_minutes, times, message)) return false;
    text.play = format_time(times.play);
    text.alarm1 = format_time(times.alarm1);
    return true;
}

FinishCheck check_evening_finish(const EveningFields& fields)
{
    FinishCheck check;
    if (evening_row_exists(fields, fields.selected)) {
        const RowProblem typed = evening_row_problem(fields, fields.selected);
        if (typed.field >= 0 && !fields.unreadable[typed.field].empty()) {
            check.focus_field = typed.field;
            return check;
        }
    }
    const ListProblem problem = check_rows(fields.rows);
    if (!problem.problem.message.empty()) {
        check.select = problem.row;
        if (problem.row >= 0) check.focus_field = problem.problem.field;
        return check;
    }
    check.may_close = true;
    return check;
}

void give_back_evening(const EveningFields& fields, EveningChoice& choice)
{
    choice.rows = fields.rows;
    if (fields.start_readable) choice.start_second = fields.start_second;
    choice.start_automatic = fields.start_automatic;
}
