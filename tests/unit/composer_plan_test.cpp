// The composer as a director plans: boards and minutes per board to the
// playing time, the coffee break read back from the rows, and a time the
// clock reads otherwise than written marked where it stands.
#include "app/evening_fields.h"
#include "script/evening.h"
#include "script/evening_commands.h"
#include "script/evening_rounds.h"
#include "script/script_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace composer_plan_test {

// Row times are whole seconds, so 24 * MIN is 1440 and prints as 24:00, and 12 * MIN + 30 is 750
// and prints as 12:30.
constexpr int MIN = 60;

// An empty play does double duty: it marks a pair that must be refused, and the test then expects
// both times to stay as offered and the message to name the field or the limit that was broken.
struct BoardsCase {
    const char* boards;
    const char* minutes;
    const char* play;   // "" when refused
    const char* alarm1;
    const char* message;
};

// The accepted pairs give the product as playing time and one board as alarm 1: 4 boards of 7:30
// make 30:00 with alarm 1 at 7:30. The product is held against 99:59, so 12 boards of 9:00, which
// is 108 minutes, is refused although each field is fine by itself.
TEST(Boards, BoardsTimesMinutesIsThePlayingTimeAndAlarmOneIsOneBoard)
{
    const BoardsCase cases[] = {
        {"3", "8", "24:00", "8:00", ""},
        {"4", "7:30", "30:00", "7:30", ""},       // half minutes as a time
        {" 2 ", " 6 ", "12:00", "6:00", ""},      // blanks around
        {"1", "99:59", "99:59", "99:59", ""},     // the longest round
        {"12", "9", "", "", "12 spellen van 9:00 is langer dan de langste speeltijd, 99:59."},
        {"0", "8", "", "", "Spellen per ronde: schrijf een aantal van 1 tot 99."},
        {"100", "8", "", "", "Spellen per ronde: schrijf een aantal van 1 tot 99."},
        {"drie", "8", "", "", "Spellen per ronde: schrijf een aantal van 1 tot 99."},
        {"3", "7,5", "", "", "Minuten per spel: 7,5 is geen tijd; schrijf 7:30."},
        {"3", "0", "", "", "Minuten per spel: een spel duurt langer dan 0:00."},
        {"3", "-8", "", "", "Minuten per spel: Een tijd kan niet negatief zijn."},
    };
    for (const BoardsCase& c : cases) {
        SCOPED_TRACE(std::string(c.boards) + " x " + c.minutes);
        QuickFillText text = offered_quick_fill();
        // The copy is what a refused pair is compared with: follow_boards may not leave a
        // half-written playing time or alarm behind when it returns false.
        const QuickFillText before = text;
        std::string message;
        const bool read = follow_boards({c.boards, c.minutes}, text, message);
        EXPECT_EQ(c.play[0] != '\0', read);
        EXPECT_EQ(c.message, message);
        EXPECT_EQ(read ? c.play : before.play, text.play);
        EXPECT_EQ(read ? c.alarm1 : before.alarm1, text.alarm1);
        EXPECT_EQ(before.alarm2, text.alarm2) << "alarm 2 stays as typed";
    }
}

// An unfilled field is not an error. follow_boards returns false as it does for a bad pair, but
// with an empty message, and a field holding just a blank counts as unfilled.
TEST(Boards, AnEmptyFieldLeavesThePlayingTimeAsTyped)
{
    for (const BoardsText& boards : {BoardsText{"", "8"}, BoardsText{"3", " "}}) {
        QuickFillText text = offered_quick_fill();
        // 25:00 is not 3 times 8 minutes, so a playing time worked out from the boards after all
        // would show. The message starts as "old" to prove that an earlier complaint is cleared.
        text.play = "25:00";
        std::string message = "old";
        EXPECT_FALSE(follow_boards(boards, text, message));
        EXPECT_EQ("", message);
        EXPECT_EQ("25:00", text.play);
    }
}

