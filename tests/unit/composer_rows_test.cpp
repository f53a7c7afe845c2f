// The composer's rows looked up instead of searched: the same changed marks
// as mark_changes for every kind of edit, and no state shown until the
// session says one.
#include "app/composer_rows.h"
#include "evening_rows.h"
#include "script/evening_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<EveningRow> numbered(std::vector<EveningRow> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].source = static_cast<int>(i);
    return rows;
}

std::vector<bool> marks(const std::vector<EveningRow>& rows)
{
    std::vector<bool> out;
    for (const EveningRow& row : rows) out.push_back(row.changed);
    return out;
}

TEST(ComposerRows, MarksAsMarkChangesDoesForEveryEdit)
{
    const std::vector<EveningRow> original = numbered({round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN),
                                                       round_of(24 * MIN, 5 * MIN, MIN, 10 * MIN),
                                                       round_of(24 * MIN, 5 * MIN, MIN, 0, "extra")});
    struct Case {
        const char* what;
        void (*edit)(std::vector<EveningRow>& rows);
    };
    const Case cases[] = {
        {"nothing", [](std::vector<EveningRow>&) {}},
        {"a time", [](std::vector<EveningRow>& rows) { rows[1].alarm2 = 2 * MIN; }},
        {"a time typed back as it was",
         [](std::vector<EveningRow>& rows) {
             rows[0].play = 25 * MIN;
             rows[0].play = 24 * MIN;
         }},
        {"the end word", [](std::vector<EveningRow>& rows) { rows[2].end_word = "TUNES\\gong.wav"; }},
        {"a row added", [](std::vector<EveningRow>& rows) { add_row(rows, 0); }},
        {"a row removed", [](std::vector<EveningRow>& rows) { remove_row(rows, 1); }},
        {"a row moved", [](std::vector<EveningRow>& rows) { move_row(rows, 2, -1); }},
        {"two rows claiming one line", [](std::vector<EveningRow>& rows) { rows[1].source = 0; }},
        {"a line the script does not have", [](std::vector<EveningRow>& rows) { rows[0].source = 7; }},
    };
    const RowsBySource by_source = rows_by_source(original);
    for (const Case& c : cases) {
        std::vector<EveningRow> searched = original, looked_up = original;
        c.edit(searched);
        c.edit(looked_up);
        mark_changes(searched, original);
        mark_row_changes(looked_up, original, by_source);
        EXPECT_EQ(marks(searched), marks(looked_up)) << c.what;
        // One row at a time, as a field's edit marks it.
        for (EveningRow& row : looked_up) mark_row_change(row, original, by_source);
        EXPECT_EQ(marks(searched), marks(looked_up)) << c.what;
    }
}

// A new row among the rows as they were (a copy added before the dialog
// opened) is no line's row: rows with the same source go to the first.
TEST(ComposerRows, TheFirstRowOfALineIsItsOriginal)
{
    std::vector<EveningRow> original = numbered({round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN),
                                                 round_of(20 * MIN, 5 * MIN, MIN, 2 * MIN)});
    original.push_back(round_of(30 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0));
    original.push_back(round_of(30 * MIN, 5 * MIN, MIN, 2 * MIN));
    const RowsBySource by_source = rows_by_source(original);
    std::vector<EveningRow> searched = original, looked_up = original;
    mark_changes(searched, original);
    mark_row_changes(looked_up, original, by_source);
    EXPECT_EQ(marks(searched), marks(looked_up));
    EXPECT_EQ(marks(looked_up), (std::vector<bool>{false, false, true, true}));
}

// An evening of many rounds, every tenth edited: the same marks as the search.
TEST(ComposerRows, ManyRoundsGetTheSameMarks)
{
    std::vector<EveningRow> original;
    for (int i = 0; i < 3000; ++i) original.push_back(round_of((20 + i % 7) * MIN, 5 * MIN, MIN, 2 * MIN));
    original = numbered(original);
    std::vector<EveningRow> rows = original;
    for (std::size_t i = 0; i < rows.size(); i += 10) rows[i].change = 3 * MIN;
    remove_row(rows, 1500);
    add_row(rows, 20);
    std::vector<EveningRow> searched = rows;
    mark_changes(searched, original);
    mark_row_changes(rows, original, rows_by_source(original));
    EXPECT_EQ(marks(searched), marks(rows));
}

TEST(ComposerRows, NoStateIsShownUntilTheSessionSaysOne)
{
    EXPECT_EQ(composer_row_state(round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0), -1), "") << "no session";
    EXPECT_EQ(composer_row_state(round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0), 1), "klaar");
    EXPECT_EQ(composer_row_state(round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 1), 1), "loopt");
}

} // namespace
