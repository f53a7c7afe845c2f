// The evening composer: what Bewerk > "Avond samenstellen..." hands the dialog,
// what each way out of it does to the script, and the composer's own edits of
// its rows and fields.
#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "evening_rows.h"
#include "fake_platform.h"
#include "script/evening.h"
#include "script/evening_commands.h"
#include "script/evening_rounds.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Comments between the rounds and a round written the club's own way: a save
// must leave them exactly as they are.
const std::string SCRIPT = "COLOR FGDA 1 2 3\r\n"
                           "TUNE START TUNES\\start.wav\r\n"
                           "END PRO\r\n"
                           "# eerste helft\r\n"
                           "ROUND 24 5 1 2\r\n"
                           "ROUND   24:00 5:00 1:00 10:00\r\n"
                           "# tweede helft\r\n"
                           "ROUND 24 5 1 0 extra\r\n"
                           "END\r\n";

// These texts are compared whole, line break included, so a change of wording in the program has
// to be made here too.
const char* const QUESTION = "De ronden opslaan in default.clk?";
const char* const REFUSED = "Het script wordt nog opgeslagen.\nSluit eerst de openstaande melding.";
const char* const END_SESSION = "Hierdoor wordt de lopende zitting afgebroken\ndoorgaan?";

// A row as text, for comparing lists: "24:00 5:00 1:00 2:00 extra @1 *" (@ its
// line, * changed).
std::string described(const EveningRow& row)
{
    // The times are written in the clock's own minutes and seconds, so 24 and 24:00 in a script
    // give the same text here. An empty end word adds nothing, which is how a round with the
    // standard signal is told from one with extra.
    std::string text = format_time(row.play) + " " + format_time(row.alarm1) + " " + format_time(row.alarm2) + " " +
                       format_time(row.change);
    if (!row.end_word.empty()) text += " " + row.end_word;
    text += " @" + std::to_string(row.source);
    if (row.changed) text += " *";
    return text;
}

// Comparing lists of text lets a failed expectation print the rows in readable form, instead of
// the bytes of a struct.
std::vector<std::string> described(const std::vector<EveningRow>& rows)
{
    std::vector<std::string> out;
    for (const EveningRow& row : rows) out.push_back(described(row));
    return out;
}

// The fake platform and the app state are global, so the fixture puts them back before and after
// each test. Tests that loop over a table also call SetUp themselves at the start of a case, so it
// has to work a second time in the same folder.
class ComposeEvening : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        // Inside such a loop a script saved by the previous case is still there; removing a file
        // that does not exist is no error.
        std::filesystem::remove("avond.clk");
        write_sound("TUNES\\start.wav");
        load_default_script(SCRIPT);
        // Cleared after the script is loaded, so that the tests count only the boxes and commands
        // of their own actions and not those of the preparation.
        fake.boxes.clear();
        fake.commands.clear();
    }
    void TearDown() override { reset_fake_and_state(); }

    WorkFolder folder;
};

// ---- What the dialog is handed --------------------------------------------------

TEST_F(ComposeEvening, OpensOnTheScriptsRoundsAndTheNextQuarterHour)
{
    // One second before a quarter: 19:44:59 must round up to 19:45, not down to 19:30 and not on
    // to 20:00.
    fake.hour = 19;
    fake.minute = 44;
    fake.second = 59;
    platform_send_command(IDM_COMPOSE_EVENING);
    ASSERT_EQ(1u, fake.compositions.size());
    const EveningChoice& choice = fake.compositions[0];
    // The number after @ counts ROUND lines from 0 and skips the comment lines between them, so
    // the third round is @2.
    EXPECT_EQ((std::vector<std::string>{"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1",
                                        "24:00 5:00 1:00 0:00 extra @2"}),
              described(choice.rows));
    EXPECT_EQ(19 * 3600 + 45 * 60, choice.start_second);
    EXPECT_EQ("default.clk", choice.script);
    EXPECT_TRUE(choice.save_as.empty());
    EXPECT_TRUE(fake.boxes.empty()) << "no warning: the rounds may be saved while a session runs";
}