// offered_boards goes the other way from follow_boards, from a playing time to a likely pair, and
// the two must agree: 28:00 offers 4 boards of 7, and following that pair gives 28:00 again. Times
// such as 22:30 and 13:00 offer two empty fields instead of a guess.
TEST(Boards, TheOfferedBoardsMakeTheOfferedPlayingTime)
{
    struct Case {
        const char* play;
        BoardsText boards;
    } const cases[] = {
        {"24:00", {"3", "8"}}, {"28:00", {"4", "7"}}, {"30:00", {"5", "6"}}, {"27:00", {"3", "9"}},
        {"50:00", {"5", "10"}}, {"22:30", {"", ""}}, {"13:00", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        QuickFillText text = offered_quick_fill();
        text.play = c.play;
        const BoardsText boards = offered_boards(text);
        EXPECT_EQ(c.boards.boards, boards.boards);
        EXPECT_EQ(c.boards.board_minutes, boards.board_minutes);
        std::string message;
        // Without an offer there is nothing to follow back: follow_boards returns false on empty
        // fields, and the ASSERT below would end the whole test.
        if (boards.boards.empty()) continue;
        ASSERT_TRUE(follow_boards(boards, text, message));
        EXPECT_EQ(c.play, text.play);
    }
}

// The rows differ in their change alone, so whatever the coffee tests find can come from nothing
// but the changes.
EveningRow round_with_change(std::int32_t change)
{
    EveningRow row;
    row.play = 24 * MIN;
    row.alarm1 = 5 * MIN;
    row.alarm2 = MIN;
    row.change = change;
    return row;
}

std::vector<EveningRow> rows_with_changes(const std::vector<std::int32_t>& changes)
{
    std::vector<EveningRow> rows;
    for (std::int32_t change : changes) rows.push_back(round_with_change(change));
    return rows;
}

// "0" in after means no coffee break; the minutes then still show the usual 10, ready for a
// director who wants one.
struct CoffeeCase {
    const char* what;
    std::vector<std::int32_t> changes;
    const char* after;  // what "Koffiepauze na ronde" offers
    const char* coffee; // and its minutes
};

// A break is recognised when exactly one change is longer than the others and those others are all
// alike. The last row's change is left out first, because no round follows it: in 2, 10, 2, 5
// minutes the 5 is dropped and the 10 after round 2 is the coffee. With two rounds a single change
// is left, and nothing to measure it against.
TEST(CoffeeBreak, ReadBackFromTheRows)
{
    const CoffeeCase cases[] = {
        {"after round 4, 15 minutes", {2 * MIN, 2 * MIN, 2 * MIN, 15 * MIN, 2 * MIN, 2 * MIN, 0}, "4", "15"},
        {"after round 1", {12 * MIN, 2 * MIN, 2 * MIN, 0}, "1", "12"},
        {"the last change is no round's: passed over", {2 * MIN, 10 * MIN, 2 * MIN, 5 * MIN}, "2", "10"},
        {"half minutes kept", {2 * MIN, 12 * MIN + 30, 2 * MIN, 0}, "2", "12:30"},
        {"all alike: none", {2 * MIN, 2 * MIN, 2 * MIN, 0}, "0", "10"},
        {"two long changes: none", {15 * MIN, 2 * MIN, 15 * MIN, 0}, "0", "10"},
        {"three kinds of change: none", {2 * MIN, 3 * MIN, 15 * MIN, 0}, "0", "10"},
        {"one shorter change is no coffee", {2 * MIN, 1 * MIN, 2 * MIN, 0}, "0", "10"},
        {"two rounds: no change to compare with", {15 * MIN, 0}, "0", "10"},
        {"an empty evening: the usual offer", {}, "4", "10"},
    };
    for (const CoffeeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QuickFillText offered = offered_quick_fill(rows_with_changes(c.changes));
        EXPECT_EQ(c.after, offered.coffee_after);
        EXPECT_EQ(c.coffee, offered.coffee);
    }
}

// The offer for an existing evening takes the value that most rows share, so the one row set to
// 30:00 is outvoted by the rows of 24:00. The boards then follow from the offered times: 24:00 is
// 3 boards of 8.
TEST(CoffeeBreak, TheQuickFillOffersWhatMostRoundsHave)
{
    // The evening: 3 boards of 8 minutes, alarm 1 one board before the end.
    QuickFill fill;
    fill.play = 24 * MIN;
    fill.alarm1 = 8 * MIN;
    fill.alarm2 = MIN;
    fill.change = 2 * MIN;
    fill.coffee_after = 4;
    fill.coffee = 15 * MIN;
    std::vector<EveningRow> rows = quick_fill(fill);
    rows[6].play = 30 * MIN; // one longer round does not change the offer
    const QuickFillText offered = offered_quick_fill(rows);
    EXPECT_EQ((std::vector<std::string>{offered.play, offered.alarm1, offered.alarm2, offered.change,
                                        offered.coffee_after, offered.coffee}),
              (std::vector<std::string>{"24:00", "8:00", "1:00", "2:00", "4", "15"}));
    const BoardsText boards = offered_boards(offered);
    EXPECT_EQ("3", boards.boards);
    EXPECT_EQ("8", boards.board_minutes);
}

// The break is stored as the change of the round before it, and after counts rounds from 1, so
// after 4 stands for the change in rows[3]. The length comes back in seconds, not in minutes.
TEST(CoffeeBreak, WhatTheQuickFillMakesIsReadBackAsFilled)
{
    QuickFill fill;
    fill.rounds = 7;
    fill.coffee_after = 4;
    fill.coffee = 15 * MIN;
    const CoffeeBreak read = coffee_break_of(quick_fill(fill));
    EXPECT_EQ(4, read.after);
    EXPECT_EQ(15 * MIN, read.length);
}

struct MisreadCase {
    const char* line;
    int field; // -1: read as written
    const char* message;
};

// Each line is tried twice, through rows_from_script and through check_script, because the
// composer and the load check must give the director the same words. Decimals are turned into
// seconds in the advice: 22,5 becomes 22:30 and 2.25 becomes 2:15. Other unreadable forms get the
// general example.
TEST(MarkedTimes, ATimeReadOtherwiseIsMarkedWithTheLoadChecksMessage)
{
    const MisreadCase cases[] = {
        {"ROUND 24:00 5:00 1:00 2:00", -1, ""},
        {"ROUND 24 5 1 2 extra", -1, ""},
        {"ROUND 22,5 5 1 2", FIELD_PLAY, "22,5 is geen tijd; schrijf 22:30."},
        {"ROUND 24 5 1 2.25", FIELD_CHANGE, "2.25 is geen tijd; schrijf 2:15."},
        {"ROUND 24 1:5:3 1 2", FIELD_ALARM1, "1:5:3 is geen tijd; schrijf minuten:seconden, zoals 22:30."},
        {"ROUND 24min 5 1 2", FIELD_PLAY, "24min is geen tijd; schrijf minuten:seconden, zoals 22:30."},
        {"ROUND 24 5 1u 2", FIELD_ALARM2, "1u is geen tijd; schrijf minuten:seconden, zoals 22:30."},
        {"ROUND 24 5 :30 2", FIELD_ALARM2, ":30 is geen tijd; schrijf minuten:seconden, zoals 22:30."},
        {"ROUND 24 5: 1 2", FIELD_ALARM1, "5: is geen tijd; schrijf minuten:seconden, zoals 22:30."},
    };
    for (const MisreadCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string script = std::string("END PRO\n") + c.line + "\nEND\n";
        const std::vector<EveningRow> rows = rows_from_script(script);
        // Guards the rows[0] below: a line that was dropped or split would otherwise be read out
        // of bounds.
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(c.field, rows[0].misread_field);
        EXPECT_EQ(c.message, rows[0].misread);
        // The load check says the same of the line.
        const std::vector<ScriptProblem> found = check_script(
            "TUNE START s.wav\n" + script, [](const std::string&) { return PathKind::file; });
        // The path callback answers file for everything, so s.wav need not exist on disk. The
        // whole list is compared, so a second problem on the same line fails as well as a missing
        // one.
        std::vector<std::string> texts;
        for (const ScriptProblem& p : found) texts.push_back(p.text);
        EXPECT_EQ(c.field >= 0 ? std::vector<std::string>{c.message} : std::vector<std::string>{}, texts);
    }
}

TEST(MarkedTimes, TheListMarksTheRoundUntilItsFieldIsTyped)
{
    EveningChoice choice;
    choice.rows = rows_from_script("END PRO\nROUND 24 5 1 2\nROUND 22,5 5 1 2\nEND\n");
    choice.start_second = 19 * 3600;
    EveningFields fields;
    open_evening_fields(fields, choice);
    EXPECT_EQ("1", evening_cell_text(fields, 0, COLUMN_NUMBER));
    EXPECT_EQ("! 2", evening_cell_text(fields, 1, COLUMN_NUMBER));
    EXPECT_EQ("22:00", evening_cell_text(fields, 1, COLUMN_PLAY)) << "what the clock would play";
    // The problem shown belongs to the selected row, so the marked round has to be selected before
    // its field and message are asked for.
    select_evening_row(fields, 1);
    const RowProblem shown = shown_evening_problem(fields);
    EXPECT_EQ(FIELD_PLAY, shown.field);
    EXPECT_EQ("22,5 is geen tijd; schrijf 22:30.", shown.message);
    EXPECT_EQ("! Speeltijd", evening_field_label(FIELD_PLAY, shown));
    EXPECT_FALSE(check_evening_finish(fields).may_close) << "OK waits for the time as meant";

    // Typed as the clock read it, on purpose: no mark, and the line is written anew.
    ASSERT_TRUE(type_evening_field(fields, FIELD_PLAY, "22:00"));
    EXPECT_EQ("2", evening_cell_text(fields, 1, COLUMN_NUMBER));
    // 22:00 equals the value the row already held, yet the row must count as changed. Otherwise
    // the rewriter would leave 22,5 in the script and the mark would be back at the next opening.
    EXPECT_TRUE(fields.rows[1].changed);
    EXPECT_TRUE(check_evening_finish(fields).may_close);
    // Only the changed row is written in full minutes and seconds; the first round keeps its short
    // form 24 5 1 2.
    EXPECT_EQ("END PRO\nROUND 24 5 1 2\nROUND 22:00 5:00 1:00 2:00\nEND\n",
              rewrite_rounds_text("END PRO\nROUND 24 5 1 2\nROUND 22,5 5 1 2\nEND\n", fields.rows));
}

// The mark belongs to the playing time, so typing a good alarm 1 may not clear it: 22,5 would then
// be taken for settled without the director having looked at it.
TEST(MarkedTimes, TypingAnotherFieldKeepsTheMark)
{
    EveningChoice choice;
    choice.rows = rows_from_script("END PRO\nROUND 22,5 5 1 2\nEND\n");
    EveningFields fields;
    open_evening_fields(fields, choice);
    ASSERT_TRUE(type_evening_field(fields, FIELD_ALARM1, "4:00"));
    EXPECT_EQ("! 1", evening_cell_text(fields, 0, COLUMN_NUMBER));
}

} // namespace composer_plan_test
