// The evening composer's command and the edits of its rows. The dialog itself
// runs behind the seam; everything it decides is here.
#include "evening_commands.h"

#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/resource.h"
#include "core/session_phase.h"
#include "script/begin_line.h"
#include "script/evening_rounds.h"
#include "script/evening_save.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "script/script_text.h"
#include "script/script_warning.h"
#include "script/settings_save.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Digits only, at most three of them; -1 for anything else (an empty text too).
int whole_number(const std::string& text)
{
    if (text.empty() || text.size() > 3) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool read_rounds(const std::string& text, int& rounds, std::string& message)
{
    rounds = whole_number(trimmed(text));
    if (rounds >= 1 && rounds <= MAX_FILL_ROUNDS) return true;
    char line[96];
    std::snprintf(line, sizeof line, "Ronden: schrijf een aantal van 1 tot %d.", MAX_FILL_ROUNDS);
    message = line;
    return false;
}

// After which round the coffee comes: 0 for none; never after the last round,
// where the evening is over.
bool read_coffee_after(const std::string& text, int rounds, int& after, std::string& message)
{
    const std::string field = trimmed(text);
    after = field.empty() ? 0 : whole_number(field);
    if (after >= 0 && after < rounds) return true;
    char line[160];
    if (rounds == 1)
        std::snprintf(line, sizeof line,
                      "Koffiepauze na ronde: een avond van \xC3\xA9\xC3\xA9n ronde heeft geen pauze; schrijf 0.");
    else if (after < 0)
        std::snprintf(line, sizeof line, "Koffiepauze na ronde: schrijf een ronde van 1 tot %d, of 0 voor geen.",
                      rounds - 1);
    else
        std::snprintf(line, sizeof line,
                      "Koffiepauze na ronde %d: de avond heeft %d ronden; kies 1 tot %d, of 0 voor geen.", after,
                      rounds, rounds - 1);
    message = line;
    return false;
}

// The ROUND line of the round that runs, -1 when none does yet.
int running_round_source()
{
    return round_runs() ? app.round_number - 1 : -1;
}

} // namespace

// No warning that the script is open: the rounds are saved while a session
// runs, and the session goes on with them (said once the save is done).
void on_compose_evening()
{
    if (refused_while_saving()) return;
    // The script the dialog opened on: the save goes there, whatever the
    // loaded script has become in between.
    const std::string script = app.script_path;
    std::string bytes;
    if (!read_script_bytes(script.c_str(), bytes)) return;
    EveningChoice choice;
    choice.rows = rows_from_script(bytes);
    choice.original = choice.rows;
    // The script's start when it names one, else the next quarter hour.
    const BeginTime held = begin_of_script(bytes);
    const int offered_start = next_quarter_hour(platform_local_second_of_day());
    choice.start_second = held.second >= 0 ? held.second : offered_start;
    choice.start_automatic = held.automatic;
    choice.script = script;
    // A save that fails opens the composer again on the evening as it was
    // edited: the work is never lost to a full disk or a refused name.
    for (;;) {
        choice.running = running_round_source();
        switch (run_dialog(platform_compose_evening, &choice)) {
        case ComposeResult::cancel: return;
        case ComposeResult::ok: {
            const BeginTime wanted{choice.start_second, choice.start_automatic};
            const bool begin_changed = held.second >= 0 ? wanted.second != held.second ||
                                                              wanted.automatic != held.automatic
                                                        : wanted.second != offered_start || wanted.automatic;
            if (save_rounds_if_wanted(script.c_str(), choice.rows, bytes, choice.running, begin_line_text(wanted),
                                      begin_changed) >= 0)
                return;
            break;
        }
        case ComposeResult::save_as:
            if (choice.save_as.empty() || refused_as_name(choice.save_as.c_str())) break;
            // The new script replaces the loaded one: the question of choosing another.
            if (!session_may_end()) return;
            if (app.session_running) platform_send_command(IDM_ABORT);
            if (save_rounds_as(choice.save_as.c_str(), choice.rows, {choice.start_second, choice.start_automatic}) == 0)
                return;
            break;
        }
    }
}

int add_row(std::vector<EveningRow>& rows, int selected)
{
    EveningRow row;
    if (selected >= 0 && selected < static_cast<int>(rows.size()))
        row = rows[selected];
    else if (!rows.empty())
        row = rows.back();
    else {
        QuickFill fill;
        fill.rounds = 1;
        fill.fanfare = false;
        row = quick_fill(fill).at(0);
        // A single round has no change of its own; a round added to an empty
        // list is the first of several.
        row.change = fill.change;
    }
    row.source = -1;
    row.changed = true;
    const int at = selected >= 0 && selected < static_cast<int>(rows.size()) ? selected + 1
                                                                              : static_cast<int>(rows.size());
    rows.insert(rows.begin() + at, row);
    return at;
}