// The dialog is not opened on a script that cannot be read: the box that
// every save shows for it, and nothing else.
TEST_F(ComposeEvening, ScriptThatCannotBeReadGetsItsBoxAndNoDialog)
{
    // The UTF-16 bytes are given with their length of 8 because they contain zeros: built from the
    // plain literal, the string would end at the first zero, after three bytes.
    struct Case {
        const char* what;
        std::string bytes; // none: the script is missing
        std::string box;
    } const cases[] = {
        {"missing", "", "file niet gevonden"},
        {"saved as UTF-16", std::string("\xFF\xFE#\0\r\0\n\0", 8), "(UTF-16)"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Empty bytes stand for no file at all. The comparison with read_file at the end then also
        // shows that the refused command did not create one.
        if (c.bytes.empty())
            std::filesystem::remove("default.clk");
        else
            write_file("default.clk", c.bytes);
        platform_send_command(IDM_COMPOSE_EVENING);
        EXPECT_TRUE(fake.compositions.empty()) << c.what;
        ASSERT_FALSE(fake.boxes.empty()) << c.what;
        EXPECT_NE(std::string::npos, box_texts().back().find(c.box)) << c.what << ": " << box_texts().back();
        EXPECT_EQ(c.bytes, read_file("default.clk")) << c.what;
    }
}

TEST_F(ComposeEvening, RefusedWhileASaveIsInProgress)
{
    // Stands for a save whose message is still open. The compose command must then stop with its
    // own box before the dialog is reached, or two saves could be under way on one script.
    app.saving = 1;
    platform_send_command(IDM_COMPOSE_EVENING);
    EXPECT_TRUE(fake.compositions.empty());
    EXPECT_EQ(std::vector<std::string>{REFUSED}, box_texts());
}

// ---- The ways out of the dialog ------------------------------------------------

// Whatever was done inside, Annuleren, Esc and the close box leave every byte.
TEST_F(ComposeEvening, CancelChangesNothing)
{
    // This function plays the director: the fake calls it in place of the dialog, it edits the
    // choice through the pointer, and its result is the button pressed. The edits here are large
    // on purpose, since none of them may reach the script.
    fake.compose_evening = [](EveningChoice* choice) {
        QuickFill fill;
        fill.rounds = 3;
        choice->rows = fill_in_place(choice->rows, fill);
        choice->rows[1].play = 30 * MIN;
        add_row(choice->rows, 0);
        return ComposeResult::cancel;
    };
    // Yes to everything: a question that was asked by mistake would be agreed to, and the changed
    // script would give it away.
    fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
    platform_send_command(IDM_COMPOSE_EVENING);
    EXPECT_EQ(SCRIPT, read_file("default.clk"));
    EXPECT_TRUE(fake.boxes.empty());
    // The compose command itself is the only one recorded, so cancelling sends no follow-up such
    // as an abort or a reload.
    EXPECT_EQ(std::vector<int>{IDM_COMPOSE_EVENING}, fake.commands);
    EXPECT_STREQ("default.clk", app.script_path);
}

// OK: the question, then only the lines of the rows that changed are written.
TEST_F(ComposeEvening, OkAsksAndWritesTheChangedRoundsOnly)
{
    // With Yes, round 2 is written anew and a line is added for the copy, while round 1 keeps its
    // short form because it ended as it began. The save also writes the offered start, BEGIN
    // 14:45, just before END PRO, as this script had none.
    struct Case {
        const char* what;
        int answer;
        std::string changed_meanwhile; // written while the dialog is open; "" none
        std::string script;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"Yes", ANSWER_YES, "",
         "COLOR FGDA 1 2 3\r\nTUNE START TUNES\\start.wav\r\nBEGIN 14:45\r\nEND PRO\r\n# eerste helft\r\n"
         "ROUND 24 5 1 2\r\nROUND 22:30 5:00 1:00 10:00\r\n# tweede helft\r\nROUND 24 5 1 0 extra\r\n"
         "ROUND 24:00 5:00 1:00 0:00 extra\r\nEND\r\n",
         {QUESTION}},
        {"No", ANSWER_NO, "", SCRIPT, {QUESTION}},
        {"the script changed on disk meanwhile", ANSWER_YES, "# van Notepad\r\n" + SCRIPT,
         "# van Notepad\r\n" + SCRIPT,
         {QUESTION, "Het script is gewijzigd sinds dit venster openging.\n"
                    "Er is niets opgeslagen; open het venster opnieuw."}},
    };
    for (const Case& c : cases) {
        SetUp();
        // The rows as the script gives them, for marking the changes as the dialog would. The
        // function below holds this by reference, so it has to live until the command has
        // returned.
        const std::vector<EveningRow> original = rows_from_script(SCRIPT);
        const std::string meanwhile = c.changed_meanwhile;
        fake.compose_evening = [&original, meanwhile](EveningChoice* choice) {
            // Opened again after a failed save: the director cancels.
            if (fake.compositions.size() > 1) return ComposeResult::cancel;
            // Round 2 typed to 22:30, round 1 typed to 25 and back to 24, and
            // a copy of the last round added.
            choice->rows[1].play = 22 * MIN + 30;
            // Typed away and back: marks come from comparing the final values, not from counting
            // edits, so this round must not be rewritten.
            choice->rows[0].play = 25 * MIN;
            choice->rows[0].play = 24 * MIN;
            add_row(choice->rows, 2);
            // Marked after the last edit, because the save writes only the lines of the rows
            // marked as changed.
            mark_changes(choice->rows, original);
            // Written before the dialog returns OK, so the script on disk no longer matches the
            // one the rows were read from. The save must notice this even after the director has
            // said Yes, and leave the other text alone.
            if (!meanwhile.empty()) write_file("default.clk", meanwhile);
            return ComposeResult::ok;
        };
        const int answer = c.answer;
        // Only the question gets the answer of the case; the notice of a failed save has a single
        // button and is answered with OK.
        fake.on_message_box = [answer](const MessageBoxCall& b) {
            return b.style & BOX_YESNO ? answer : ANSWER_OK;
        };
        platform_send_command(IDM_COMPOSE_EVENING);
        EXPECT_EQ(c.script, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
        // The flag has to be down again after Yes, No and a failed save alike, or the next compose
        // command would be refused as busy.
        EXPECT_EQ(0, app.saving) << c.what;
        // A failed save opens the composer again, on the evening as edited.
        const bool failed = c.boxes.size() > 1;
        // An ASSERT, because the lines below read the second opening.
        ASSERT_EQ(failed ? 2u : 1u, fake.compositions.size()) << c.what;
        if (failed) {
            // The reopened dialog gets two lists: rows with the edits, so no typing is lost, and
            // original with the script's values. Had original taken the edited 22:30, the round
            // would no longer count as changed and the next save would leave it out.
            EXPECT_EQ(22 * MIN + 30, fake.compositions[1].rows[1].play) << c.what;
            EXPECT_EQ(24 * MIN, fake.compositions[1].original[1].play) << c.what << ": edits compare with the script";
        }
    }
}

// The start the script keeps: read into "Aanvang", written back through the
// rewriter only when it changed, and the clock's from the save on.
TEST_F(ComposeEvening, TheStartIsReadFromTheScriptAndWrittenWhenChanged)
{
    const std::string with_begin = "TUNE START TUNES\\start.wav\r\nBEGIN 19:45\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n";
    // Seconds since midnight: 19:45 is 1185 minutes, or 71100 seconds.
    const int nineteen_45 = (19 * 60 + 45) * 60;
    // For the typed start and the tick -1 means untouched, which leaves 0 free for midnight and
    // for unticked. In begin_second -1 means that the clock has no start: an offer that was only
    // shown, such as 14:45, does not become the clock's start until it is saved.
    struct Case {
        const char* what;
        std::string script;
        int opened_at;          // "Aanvang" as the dialog opens
        bool opened_automatic;
        int typed_start;        // -1: left as it was
        int ticked;             // -1: left as it was, 0 or 1: "Automatisch beginnen"
        std::string saved;      // the script afterwards
        int begin_second, begin_auto; // the clock's afterwards
    } const cases[] = {
        {"no BEGIN: the next quarter hour, and nothing written", SCRIPT, (14 * 60 + 45) * 60, false, -1, -1, SCRIPT,
         -1, 0},
        {"no BEGIN, a start typed: written before END PRO", SCRIPT, (14 * 60 + 45) * 60, false, nineteen_45, -1,
         "COLOR FGDA 1 2 3\r\nTUNE START TUNES\\start.wav\r\nBEGIN 19:45\r\nEND PRO\r\n# eerste helft\r\n"
         "ROUND 24 5 1 2\r\nROUND   24:00 5:00 1:00 10:00\r\n# tweede helft\r\nROUND 24 5 1 0 extra\r\nEND\r\n",
         nineteen_45, 0},
        {"BEGIN read back, unchanged: nothing written", with_begin, nineteen_45, false, -1, -1, with_begin,
         nineteen_45, 0},
        {"BEGIN read back, the automatic start ticked: replaced where it stands", with_begin, nineteen_45, false, -1,
         1, "TUNE START TUNES\\start.wav\r\nBEGIN 19:45 AUTO\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n",
         nineteen_45, 1},
        {"BEGIN AUTO read back, unticked", "BEGIN 20:00 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n", 20 * 3600, true, -1, 0,
         "BEGIN 20:00\nEND PRO\nROUND 24 5 1 2\nEND\n", 20 * 3600, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Replaces the script that SetUp loaded; the boxes are cleared once more so that only
        // those of the composer are counted below.
        load_default_script(c.script);
        fake.boxes.clear();
        const int typed = c.typed_start, ticked = c.ticked;
        fake.compose_evening = [typed, ticked](EveningChoice* choice) {
            // Only the start and the tick are touched and no row is marked, so a save in these
            // cases is due to the start alone.
            if (typed >= 0) choice->start_second = typed;
            if (ticked >= 0) choice->start_automatic = ticked == 1;
            return ComposeResult::ok;
        };
        fake.on_message_box = [](const MessageBoxCall& b) { return b.style & BOX_YESNO ? ANSWER_YES : ANSWER_OK; };
        platform_send_command(IDM_COMPOSE_EVENING);
        ASSERT_EQ(1u, fake.compositions.size()) << c.what;
        EXPECT_EQ(c.opened_at, fake.compositions[0].start_second) << c.what;
        EXPECT_EQ(c.opened_automatic, fake.compositions[0].start_automatic) << c.what;
        // The last case has bare line feeds, and they must survive: replacing the BEGIN line may
        // not turn the script's line ends into another kind.
        EXPECT_EQ(c.saved, read_file("default.clk")) << c.what;
        // The expected count follows from the scripts: where nothing differs there is nothing to
        // ask, and OK closes without a box.
        EXPECT_EQ(c.saved == c.script ? 0u : 1u, fake.boxes.size()) << c.what << ": the question, only with a save";
        EXPECT_EQ(c.begin_second, app.begin_second) << c.what;
        EXPECT_EQ(c.begin_auto, app.begin_auto) << c.what;
    }
}

// "Opslaan als...": a new script with the clock's settings and the rounds,
// which is then the loaded one; a session running is asked about first.
TEST_F(ComposeEvening, SaveAsWritesANewScriptAndLoadsIt)
{
    // The evening said first; the settings in capitals, grouped as the sample
    // script, a signal without a file left out.
    const std::string saved = "# Tafeltempo - avond samengesteld\r\n"
                              "# 2 ronden, begin 14:45, einde ca. 15:27\r\n"
                              "COLOR FGDA 1 2 3\r\n"
                              "COLOR BKDA 46 54 57\r\n"
                              "COLOR FGDB 0 255 0\r\n"
                              "COLOR BKDB 128 0 128\r\n"
                              "TUNE START  TUNES\\start.wav\r\n"
                              "FONT 10 Tahoma\r\n"
                              "BEGIN 14:45\r\n"
                              "END PRO\r\n"
                              "ROUND 20:00 4:00 1:00 2:00\r\n"
                              "ROUND 20:00 4:00 1:00 0:00 extra\r\n"
                              "END\r\n";
    // The answer matters only while a session runs, since saving under a new name loads that
    // script and so ends the evening. In the idle case it goes unused, and the empty list of boxes
    // checks that.
    struct Case {
        const char* what;
        bool session;
        int answer; // to "doorgaan?"
        bool saved;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"idle: no question", false, ANSWER_YES, true, {}},
        {"during a session, Yes: aborted, then saved", true, ANSWER_YES, true, {END_SESSION}},
        {"during a session, No: nothing", true, ANSWER_NO, false, {END_SESSION}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.session) {
            // The fake clock is set before the start button, so the session begins at a known
            // time. The commands are cleared afterwards, which makes the compose command the first
            // entry in the list.
            fake.message_time = 100000;
            platform_send_command(IDC_START_BUTTON);
            ASSERT_EQ(1, app.session_running) << c.what;
            fake.commands.clear();
        }
        // Two rounds of 20 minutes with one change of 2 make 42 minutes, so a start at 14:45 gives
        // the 15:27 in the new script's heading. The last round has no change after it and is
        // written with 0:00.
        fake.compose_evening = [](EveningChoice* choice) {
            QuickFill fill;
            fill.rounds = 2;
            fill.play = 20 * MIN;
            fill.alarm1 = 4 * MIN;
            choice->rows = fill_in_place(choice->rows, fill);
            choice->save_as = "avond.clk";
            return ComposeResult::save_as;
        };
        const int answer = c.answer;
        fake.on_message_box = [answer](const MessageBoxCall&) { return answer; };
        platform_send_command(IDM_COMPOSE_EVENING);

        EXPECT_EQ(c.boxes, box_texts()) << c.what;
        // Saving under another name leaves the script it started from as it was, whichever answer
        // was given.
        EXPECT_EQ(SCRIPT, read_file("default.clk")) << c.what;
        if (c.saved) {
            EXPECT_EQ(saved, read_file("avond.clk")) << c.what;
            EXPECT_STREQ("avond.clk", app.script_path) << c.what;
            EXPECT_EQ(0, app.session_running) << c.what;
            // The abort must come straight after the compose command in a session, and be absent
            // when idle. The size is tested first, so that a list with one entry is not read past
            // its end.
            EXPECT_EQ(c.session, fake.commands.size() > 1 && fake.commands[1] == IDM_ABORT) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists("avond.clk")) << c.what;
            EXPECT_STREQ("default.clk", app.script_path) << c.what;
            EXPECT_EQ(1, app.session_running) << c.what;
            // After No the compose command stands alone: the session was neither aborted nor
            // started again.
            EXPECT_EQ(std::vector<int>{IDM_COMPOSE_EVENING}, fake.commands) << c.what;
        }
    }
}

