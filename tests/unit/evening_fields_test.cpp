// The evening composer's fields without a window: what a typed field does to
// the selected round, which problem shows and in which field, what the
// fields, cells and end line show, and the order of the checks on OK.
#include "app/evening_fields.h"
#include "evening_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two rounds as a script holds them, the second with the fanfare.
EveningChoice two_rounds()
{
    // The first round takes 24 minutes and 2 of change, the second 24 and no change, so the
    // evening opened at 19:30 runs 50 minutes and ends at 20:20. The tables below count on these
    // numbers. The rounds differ in change time and end signal, so a test can tell which of the
    // two it is looking at.
    EveningChoice choice;
    choice.rows = {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0), round_of(24 * MIN, 5 * MIN, MIN, 0, "extra", 1)};
    choice.start_second = 19 * 3600 + 30 * 60;
    choice.script = "avond.clk";
    return choice;
}

// What the dialog hands the model, one step at a time: a field typed, a
// row selected in the list, a button under it, "Aanvang" typed.
struct Step {
    // Decides which call after() makes for the step, and with it which of the other members count;
    // the rest keep their defaults and are not read.
    enum Kind { type, select, button, start } kind;
    int field = -1; // type: the field; select: the row
    std::string text;
    RowEdit edit = RowEdit::add;
};
// These four build a Step by position, so the order of its members matters: the text is third and
// the button fourth. That is why edited() has to fill in a field of -1 and an empty text it has no
// use for.
Step typed(int field, const std::string& text) { return {Step::type, field, text}; }
Step selected(int row) { return {Step::select, row, ""}; }
Step edited(RowEdit edit) { return {Step::button, -1, "", edit}; }
Step start_typed(const std::string& text) { return {Step::start, -1, text}; }

// Opens the choice afresh and plays the steps in order on the result, so no case sees what an
// earlier one did. With no steps it gives the fields just as they are when the dialog opens, with
// the first round selected.
EveningFields after(const EveningChoice& choice, const std::vector<Step>& steps)
{
    EveningFields fields;
    open_evening_fields(fields, choice);
    // The kinds exclude each other, so one step makes one call. For a select step the row travels
    // in s.field, not the number of a field.
    for (const Step& s : steps) {
        if (s.kind == Step::type) type_evening_field(fields, s.field, s.text);
        if (s.kind == Step::select) select_evening_row(fields, s.field);
        if (s.kind == Step::button) edit_evening_rows(fields, s.edit);
        if (s.kind == Step::start) type_start_time(fields, s.text);
    }
    return fields;
}

// The order is that of the expected lists in typing_cases: play, alarm 1, alarm 2, change.
// Comparing the four as one list also shows that typing in one field left the other three alone.
std::vector<std::int32_t> times_of(const EveningRow& row) { return {row.play, row.alarm1, row.alarm2, row.change}; }

// The part of the message every unreadable text of this sort shares. The cases put the field's
// label and a colon before it, as in "Speeltijd: Schrijf een tijd".
const char* const NOT_A_TIME = "Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.";

struct TypingCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::int32_t> times; // the first round's four times afterwards
    std::string end_word;
    // Compared with the round as it was opened, not with the step before: 25:00 followed by 24:00
    // ends as false.
    bool changed;
    // Is -1, with an empty problem text, when the round has nothing wrong.
    int problem_field;
    std::string problem;
    std::string number_cell; // the first round's first column
};