int remove_row(std::vector<EveningRow>& rows, int selected)
{
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return rows.empty() ? -1 : selected;
    rows.erase(rows.begin() + selected);
    return std::min(selected, static_cast<int>(rows.size()) - 1);
}

int move_row(std::vector<EveningRow>& rows, int selected, int step)
{
    const int to = selected + step;
    if (selected < 0 || selected >= static_cast<int>(rows.size()) || to < 0 || to >= static_cast<int>(rows.size()))
        return selected;
    std::swap(rows[selected], rows[to]);
    return to;
}

std::vector<EveningRow> fill_in_place(const std::vector<EveningRow>& rows, const QuickFill& fill)
{
    std::vector<int> lines;
    for (const EveningRow& row : rows)
        if (row.source >= 0) lines.push_back(row.source);
    std::sort(lines.begin(), lines.end());
    std::vector<EveningRow> filled = quick_fill(fill);
    for (std::size_t i = 0; i < filled.size(); ++i) {
        filled[i].source = i < lines.size() ? lines[i] : -1;
        filled[i].changed = true;
    }
    return filled;
}

void mark_changes(std::vector<EveningRow>& rows, const std::vector<EveningRow>& original)
{
    for (EveningRow& row : rows) {
        const auto from = std::find_if(original.begin(), original.end(),
                                       [&row](const EveningRow& o) { return o.source == row.source; });
        row.changed = row.source < 0 || from == original.end() || !same_round(row, *from);
    }
}

bool read_named_time(const char* name, const std::string& text, std::int32_t& seconds, std::string& message)
{
    if (read_time_field(trimmed(text), seconds, message)) return true;
    message = std::string(name) + ": " + message;
    return false;
}

bool read_quick_fill(const QuickFillText& text, QuickFill& fill, std::string& message)
{
    QuickFill read;
    if (!read_rounds(text.rounds, read.rounds, message)) return false;
    if (!read_named_time("Speeltijd", text.play, read.play, message)) return false;
    if (!read_named_time("Alarm 1", text.alarm1, read.alarm1, message)) return false;
    if (!read_named_time("Alarm 2", text.alarm2, read.alarm2, message)) return false;
    if (!read_named_time("Wisseltijd", text.change, read.change, message)) return false;
    if (!read_coffee_after(text.coffee_after, read.rounds, read.coffee_after, message)) return false;
    if (read.coffee_after > 0 && !read_named_time("Koffiepauze", text.coffee, read.coffee, message)) return false;
    read.fanfare = text.fanfare;
    // The rounds are all alike: what is wrong with one is wrong with the fill.
    const ListProblem problem = check_rows(quick_fill(read));
    if (!problem.problem.message.empty()) {
        message = problem.problem.message;
        return false;
    }
    fill = read;
    return true;
}

bool read_board_times(const std::string& boards, const std::string& minutes, BoardTimes& times,
                      std::string& message)
{
    const int count = whole_number(trimmed(boards));
    if (count < 1 || count > MAX_BOARDS) {
        message = "Spellen per ronde: schrijf een aantal van 1 tot " + std::to_string(MAX_BOARDS) + ".";
        return false;
    }
    std::int32_t board = 0;
    if (!read_named_time("Minuten per spel", minutes, board, message)) return false;
    if (board <= 0) {
        message = "Minuten per spel: een spel duurt langer dan 0:00.";
        return false;
    }
    const std::int64_t play = std::int64_t(count) * board;
    if (play > MAX_FIELD_SECONDS) {
        message = std::to_string(count) + " spellen van " + format_time(board) +
                  " is langer dan de langste speeltijd, 99:59.";
        return false;
    }
    times = {std::int32_t(play), board};
    return true;
}

bool read_start_time(const std::string& text, int& second_of_day, std::string& message)
{
    std::string field = trimmed(text);
    // Typed in a field, "19.30" is taken too; the script writes it "19:30".
    const std::size_t mark = field.find_first_of(":.");
    if (mark != std::string::npos) field[mark] = ':';
    if (read_clock_time(field, second_of_day)) return true;
    message = "Aanvang: schrijf uren:minuten, bijvoorbeeld 19:30.";
    return false;
}

std::string end_word_of_field(const std::string& text)
{
    const std::string field = trimmed(text);
    if (field.empty() || same_word(field.c_str(), "standaard")) return "";
    if (same_word(field.c_str(), "extra")) return "extra";
    return field;
}

std::string end_field_text(const std::string& end_word)
{
    if (end_word.empty()) return "standaard";
    if (same_word(end_word.c_str(), "extra")) return "extra";
    return end_word;
}

std::string end_cell_text(const std::string& end_word)
{
    const std::string shown = end_field_text(end_word);
    if (shown != end_word) return shown;
    char name[PATH_SIZE];
    file_name_part(end_word.c_str(), name, sizeof name);
    return name[0] ? name : end_word;
}