// A name Windows cannot take is refused before anything is written or any
// session ends; the composer opens again on the evening as edited.
TEST_F(ComposeEvening, SaveAsRefusesANameBeforeAnythingEnds)
{
    // Each name is refused for a different reason, and box holds just the opening words of the
    // message that explains it.
    struct Case {
        const char* what;
        const char* name;
        const char* box;
    } const cases[] = {
        {"characters outside the code page", "avond_??.clk", "De naam bevat een teken"},
        {"a device name", "COM1.clk", "Deze naam is in Windows"},
        {"a dot at the end", "avond.", "Een bestandsnaam mag niet"},
    };
    for (const Case& c : cases) {
        SetUp();
        // A session is running in every case, so that a refusal which came after the abort would
        // be seen.
        fake.message_time = 100000;
        platform_send_command(IDC_START_BUTTON);
        fake.commands.clear();
        const char* name = c.name;
        fake.compose_evening = [name](EveningChoice* choice) {
            // The second opening is cancelled; saving under the same name again would be refused
            // again, and the dialog would go on opening.
            if (fake.compositions.size() > 1) return ComposeResult::cancel;
            choice->rows[0].play = 20 * MIN;
            choice->save_as = name;
            return ComposeResult::save_as;
        };
        // Yes would let the session be ended if that were asked. The single box expected below
        // shows that the name is checked before the question.
        fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
        platform_send_command(IDM_COMPOSE_EVENING);
        ASSERT_EQ(1u, fake.boxes.size()) << c.what;
        // Position 0 means that the message begins with these words; finding them further on is
        // not enough.
        EXPECT_EQ(0u, fake.boxes[0].text.find(c.box)) << c.what << ": " << fake.boxes[0].text;
        EXPECT_EQ(1, app.session_running) << c.what << ": the evening goes on";
        ASSERT_EQ(2u, fake.compositions.size()) << c.what;
        EXPECT_EQ(20 * MIN, fake.compositions[1].rows[0].play) << c.what << ": the edit is kept";
        EXPECT_STREQ("default.clk", app.script_path) << c.what;
        EXPECT_FALSE(std::filesystem::exists(c.name)) << c.what;
        // The temporary script may not be left behind either: the refusal comes before any file is
        // written.
        EXPECT_FALSE(std::filesystem::exists("tmp_script.clk")) << c.what;
    }
}