// An unreadable text puts the opened value back: after 25:00 and then 25:0x the round has 24
// minutes again and is not changed. A readable time that does not fit does stay in the round:
// alarm 1 keeps its 30 minutes although play is 24. An alarm at exactly 24:00 is already refused,
// since it must sound before the end. Where two texts cannot be read, the field order decides, so
// Speeltijd is named although Wisseltijd was typed first.
const TypingCase typing_cases[] = {
    {"a time that reads goes into the round", {typed(FIELD_PLAY, "25:00")},
     {25 * MIN, 5 * MIN, MIN, 2 * MIN}, "", true, -1, "", "1"},
    {"whole minutes read as minutes", {typed(FIELD_CHANGE, "3")},
     {24 * MIN, 5 * MIN, MIN, 3 * MIN}, "", true, -1, "", "1"},
    {"what cannot be read leaves the round as it was and is said, named after the field",
     {typed(FIELD_PLAY, "24:0x")}, {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, FIELD_PLAY,
     std::string("Speeltijd: ") + NOT_A_TIME, "! 1"},
    {"a half typed time goes back to the time shown, not to the last one that read",
     {typed(FIELD_PLAY, "25:00"), typed(FIELD_PLAY, "25:0x")}, {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false,
     FIELD_PLAY, std::string("Speeltijd: ") + NOT_A_TIME, "! 1"},
    {"typed back as it was: the line is unchanged", {typed(FIELD_PLAY, "25:00"), typed(FIELD_PLAY, "24:00")},
     {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, -1, "", "1"},
    {"a field put right loses its problem", {typed(FIELD_ALARM2, ""), typed(FIELD_ALARM2, "2:00")},
     {24 * MIN, 5 * MIN, 2 * MIN, 2 * MIN}, "", true, -1, "", "1"},
    {"a field that cannot be read comes before a time that reads but does not fit",
     {typed(FIELD_ALARM1, "30:00"), typed(FIELD_ALARM2, "x")}, {24 * MIN, 30 * MIN, MIN, 2 * MIN}, "", true,
     FIELD_ALARM2, std::string("Alarm 2: ") + NOT_A_TIME, "! 1"},
    {"of two fields that cannot be read, the first in the dialog's order",
     {typed(FIELD_CHANGE, "x"), typed(FIELD_PLAY, "")}, {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, FIELD_PLAY,
     "Speeltijd: Vul een tijd in, bijvoorbeeld 24:00.", "! 1"},
    {"a time that reads but does not fit: the round's own check", {typed(FIELD_ALARM1, "24:00")},
     {24 * MIN, 24 * MIN, MIN, 2 * MIN}, "", true, FIELD_ALARM1,
     "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken.", "! 1"},
    {"the end signal: extra in any case", {typed(FIELD_END, "EXTRA")}, {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "extra",
     true, -1, "", "1"},
    {"the end signal: a file, without the blanks around it", {typed(FIELD_END, " bel.wav ")},
     {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "bel.wav", true, -1, "", "1"},
    {"the end signal: standaard is the usual tune", {typed(FIELD_END, "extra"), typed(FIELD_END, "standaard")},
     {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, -1, "", "1"},
    {"the end signal a line cannot hold", {typed(FIELD_END, "#bel.wav")}, {24 * MIN, 5 * MIN, MIN, 2 * MIN},
     "#bel.wav", true, FIELD_END, "Het eindsignaal mag niet met # beginnen.", "! 1"},
    {"another row selected and back: what could not be read is forgotten",
     {typed(FIELD_PLAY, "x"), selected(1), selected(0)}, {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, -1, "", "1"},
    {"no row selected: typing changes nothing", {selected(-1), typed(FIELD_PLAY, "30:00")},
     {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, -1, "", "1"},
    {"a button clears what could not be read", {typed(FIELD_PLAY, "x"), edited(RowEdit::up)},
     {24 * MIN, 5 * MIN, MIN, 2 * MIN}, "", false, -1, "", "1"},
};

TEST(EveningFields, TypingChangesTheSelectedRoundAsItReads)
{
    for (const TypingCase& c : typing_cases) {
        const EveningFields fields = after(two_rounds(), c.steps);
        // An ASSERT, because the lines below index rows 0 and 1 and would read outside the vector
        // if one were gone. A failure here ends the whole test, the remaining cases included.
        ASSERT_EQ(fields.rows.size(), 2u) << c.what;
        EXPECT_EQ(times_of(fields.rows[0]), c.times) << c.what;
        EXPECT_EQ(fields.rows[0].end_word, c.end_word) << c.what;
        EXPECT_EQ(fields.rows[0].changed, c.changed) << c.what;
        // Asks for row 0 by number, whatever is selected, so the case that ends with no row
        // selected can be checked in the same way.
        const RowProblem problem = evening_row_problem(fields, 0);
        EXPECT_EQ(problem.field, c.problem_field) << c.what;
        EXPECT_EQ(problem.message, c.problem) << c.what;
        EXPECT_EQ(evening_cell_text(fields, 0, COLUMN_NUMBER), c.number_cell) << c.what;
        // The other round is never touched.
        EXPECT_EQ(times_of(fields.rows[1]), times_of(two_rounds().rows[1])) << c.what;
    }
}

struct ShownCase {
    const char* what;
    std::vector<EveningRow> rows;
    std::vector<Step> steps;
    // In the order of the field numbers from 0 up to FIELD_COUNT, as the loop in the test collects
    // them; the labels follow the same order.
    std::vector<std::string> fields; // the five fields' texts
    bool enabled;
    std::string problem;
    std::vector<std::string> labels;
};

// These two lists must stand above shown_cases, which copies them. Objects at namespace level are
// initialised in the order they are written, so further down they would be copied before they were
// built.
const std::vector<std::string> plain_labels = {"Speeltijd", "Alarm 1", "Alarm 2", "Wisseltijd", "Eindsignaal"};
const std::vector<std::string> no_fields = {"", "", "", "", ""};

// The field texts come from the round, not from the keys typed: after "-1" in Wisseltijd the text
// is still 2:00, and only the message and the "! " before the label tell of the mistake. With two
// rounds the rows are 0 and 1, so selecting 2 acts like -1. An evening without rounds still has a
// problem to show although nothing is selected. In the escaped text, a letter from a to f straight
// after \xA9 would be taken into the escape; the n is not.
const ShownCase shown_cases[] = {
    {"the first round is selected as the dialog opens", two_rounds().rows, {},
     {"24:00", "5:00", "1:00", "2:00", "standaard"}, true, "", plain_labels},
    {"the round selected in the list", two_rounds().rows, {selected(1)},
     {"24:00", "5:00", "1:00", "0:00", "extra"}, true, "", plain_labels},
    {"a file as end signal shows as it stands on the line",
     {round_of(90, 0, 0, 30, "geluid\\bel.wav", 0)}, {}, {"1:30", "0:00", "0:00", "0:30", "geluid\\bel.wav"}, true, "",
     plain_labels},
    {"no round selected: empty fields, disabled", two_rounds().rows, {selected(-1)}, no_fields, false, "",
     plain_labels},
    {"a row that is none selects nothing", two_rounds().rows, {selected(2)}, no_fields, false, "", plain_labels},
    {"no rounds at all: that an evening needs one, at Speeltijd", {}, {}, no_fields, false,
     "Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde.",
     {"! Speeltijd", "Alarm 1", "Alarm 2", "Wisseltijd", "Eindsignaal"}},
    {"the problem's field marked", two_rounds().rows, {typed(FIELD_CHANGE, "-1")},
     {"24:00", "5:00", "1:00", "2:00", "standaard"}, true, "Wisseltijd: Een tijd kan niet negatief zijn.",
     {"Speeltijd", "Alarm 1", "Alarm 2", "! Wisseltijd", "Eindsignaal"}},
    {"a bad round not selected shows nothing beside the fields",
     {round_of(0, 0, 0, 0, "", 0)}, {selected(-1)}, no_fields, false, "", plain_labels},
    {"a bad round selected shows its problem", {round_of(0, 0, 0, 0, "", 0)}, {},
     {"0:00", "0:00", "0:00", "0:00", "standaard"}, true, "De speeltijd moet langer zijn dan 0:00.",
     {"! Speeltijd", "Alarm 1", "Alarm 2", "Wisseltijd", "Eindsignaal"}},
};

TEST(EveningFields, ShowTheSelectedRoundAndItsProblem)
{
    for (const ShownCase& c : shown_cases) {
        // Only the rows matter here, as no clock times are compared.
        EveningChoice choice;
        choice.rows = c.rows;
        const EveningFields fields = after(choice, c.steps);
        std::vector<std::string> texts, labels;
        // Follows the selection, unlike evening_row_problem, which is given a row: a bad round
        // that is not selected yields an empty message. The labels are made from this same answer,
        // so the mark and the message belong together.
        const RowProblem problem = shown_evening_problem(fields);
        for (int field = 0; field < FIELD_COUNT; ++field) {
            texts.push_back(evening_field_text(fields, field));
            labels.push_back(evening_field_label(field, problem));
        }
        EXPECT_EQ(texts, c.fields) << c.what;
        EXPECT_EQ(evening_fields_enabled(fields), c.enabled) << c.what;
        EXPECT_EQ(problem.message, c.problem) << c.what;
        EXPECT_EQ(labels, c.labels) << c.what;
    }
}

struct StartCase {
    const char* what;
    std::vector<Step> steps;
    std::string end_line;
    // The second round is watched because its begin depends on everything before it: 19:30 plus 24
    // minutes of play and 2 of change gives 19:56.
    std::vector<std::string> second_round; // its begin and end cells
    // In seconds since midnight, so 19:30 is 70200.
    int given_back;                        // the start second OK hands back
};

// A point serves as well as a colon in the start: 9.05 is 09:05, and 50 minutes later it is 09:55.
// From 23:45 the second round begins 26 minutes on, at 24:11, which shows as 00:11. A first round
// of 30 minutes moves that begin to 20:02 and the end to 20:26. While the start cannot be read,
// its message takes the place of the end line and both cells are empty.
const StartCase start_cases[] = {
    {"as opened", {}, "Einde avond 20:20 \xE2\x80\x94 2 ronden, 50 minuten", {"19:56", "20:20"}, 19 * 3600 + 30 * 60},
    {"another start moves every time", {start_typed("9.05")}, "Einde avond 09:55 \xE2\x80\x94 2 ronden, 50 minuten",
     {"09:31", "09:55"}, 9 * 3600 + 5 * 60},
    {"past midnight the times wrap", {start_typed("23:45")}, "Einde avond 00:35 \xE2\x80\x94 2 ronden, 50 minuten",
     {"00:11", "00:35"}, 23 * 3600 + 45 * 60},
    {"a start that cannot be read: said under the list, no times, the last start kept",
     {start_typed("19:3")}, "Aanvang: schrijf uren:minuten, bijvoorbeeld 19:30.", {"", ""}, 19 * 3600 + 30 * 60},
    {"put right again", {start_typed("25:00"), start_typed("20:00")},
     "Einde avond 20:50 \xE2\x80\x94 2 ronden, 50 minuten", {"20:26", "20:50"}, 20 * 3600},
    {"a longer round moves the later rounds", {typed(FIELD_PLAY, "30:00")},
     "Einde avond 20:26 \xE2\x80\x94 2 ronden, 56 minuten", {"20:02", "20:26"}, 19 * 3600 + 30 * 60},
};

TEST(EveningFields, TheStartTimeAndTheTimesThatFollow)
{
    for (const StartCase& c : start_cases) {
        const EveningFields fields = after(two_rounds(), c.steps);
        EXPECT_EQ(evening_end_text(fields), c.end_line) << c.what;
        // The extra parentheses are needed: the preprocessor does not see braces as a group, so
        // the comma between the two cells would otherwise split the macro's argument.
        EXPECT_EQ((std::vector<std::string>{evening_cell_text(fields, 1, COLUMN_BEGIN),
                                            evening_cell_text(fields, 1, COLUMN_END)}),
                  c.second_round)
            << c.what;
        EveningChoice back;
        back.start_second = 19 * 3600 + 30 * 60;
        give_back_evening(fields, back);
        EXPECT_EQ(back.start_second, c.given_back) << c.what;
        EXPECT_EQ(back.rows.size(), fields.rows.size()) << c.what;
    }
}

struct FinishCase {
    const char* what;
    std::vector<EveningRow> rows;
    std::vector<Step> steps;
    // Holds, in this order, whether the dialog may close, the row to select and the field to
    // focus; -1 means leave the selection or the focus alone.
    FinishCheck check;
};

// Both rounds must be defined before finish_cases, which copies them during initialisation.
const EveningRow fine = round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0);
// Alarm 1 equals the play time, the smallest value that no longer fits, so the problem is in
// FIELD_ALARM1.
const EveningRow late_alarm = round_of(24 * MIN, 24 * MIN, MIN, 2 * MIN, "", 1);

// Unreadable text outranks a bad round: with "x" in the first round's Wisseltijd the late alarm in
// the second is not reported yet, and select stays -1. A play time of "0" does read, as zero
// minutes, so it is found with the rounds and gives row 1 to select. An evening without rounds may
// not close either, though there is nothing to point at.
const FinishCase finish_cases[] = {
    {"no problems: the dialog may close", {fine, fine}, {}, {true, -1, -1}},
    {"a field that cannot be read: its focus, before any bad round, the selection stays",
     {fine, late_alarm}, {typed(FIELD_CHANGE, "x")}, {false, -1, FIELD_CHANGE}},
    {"the first bad round is selected, the focus in its field", {fine, late_alarm, late_alarm}, {},
     {false, 1, FIELD_ALARM1}},
    {"also with no round selected", {fine, late_alarm}, {selected(-1)}, {false, 1, FIELD_ALARM1}},
    {"a time that reads but does not fit counts as a bad round", {fine, fine}, {selected(1), typed(FIELD_PLAY, "0")},
     {false, 1, FIELD_PLAY}},
    {"a bad end signal", {round_of(24 * MIN, 5 * MIN, MIN, 0, "extra2.wav", 0)}, {}, {false, 0, FIELD_END}},
    {"no rounds at all: nothing to select or focus", {}, {}, {false, -1, -1}},
    {"all removed with the button", {fine}, {edited(RowEdit::remove)}, {false, -1, -1}},
};

TEST(EveningFields, OkChecksTypedFieldsFirstThenTheRounds)
{
    for (const FinishCase& c : finish_cases) {
        EveningChoice choice;
        choice.rows = c.rows;
        const FinishCheck check = check_evening_finish(after(choice, c.steps));
        EXPECT_EQ(check.may_close, c.check.may_close) << c.what;
        EXPECT_EQ(check.select, c.check.select) << c.what;
        EXPECT_EQ(check.focus_field, c.check.focus_field) << c.what;
    }
}

struct CellCase {
    const char* what;
    // The index of the round being played, from 0, or -1 without a session. Rounds before it show
    // "klaar", the round itself "loopt", later ones the number alone.
    int running;
    std::vector<Step> steps;
    // Number, the four times, end signal, begin and end: eight texts, in the order of the column
    // numbers the test counts through.
    std::vector<std::string> first_row;  // every column of the first row
    std::string second_number;
};

// The mark comes first, then the number, then the state, as in "! 1 loopt". In the last case the
// copy lands at index 1 while running is 1 too, and still shows a bare "2": the state does not go
// by the place in the list alone.
const CellCase cell_cases[] = {
    {"no session", -1, {}, {"1", "24:00", "5:00", "1:00", "2:00", "standaard", "19:30", "19:54"}, "2"},
    {"the first round runs", 0, {}, {"1 loopt", "24:00", "5:00", "1:00", "2:00", "standaard", "19:30", "19:54"},
     "2"},
    {"the second runs, the first played", 1, {}, {"1 klaar", "24:00", "5:00", "1:00", "2:00", "standaard", "19:30",
     "19:54"}, "2 loopt"},
    {"a problem before the number and the state", 0, {typed(FIELD_PLAY, "x")},
     {"! 1 loopt", "24:00", "5:00", "1:00", "2:00", "standaard", "19:30", "19:54"}, "2"},
    {"a new round has no state", 1, {edited(RowEdit::add)},
     {"1 klaar", "24:00", "5:00", "1:00", "2:00", "standaard", "19:30", "19:54"}, "2"},
};

TEST(EveningFields, TheListsCells)
{
    for (const CellCase& c : cell_cases) {
        EveningChoice choice = two_rounds();
        choice.running = c.running;
        const EveningFields fields = after(choice, c.steps);
        std::vector<std::string> cells;
        for (int column = 0; column < COLUMN_COUNT; ++column) cells.push_back(evening_cell_text(fields, 0, column));
        EXPECT_EQ(cells, c.first_row) << c.what;
        EXPECT_EQ(evening_cell_text(fields, 1, COLUMN_NUMBER), c.second_number) << c.what;
    }
}

// Typing in the list finds a round by its number as a list that held its
// texts would: from the line after the selected one on, round the end when
// asked, without regard to case.
TEST(EveningFields, TypingInTheListFindsARoundByItsNumber)
{
    struct Case {
        const char* typed;
        int start;
        // With partial the typed text need only begin the cell, without it the whole cell must
        // match. With wrap the search goes on from the top after the last line.
        bool partial, wrap;
        int found;
    } const cases[] = {
        {"1", 0, true, false, 0},
        {"1", 1, true, false, 9}, // the next line that begins so: 10
        {"12", 0, false, false, 11},
        {"1 klaar", 1, false, true, 0},
        {"1 klaar", 1, false, false, -1},
        {"", 0, true, true, -1},
        {"13", 0, true, true, -1},
        {"2", -5, true, false, 1},
        {"2", 40, true, false, 1}, // a start beyond the list looks from the top
        {"1 KLA", 0, true, false, 0},
        {"3 loopt", 0, false, false, 2},
    };
    EveningChoice choice = two_rounds();
    choice.rows.clear();
    // Twelve rounds, so that "1" also begins 10, 11 and 12. Their times all fit, which matters: a
    // problem would put "! " before the number and the typed digits would no longer match the
    // beginning.
    for (int round = 0; round < 12; ++round) choice.rows.push_back(round_of(24 * MIN, 5 * MIN, MIN, 0, "", round));
    choice.running = 2; // the third round runs: "1 klaar", "2 klaar", "3 loopt", then numbers alone
    EveningFields fields;
    open_evening_fields(fields, choice);
    for (const Case& c : cases)
        EXPECT_EQ(find_evening_row(fields, c.typed, c.start, c.partial, c.wrap), c.found)
            << '"' << c.typed << "\" from " << c.start;
}

struct EditCase {
    const char* what;
    std::vector<Step> steps;
    int selected;
    // One entry for each row left, so the comparison also checks how many rounds there are.
    std::vector<bool> changed;
    std::string end_line;
};

// The copy adds another 24 and 2 minutes: 50 becomes 76, shown as 1 uur 16 minuten. After the
// removal only the second round is left, with 24 minutes and no change, ending at 19:54, and the
// word turns to the singular "ronde". A move swaps the rounds without altering the sum, and does
// not count as a change to either of them.
const EditCase edit_cases[] = {
    {"added after the selected round, the copy selected", {edited(RowEdit::add)}, 1, {false, true, false},
     "Einde avond 20:46 \xE2\x80\x94 3 ronden, 1 uur 16 minuten"},
    {"removed: the round that took its place selected, still its own line", {edited(RowEdit::remove)}, 0, {false},
     "Einde avond 19:54 \xE2\x80\x94 1 ronde, 24 minuten"},
    {"moved down and selected where it went; each row still its line's round", {edited(RowEdit::down)}, 1,
     {false, false},
     "Einde avond 20:20 \xE2\x80\x94 2 ronden, 50 minuten"},
    {"moved up at the top: stays", {edited(RowEdit::up)}, 0, {false, false},
     "Einde avond 20:20 \xE2\x80\x94 2 ronden, 50 minuten"},
};

TEST(EveningFields, ButtonsSelectMarkAndRetime)
{
    for (const EditCase& c : edit_cases) {
        const EveningFields fields = after(two_rounds(), c.steps);
        EXPECT_EQ(fields.selected, c.selected) << c.what;
        std::vector<bool> changed;
        for (const EveningRow& row : fields.rows) changed.push_back(row.changed);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(evening_end_text(fields), c.end_line) << c.what;
    }
}

TEST(EveningFields, QuickFillOffersTheUsualEveningAndRefusesWhatCannotBeRead)
{
    const QuickFillText offered = offered_quick_fill();
    EXPECT_EQ(offered.rounds, "7");
    EXPECT_EQ((std::vector<std::string>{offered.play, offered.alarm1, offered.alarm2, offered.change}),
              (std::vector<std::string>{"24:00", "5:00", "1:00", "2:00"}));
    EXPECT_EQ(offered.coffee_after, "4");
    EXPECT_EQ(offered.coffee, "10");
    EXPECT_TRUE(offered.fanfare);

    // The second round is selected because 0 is what opening gives: only a selection of 1 can show
    // that a refused fill leaves it alone.
    EveningFields fields = after(two_rounds(), {selected(1)});
    // A copy with one bad text, so the refusal can only be about the play time.
    QuickFillText bad = offered;
    bad.play = "24,5";
    std::string message;
    EXPECT_FALSE(fill_evening(fields, bad, message));
    // Searching backwards from position 0 can match only there, so this tests how the message
    // begins and leaves the rest of its wording free.
    EXPECT_EQ(message.rfind("Speeltijd: ", 0), 0u) << message;
    EXPECT_EQ(fields.rows.size(), 2u);
    EXPECT_EQ(fields.selected, 1);

    EXPECT_TRUE(fill_evening(fields, offered, message));
    // Seven, not nine: the filled rounds replace the two that were there.
    EXPECT_EQ(fields.rows.size(), 7u);
    EXPECT_EQ(fields.selected, 0);
    EXPECT_EQ(fields.rows[3].change, 10 * MIN); // the coffee break after round 4
    // Seven rounds of 24 minutes make 168, five changes of 2 make 10 and the coffee break another
    // 10. That is 188 minutes, or 3 hours 8, counted from the 19:30 the fields were opened with;
    // filling does not touch the start.
    EXPECT_EQ(evening_end_text(fields), "Einde avond 22:38 \xE2\x80\x94 7 ronden, 3 uur 8 minuten");
}

TEST(EveningFields, CaptionAndStartAsTheDialogOpens)
{
    // Only the name after the last backslash is shown; a script without a folder, as in the next
    // check, appears whole.
    EXPECT_EQ(evening_caption("clubs\\dinsdag.clk"), "Avond samenstellen - dinsdag.clk");
    EXPECT_EQ(evening_caption("avond.clk"), "Avond samenstellen - avond.clk");
    EveningFields fields;
    open_evening_fields(fields, two_rounds());
    EXPECT_EQ(evening_start_text(fields), "19:30");
}

} // namespace