// The running round keeps its place in the list, whatever happens to the
// rows around it: the next round is the one after it as the director sees it.
TEST(ComposerRows, RoundsReadAfterASaveFollowTheRunningRound)
{
    // Only the source matters to rounds_read_after, so the times are filler. A source of -1 is a
    // row that came from no line of the script.
    auto rows_from = [](std::vector<int> sources) {
        std::vector<EveningRow> rows;
        for (int source : sources) rows.push_back(round_of(MIN, 0, 0, 0, "", source));
        return rows;
    };
    // The count is the running round's place in the saved list, counted from 1: with running 2 and
    // sources 0, 1, -1, 2, 3, 4 it stands fourth. When that round is gone, the earlier rounds
    // still in the list are counted: 0, 1, 3, 4 gives 2, so the old round 3 comes next.
    struct Case {
        const char* what;
        std::vector<int> sources; // the saved list, by the ROUND line each row came from
        int running;
        int rounds_read;
    } const cases[] = {
        {"nothing changed", {0, 1, 2, 3, 4}, 2, 3},
        {"a played round removed", {1, 2, 3, 4}, 2, 2},
        {"two played rounds removed", {2, 3, 4}, 2, 1},
        {"a round to come removed", {0, 1, 2, 4}, 2, 3},
        {"a new round before the running one", {0, 1, -1, 2, 3, 4}, 2, 4},
        {"the running round moved to the top", {2, 0, 1, 3, 4}, 2, 1},
        {"the running round removed", {0, 1, 3, 4}, 2, 2},
        {"the running round and the played ones removed", {3, 4}, 2, 0},
        {"the first round runs", {0, 1}, 0, 1},
        {"the last round runs", {0, 1, 2}, 2, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rounds_read, rounds_read_after(rows_from(c.sources), c.running)) << c.what;

    // The state goes by the line a row came from, not by its place in the list. The new row in
    // fourth place has no line, so it has no state, just like the round still to come after it.
    const std::vector<EveningRow> rows = rows_from({0, 1, 2, -1, 3});
    const char* const states[] = {"klaar", "klaar", "loopt", "", ""};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_STREQ(states[i], row_state_text(rows[i], 2)) << i;
    EXPECT_STREQ("", row_state_text(rows[0], -1)) << "before the first round nothing is played";
}

// Five rounds, the third running; the director removes the first in the
// composer. The evening goes on with the old fourth round as round 3 and
// plays every round still to come.
TEST_F(ComposeEvening, RemovingAPlayedRoundMidEveningSkipsNothing)
{
    // Each round has a length of its own, so the lengths played later tell exactly which rounds
    // they were.
    const std::string five = "END PRO\r\n"
                             "ROUND 1:10 0 0 0:05\r\nROUND 2:20 0 0 0:05\r\nROUND 3:30 0 0 0:05\r\n"
                             "ROUND 4:40 0 0 0:05\r\nROUND 5:50 0 0 0:05\r\nEND\r\n";
    load_default_script(five);
    fake.message_time = 100000;
    platform_send_command(IDM_BEGIN_SESSION);
    platform_send_command(IDM_NEXT_ROUND);
    platform_send_command(IDM_NEXT_ROUND);
    // The third round must be running before the edit, or the numbers below would prove nothing.
    ASSERT_EQ(3, app.round_number);
    fake.compose_evening = [](EveningChoice* choice) {
        // running counts from 0 where round_number counts from 1, so round 3 is handed over as 2.
        EXPECT_EQ(2, choice->running);
        // Copied before the removal, as mark_changes needs the list as it was to compare with.
        const std::vector<EveningRow> original = choice->rows;
        remove_row(choice->rows, 0);
        mark_changes(choice->rows, original);
        return ComposeResult::ok;
    };
    fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
    platform_send_command(IDM_COMPOSE_EVENING);
    EXPECT_EQ(2, app.round_number) << "the running round is the second of the saved list";
    std::vector<int> played;
    // Two rounds are left, so the third command has to end the session. The bound of 3 keeps the
    // loop finite if it does not.
    for (int i = 0; i < 3 && app.session_running; ++i) {
        platform_send_command(IDM_NEXT_ROUND);
        // The command that ends the evening starts no round, so its length is not taken.
        if (app.session_running) played.push_back(app.round_length);
    }
    // In seconds these are 280 and 350, the old rounds 4 and 5. Keeping the old count of 3 in the
    // shorter list would have gone straight to 5:50 and skipped 4:40.
    EXPECT_EQ((std::vector<int>{4 * MIN + 40, 5 * MIN + 50}), played);
    EXPECT_EQ(0, app.session_running) << "ended after the last round";
}

// ---- The composer's edits --------------------------------------------------------

// The rows of SCRIPT, as the dialog gets them.
std::vector<EveningRow> script_rows()
{
    // Written out by hand and not parsed, so the tests of the edits do not lean on the script
    // reader. The sources 0 to 2 are the ROUND lines in order.
    return {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "", 0), round_of(24 * MIN, 5 * MIN, MIN, 10 * MIN, "", 1),
            round_of(24 * MIN, 5 * MIN, MIN, 0, "extra", 2)};
}

// Each edit returns the row to select next, with -1 for none. A row takes its source along when it
// moves, and moving by itself puts no star on it; a copy gets source -1 and counts as changed from
// the start, since no line of the script holds it yet.
TEST(ComposerRows, ButtonsAddRemoveAndMove)
{
    enum Op { ADD, REMOVE, UP, DOWN };
    struct Case {
        const char* what;
        std::vector<EveningRow> rows;
        Op op;
        // -1 is no selection. Adding then falls back on the last row, as it does for a selection
        // past the end, while removing and moving do nothing.
        int selected;
        std::vector<std::string> after;
        int selected_after;
    } const cases[] = {
        {"add copies the selected row after it", script_rows(), ADD, 0,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 2:00 @-1 *", "24:00 5:00 1:00 10:00 @1",
          "24:00 5:00 1:00 0:00 extra @2"},
         1},
        {"add with none selected copies the last", script_rows(), ADD, -1,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 0:00 extra @2",
          "24:00 5:00 1:00 0:00 extra @-1 *"},
         3},
        {"add to an empty list gives the usual round", {}, ADD, -1, {"24:00 5:00 1:00 2:00 @-1 *"}, 0},
        {"add with a selection past the end copies the last", {round_of(20 * MIN, 0, 0, 0, "", 0)}, ADD, 5,
         {"20:00 0:00 0:00 0:00 @0", "20:00 0:00 0:00 0:00 @-1 *"}, 1},
        {"remove selects the row that took its place", script_rows(), REMOVE, 1,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 0:00 extra @2"}, 1},
        {"remove the last selects the new last", script_rows(), REMOVE, 2,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1"}, 1},
        {"remove the only row selects none", {round_of(20 * MIN, 0, 0, 0, "", 0)}, REMOVE, 0, {}, -1},
        {"remove with none selected removes nothing", script_rows(), REMOVE, -1,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 0:00 extra @2"}, -1},
        {"remove in an empty list", {}, REMOVE, 0, {}, -1},
        {"up", script_rows(), UP, 2,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 0:00 extra @2", "24:00 5:00 1:00 10:00 @1"}, 1},
        {"up at the top stays", script_rows(), UP, 0,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 0:00 extra @2"}, 0},
        {"down", script_rows(), DOWN, 0,
         {"24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 0:00 extra @2"}, 1},
        {"down at the bottom stays", script_rows(), DOWN, 2,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 0:00 extra @2"}, 2},
        {"down with none selected", script_rows(), DOWN, -1,
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 10:00 @1", "24:00 5:00 1:00 0:00 extra @2"}, -1},
    };
    for (const Case& c : cases) {
        std::vector<EveningRow> rows = c.rows;
        // Set afresh for each case, so a result cannot be carried over from the previous one.
        int selected = -1;
        switch (c.op) {
        case ADD: selected = add_row(rows, c.selected); break;
        case REMOVE: selected = remove_row(rows, c.selected); break;
        case UP: selected = move_row(rows, c.selected, -1); break;
        case DOWN: selected = move_row(rows, c.selected, 1); break;
        }
        EXPECT_EQ(c.after, described(rows)) << c.what;
        EXPECT_EQ(c.selected_after, selected) << c.what;
    }
}

// A quick fill takes over the old rounds' lines in script order, so the
// lines around them stay; a round typed back as it was is no change.
TEST(ComposerRows, QuickFillKeepsTheLinesAndOnlyRealChangesCount)
{
    // The lines are handed out in ascending order, whatever the order of the rows. Rows with
    // sources 2, -1 and 0 filled with three rounds become 0, 2 and -1: the two known lines first,
    // then a new one. With fewer rounds the highest lines are left over.
    struct Case {
        const char* what;
        int rounds;
        std::vector<EveningRow> before;
        std::vector<std::string> after;
    } const cases[] = {
        {"fewer rounds", 2, script_rows(), {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 0:00 extra @1 *"}},
        {"more rounds", 4, script_rows(),
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 2:00 @1 *", "24:00 5:00 1:00 2:00 @2 *",
          "24:00 5:00 1:00 0:00 extra @-1 *"}},
        {"after the rows were moved, the lines in script order",
         3,
         {round_of(20 * MIN, 0, 0, 0, "", 2), round_of(20 * MIN, 0, 0, 0, "", -1), round_of(20 * MIN, 0, 0, 0, "", 0)},
         {"24:00 5:00 1:00 2:00 @0", "24:00 5:00 1:00 2:00 @2 *", "24:00 5:00 1:00 0:00 extra @-1 *"}},
        {"into an empty list", 1, {}, {"24:00 5:00 1:00 0:00 extra @-1 *"}},
    };
    // The script's own rows, also for the case that starts from moved rows: a row is compared with
    // the original of the same source. That is why @2 gets a star in that case, its change being
    // 2:00 where the script has 0:00 and extra.
    const std::vector<EveningRow> original = script_rows();
    for (const Case& c : cases) {
        QuickFill fill;
        fill.rounds = c.rounds;
        std::vector<EveningRow> rows = fill_in_place(c.before, fill);
        mark_changes(rows, original);
        EXPECT_EQ(c.after, described(rows)) << c.what;
    }

    std::vector<EveningRow> rows = script_rows();
    // Three kinds of edit: a time, the end word, and a time typed away and back. The first two get
    // a star, the third does not.
    rows[0].alarm1 = 4 * MIN;
    rows[1].end_word = "TUNES\\gong.wav";
    rows[2].alarm1 = 6 * MIN;
    rows[2].alarm1 = 5 * MIN;
    mark_changes(rows, original);
    EXPECT_EQ((std::vector<std::string>{"24:00 4:00 1:00 2:00 @0 *", "24:00 5:00 1:00 10:00 TUNES\\gong.wav @1 *",
                                        "24:00 5:00 1:00 0:00 extra @2"}),
              described(rows));
}

// ---- The fields, as typed ---------------------------------------------------------

TEST(ComposerFields, QuickFillReadsEveryFieldOrSaysTheFirstBadOne)
{
    // In order: rounds, playing time, alarm 1, alarm 2, change, the round before the coffee, its
    // minutes, and whether the last round ends with the extra signal.
    const QuickFillText usual = {"7", "24:00", "5:00", "1:00", "2:00", "4", "10", true};
    // The fields are read one at a time and then checked together. Alarm 1 at 30:00 is a fine
    // time, but not in a round of 24:00, and coffee after round 7 needs an eighth round. With 0
    // for the coffee round its minutes are skipped, so even a question mark there does no harm.
    struct Case {
        const char* what;
        QuickFillText text;
        std::string message; // "" when read
    };
    std::vector<Case> cases = {
        {"the usual evening", usual, ""},
        {"blanks around the fields", {" 3 ", " 20 ", "\t4", "1 ", "2", "", "", false}, ""},
        {"no coffee: its minutes are not read", {"7", "24:00", "5:00", "1:00", "2:00", "0", "?", true}, ""},
        {"rounds empty", {"", "24:00", "5:00", "1:00", "2:00", "", "", true},
         "Ronden: schrijf een aantal van 1 tot 99."},
        {"no rounds", {"0", "24:00", "5:00", "1:00", "2:00", "", "", true}, "Ronden: schrijf een aantal van 1 tot 99."},
        {"too many rounds", {"100", "24:00", "5:00", "1:00", "2:00", "", "", true},
         "Ronden: schrijf een aantal van 1 tot 99."},
        {"rounds in letters", {"zeven", "24:00", "5:00", "1:00", "2:00", "", "", true},
         "Ronden: schrijf een aantal van 1 tot 99."},
        {"negative rounds", {"-3", "24:00", "5:00", "1:00", "2:00", "", "", true},
         "Ronden: schrijf een aantal van 1 tot 99."},
        {"play in letters", {"7", "lang", "5:00", "1:00", "2:00", "", "", true},
         "Speeltijd: Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00."},
        {"alarm 1 with a comma", {"7", "24:00", "5,5", "1:00", "2:00", "", "", true},
         "Alarm 1: 5,5 is geen tijd; schrijf 5:30."},
        {"alarm 2 empty", {"7", "24:00", "5:00", "", "2:00", "", "", true},
         "Alarm 2: Vul een tijd in, bijvoorbeeld 24:00."},
        {"change too long", {"7", "24:00", "5:00", "1:00", "100:00", "", "", true},
         "Wisseltijd: Een tijd is hoogstens 99:59."},
        {"alarm 1 after the end of play", {"7", "24:00", "30:00", "1:00", "2:00", "", "", true},
         "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken."},
        {"no playing time", {"7", "0", "0", "0", "2:00", "", "", true}, "De speeltijd moet langer zijn dan 0:00."},
        {"coffee after the last round", {"7", "24:00", "5:00", "1:00", "2:00", "7", "10", true},
         "Koffiepauze na ronde 7: de avond heeft 7 ronden; kies 1 tot 6, of 0 voor geen."},
        {"coffee in an evening of one round", {"1", "24:00", "5:00", "1:00", "2:00", "1", "10", true},
         "Koffiepauze na ronde: een avond van \xC3\xA9\xC3\xA9n ronde heeft geen pauze; schrijf 0."},
        {"coffee after letters", {"7", "24:00", "5:00", "1:00", "2:00", "vier", "10", true},
         "Koffiepauze na ronde: schrijf een ronde van 1 tot 6, of 0 voor geen."},
        {"coffee without minutes", {"7", "24:00", "5:00", "1:00", "2:00", "4", "", true},
         "Koffiepauze: Vul een tijd in, bijvoorbeeld 24:00."},
    };
    for (const Case& c : cases) {
        QuickFill fill;
        fill.rounds = 42; // stays as it was when a field is bad
        std::string message;
        const bool read = read_quick_fill(c.text, fill, message);
        EXPECT_EQ(c.message.empty(), read) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, message) << c.what;
            EXPECT_EQ(42, fill.rounds) << c.what << ": nothing changes";
        }
    }

    // The messages say nothing of the values read, so these are checked by building an evening
    // from them.
    QuickFill fill;
    std::string message;
    ASSERT_TRUE(read_quick_fill(usual, fill, message)) << message;
    const std::vector<EveningRow> rows = quick_fill(fill);
    ASSERT_EQ(7u, rows.size());
    // Rows count from 0, so the change after round 4 is in rows[3].
    EXPECT_EQ(10 * MIN, rows[3].change) << "the coffee after round 4";
    EXPECT_EQ("extra", rows[6].end_word);
    // The last field is false here, so the final round has no extra, and an empty coffee round
    // means no break: both changes stay 2:00. The stars are there because rows from quick_fill
    // belong to no line yet.
    ASSERT_TRUE(read_quick_fill({" 3 ", " 20 ", "\t4", "1 ", "2", "", "", false}, fill, message)) << message;
    EXPECT_EQ((std::vector<std::string>{"20:00 4:00 1:00 2:00 @-1 *", "20:00 4:00 1:00 2:00 @-1 *",
                                        "20:00 4:00 1:00 0:00 @-1 *"}),
              described(quick_fill(fill)));
}

TEST(ComposerFields, RoundTimesAreNamedInTheirMessages)
{
    // Starts at a value no field can give, so the first reading has to replace it.
    std::int32_t seconds = -1;
    std::string message;
    EXPECT_TRUE(read_named_time("Alarm 1", " 90 ", seconds, message));
    EXPECT_EQ(90 * MIN, seconds) << "a bare number is whole minutes, as the parser reads it";
    // Against the bare 90 above, which gave 5400 seconds, 1:30 is a minute and a half and gives
    // 90.
    EXPECT_TRUE(read_named_time("Speeltijd", "1:30", seconds, message));
    EXPECT_EQ(90, seconds);
    EXPECT_FALSE(read_named_time("Wisseltijd", "2 min", seconds, message));
    EXPECT_EQ("Wisseltijd: Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.", message);
    EXPECT_EQ(90, seconds) << "a field that cannot be read leaves the time alone";
}

TEST(ComposerFields, StartTime)
{
    // A start needs hours from 0 to 23 and exactly two digits of minutes, with a colon or a dot
    // between them: 19.30 is read as 19:30, while 19:5 and 1930 are refused, as it is unclear what
    // was meant. 9:05 gives 32700 seconds.
    struct Case {
        const char* text;
        int second; // -1: not a start time
    } const cases[] = {
        {"19:30", 19 * 3600 + 30 * 60}, {" 9:05 ", 9 * 3600 + 5 * 60}, {"19.30", 19 * 3600 + 30 * 60},
        {"0:00", 0},                    {"23:59", 23 * 3600 + 59 * 60}, {"24:00", -1},
        {"19:60", -1},                  {"19:5", -1},                   {"1930", -1},
        {"19", -1},                     {"", -1},                       {"ab:cd", -1},
        {"-1:30", -1},                  {"123:00", -1},                 {"19:30:00", -1},
    };
    for (const Case& c : cases) {
        // An arbitrary value that none of the cases expects, so a reading that returns true
        // without storing the time is caught.
        int second = 12345;
        std::string message;
        const bool read = read_start_time(c.text, second, message);
        // Midnight is second 0 and a valid start, so the test is for 0 or more and not for a value
        // other than zero.
        EXPECT_EQ(c.second >= 0, read) << c.text;
        if (read)
            EXPECT_EQ(c.second, second) << c.text;
        else
            EXPECT_EQ("Aanvang: schrijf uren:minuten, bijvoorbeeld 19:30.", message) << c.text;
    }
}

TEST(ComposerFields, EndSignalAsTypedShownAndListed)
{
    // The standard signal is held as an empty word, yet shown by name in the field, so an empty
    // field and standaard come to the same. The two names are read in capitals or small letters; a
    // path keeps its spelling and loses only the blanks around it.
    struct Case {
        const char* typed;
        const char* word;  // as the row holds it
        const char* field; // as the field shows it again
        const char* cell;  // as the list shows it
    } const cases[] = {
        {"standaard", "", "standaard", "standaard"},
        {"", "", "standaard", "standaard"},
        {"  Standaard ", "", "standaard", "standaard"},
        {"extra", "extra", "extra", "extra"},
        {"EXTRA", "extra", "extra", "extra"},
        {" TUNES\\gong.wav ", "TUNES\\gong.wav", "TUNES\\gong.wav", "gong.wav"},
        {"C:/geluid/bel.mp3", "C:/geluid/bel.mp3", "C:/geluid/bel.mp3", "bel.mp3"},
        {"fanfare.wav", "fanfare.wav", "fanfare.wav", "fanfare.wav"},
    };
    for (const Case& c : cases) {
        // The field and the list are both made from the held word, not from the typed text, so
        // EXTRA comes back as extra. The list has room for the file name alone and drops
        // everything up to the last slash of either kind.
        EXPECT_EQ(c.word, end_word_of_field(c.typed)) << c.typed;
        EXPECT_EQ(c.field, end_field_text(c.word)) << c.typed;
        EXPECT_EQ(c.cell, end_cell_text(c.word)) << c.typed;
    }
}

} // namespace
