// The message to the room: the check of its text, where it stands on the face,
// Ctrl+B and its dialog, BERICHT lines in the interpreter and the load check,
// a phone's message, and the page's field.
#include "app/command_dispatch.h"
#include "app/remote_commands.h"
#include "clock/screen.h"
#include "clock/web_clock.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/resource.h"
#include "core/room_message.h"
#include "core/web_snapshot.h"
#include "fake_platform.h"
#include "script/script_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The refusals are written out in full here, not taken from the code under test, so a change of
// wording there fails these tests. The dialog, load and script check tests build on the same three
// texts.
const char* const TOO_LONG = "Bericht geweigerd: langer dan 60 tekens.";
const char* const CONTROL = "Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.";
const char* const NOT_UTF8 = "Bericht geweigerd: geen geldige UTF-8-tekst.";

// Repeats a whole UTF-8 sequence, which std::string(n, c) cannot do, since that repeats a single
// byte. Zero times gives an empty string.
std::string repeated(const char* piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(RoomMessageCheck, TakesPrintableTextInTheCodePageAndRefusesTheRest)
{
    // A refused text has "" in shown, so the table also holds the check to handing back no text
    // with a refusal. Some literals are split after a hex escape because a following hex digit
    // would be read into it: "\xA0b" is one escape, "\xA0" "b" is two characters.
    struct Case {
        const char* what;
        std::string given;
        MessageCheck result;
        std::string shown; // when ok
    } const cases[] = {
        // Text as typed.
        {"plain text", "Koffie staat klaar", MessageCheck::ok, "Koffie staat klaar"},
        {"empty clears", "", MessageCheck::ok, ""},
        {"blanks only clear", "  \t \r\n", MessageCheck::ok, ""},
        {"blanks around are dropped", "  Laatste ronde \r\n", MessageCheck::ok, "Laatste ronde"},
        {"inner blanks stay", "Tafel 5:  arbitrage", MessageCheck::ok, "Tafel 5:  arbitrage"},
        {"HTML-like text is text", "<b>x</b> & \"y\"", MessageCheck::ok, "<b>x</b> & \"y\""},
        // The code page: Latin-1 and the 27 of 0x80 to 0x9F stay, the rest is "?".
        {"é stays", "Nog \xC3\xA9\xC3\xA9n spel", MessageCheck::ok, "Nog \xC3\xA9\xC3\xA9n spel"},
        {"€ and the curly quotes stay", "\xE2\x82\xAC 5 \xE2\x80\x9Cja\xE2\x80\x9D", MessageCheck::ok,
         "\xE2\x82\xAC 5 \xE2\x80\x9Cja\xE2\x80\x9D"},
        {"no-break space and ÿ stay", "a\xC2\xA0" "b\xC3\xBF", MessageCheck::ok, "a\xC2\xA0" "b\xC3\xBF"},
        {"Greek becomes ?", "\xCE\xB1\xCE\xB2", MessageCheck::ok, "??"},
        {"a circled five becomes ?", "Tafel \xE2\x91\xA4", MessageCheck::ok, "Tafel ?"},
        {"an emoji becomes one ?", "Koffie \xE2\x98\x95\xF0\x9F\x8D\xB0", MessageCheck::ok, "Koffie ??"},
        {"a zero-width space becomes ?", "a\xE2\x80\x8B" "b", MessageCheck::ok, "a?b"},
        // Length, in characters after the code page.
        {"60 letters", std::string(60, 'x'), MessageCheck::ok, std::string(60, 'x')},
        {"61 letters", std::string(61, 'x'), MessageCheck::too_long, ""},
        {"60 euro signs are 180 bytes", repeated("\xE2\x82\xAC", 60), MessageCheck::ok,
         repeated("\xE2\x82\xAC", 60)},
        {"61 é", repeated("\xC3\xA9", 61), MessageCheck::too_long, ""},
        {"60 emoji, each one ?", repeated("\xF0\x9F\x8D\xB0", 60), MessageCheck::ok, std::string(60, '?')},
        {"blanks around do not count", "   " + std::string(60, 'x') + "   ", MessageCheck::ok,
         std::string(60, 'x')},
        // Control characters.
        {"a tab inside", "a\tb", MessageCheck::control, ""},
        {"a line feed inside", "regel 1\nregel 2", MessageCheck::control, ""},
        {"a NUL", std::string("a\0b", 3), MessageCheck::control, ""},
        {"escape", "a\x1B[31m", MessageCheck::control, ""},
        {"DEL", "a\x7F", MessageCheck::control, ""},
        {"a C1 control (U+0085)", "a\xC2\x85", MessageCheck::control, ""},
        // Invalid UTF-8.
        {"a Latin-1 byte alone", "caf\xE9", MessageCheck::not_utf8, ""},
        {"a continuation byte first", "\x80" "a", MessageCheck::not_utf8, ""},
        {"overlong <", "\xC0\xBC" "b>", MessageCheck::not_utf8, ""},
        {"overlong NUL", "a\xC0\x80" "b", MessageCheck::not_utf8, ""},
        {"overlong in three bytes", "\xE0\x80\xBC", MessageCheck::not_utf8, ""},
        {"overlong in four bytes", "\xF0\x80\x80\xBC", MessageCheck::not_utf8, ""},
        {"a surrogate", "\xED\xA0\x80", MessageCheck::not_utf8, ""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", MessageCheck::not_utf8, ""},
        {"F5 and up", "\xF5\x80\x80\x80", MessageCheck::not_utf8, ""},
        {"cut short at the end", "Koffie \xE2\x82", MessageCheck::not_utf8, ""},
        {"cut short before ASCII", "\xC3" "a", MessageCheck::not_utf8, ""},
    };
    // Length counts characters, not bytes: 60 euro signs take 180 bytes and pass, while 61 é take
    // 122 bytes and are refused. The NUL case gives its length of 3 by hand, because a string made
    // from the bare literal would end at the NUL.
    for (const Case& c : cases) {
        const CheckedMessage checked = check_room_message(c.given);
        EXPECT_EQ(c.result, checked.result) << c.what;
        EXPECT_EQ(c.shown, checked.text) << c.what;
    }
    // Each result has its own sentence, and ok has an empty one. EXPECT_STREQ tells "" from a null
    // pointer, so ok must return a real string.
    EXPECT_STREQ(TOO_LONG, room_message_refusal(MessageCheck::too_long));
    EXPECT_STREQ(CONTROL, room_message_refusal(MessageCheck::control));
    EXPECT_STREQ(NOT_UTF8, room_message_refusal(MessageCheck::not_utf8));
    EXPECT_STREQ("", room_message_refusal(MessageCheck::ok));
}

TEST(RoomMessageFace, StandsUnderTheDigitsWithoutMovingThem)
{
    // room_below is weighed against the message height of 40 that the loop passes: 40 just fits
    // under the second line, 39 does not and falls back to second_line. The two cases with a
    // shorter label have 0 room below and still get their place, so the room matters only for a
    // label of two lines.
    struct Case {
        const char* what;
        bool has_message, label_empty, label_two_lines;
        int room_below;
        MessagePlace place;
    } const cases[] = {
        {"no message", false, false, true, 500, MessagePlace::none},
        {"no label: on its line", true, true, false, 0, MessagePlace::label_line},
        {"a label of one line: under it", true, false, false, 0, MessagePlace::second_line},
        {"a label of two lines, room below", true, false, true, 40, MessagePlace::below_second_line},
        {"a label of two lines, no room: in the second part's place", true, false, true, 39,
         MessagePlace::second_line},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.place, room_message_place(c.has_message, c.label_empty, c.label_two_lines, c.room_below, 40))
            << c.what;

    // Worked through: 5/6 of 80 is 66.7, cut to 66. 5/6 of 200 would be 166, but digits of 400 cap
    // it at 80. 5/6 of 10 is 8 and is kept, while 5/6 of 9 is 7 and becomes 0, so a line is either
    // at least 8 high or not there at all.
    struct Height {
        int digits, room, height;
    } const heights[] = {
        {400, 80, 66},  // room for 80: 5/6 of it
        {400, 200, 80}, // the label's share of the digits at most
        {400, 9, 0},    // no room for a readable line
        {400, 10, 8},   // just
        {30, 200, 0},   // digits so small their share is unreadable
        {400, -5, 0},   // a window smaller than its digits
    };
    for (const Height& h : heights)
        EXPECT_EQ(h.height, window_message_height(h.digits, h.room)) << h.digits << " in " << h.room;
}

TEST(RoomMessageKeys, CtrlBAndNothingElseOpensTheDialog)
{
    // A command of 0 means the key does nothing. Ctrl+C stands in the table to show that Ctrl does
    // not turn other letters into commands.
    struct Case {
        int key;
        bool shift, ctrl;
        int command;
    } const cases[] = {
        {KEY_B, false, true, IDM_ROOM_MESSAGE},
        {KEY_B, true, true, IDM_ROOM_MESSAGE},
        {KEY_B, false, false, 0},
        {KEY_B, true, false, 0},
        {KEY_RETURN, false, true, IDC_START_BUTTON}, // Ctrl changes only B
        {KEY_F11, true, true, IDM_NEXT_SCREEN},
        {'C', false, true, 0},
    };
    // The failure text gives the key as its number, followed by the modifiers that were held.
    for (const Case& c : cases)
        EXPECT_EQ(c.command, command_for_key(c.key, c.shift, c.ctrl))
            << c.key << (c.shift ? " Shift" : "") << (c.ctrl ? " Ctrl" : "");
}

// Base of the tests that go through the whole program. The state lives in the globals app and
// fake, which outlast each test, so it is reset on both sides: before, to start from a known
// state, and after, so that no hook or message reaches the next test.
class RoomMessage : public ::testing::Test {
protected:
    // Made before SetUp runs and removed after TearDown. A loop that calls SetUp again for its
    // next case keeps this same object.
    WorkFolder folder;
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

    // The dialog answers OK with each of typed in turn, then Annuleren.
    static void type_in_dialog(std::vector<std::string> typed)
    {
        // The lambda owns its copy of the texts and the counter, and mutable lets the counter move
        // on between calls. With {61 x's, "Kort"} the first dialog gets the x's, the second
        // "Kort", and a third would be cancelled. Setting the hook again starts from the first
        // text.
        fake.edit_room_message = [typed, next = std::size_t(0)](std::string* text) mutable {
            // false stands for Annuleren and leaves the text as it was. An empty list therefore
            // cancels the first dialog.
            if (next >= typed.size()) return false;
            *text = typed[next++];
            return true;
        };
    }
};

TEST_F(RoomMessage, TheDialogSetsReplacesAndClearsItAndSaysWhatItRefuses)
{
    // opened_with has one entry for each time the dialog came up, holding the text it started
    // with. In the too-long case that is "Koffie" first, then the refused 61 x's, so the user can
    // shorten what was typed instead of starting over.
    struct Case {
        const char* what;
        const char* showing;
        std::vector<std::string> typed; // each OK in turn, then Annuleren
        const char* shown;
        std::vector<std::string> opened_with;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"a text", "", {"Koffie staat klaar"}, "Koffie staat klaar", {""}, {}},
        {"opens with the message that shows, replaced", "Koffie staat klaar", {"Laatste ronde"}, "Laatste ronde",
         {"Koffie staat klaar"}, {}},
        {"empty (Wissen, OK) clears", "Koffie staat klaar", {""}, "", {"Koffie staat klaar"}, {}},
        {"Annuleren changes nothing", "Koffie staat klaar", {}, "Koffie staat klaar", {"Koffie staat klaar"}, {}},
        {"too long: said, and the dialog again with the text", "Koffie", {std::string(61, 'x'), "Kort"}, "Kort",
         {"Koffie", std::string(61, 'x')}, {TOO_LONG}},
        {"a tab: said, and Annuleren keeps the old one", "Koffie", {"a\tb"}, "Koffie", {"Koffie", "a\tb"},
         {CONTROL}},
    };
    for (const Case& c : cases) {
        // The logs of dialogs and boxes are compared whole, so each case has to begin with empty
        // ones. The message and the dialog's answers are set after this, or the reset would take
        // them away.
        SetUp();
        // Written straight into the state, so that the dialog log holds only what the command
        // below brings about.
        copy_text(app.room_message, c.showing);
        type_in_dialog(c.typed);
        // Only the growth from here on counts, whatever was painted earlier.
        const int repaints = fake.repaints;
        platform_send_command(IDM_ROOM_MESSAGE);
        EXPECT_STREQ(c.shown, app.room_message) << c.what;
        EXPECT_EQ(c.opened_with, fake.room_message_dialogs) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
        // Both sides are bools: a repaint must come when the text differs and must stay away when
        // it does not. The std::string makes this a comparison of contents, where two char
        // pointers would compare addresses.
        EXPECT_EQ(std::string(c.shown) != c.showing, fake.repaints > repaints) << c.what << ": painted when changed";
    }
}

TEST_F(RoomMessage, IsNotASettingButIsOnThePageAsItsOwnField)
{
    // The script below names this file, so it is put in place before the load, which must then
    // have nothing to report.
    write_sound("TUNES\\start.wav");
    load_default_script("WEB 8080\nTUNE START TUNES\\start.wav\nEND PRO\nROUND 20 5 1 2\nEND\n");
    // gtest evaluates what follows << only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(fake.boxes.empty()) << box_texts().front();
    // The whole file is kept, to compare byte for byte after the dialog has closed.
    const std::string script_before = read_file("default.clk");
    type_in_dialog({"Nog \xC3\xA9\xC3\xA9n spel <b>x</b>"});
    // Drops what the load published, so that the last entry below can only come from the dialog's
    // command.
    fake.published.clear();
    platform_send_command(IDM_ROOM_MESSAGE);
    EXPECT_EQ(script_before, read_file("default.clk")) << "no dialog saves it";
    EXPECT_TRUE(fake.boxes.empty()) << "no question to save it either";
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(fake.published.empty()) << "the page is told at once";
    EXPECT_EQ("Nog \xC3\xA9\xC3\xA9n spel <b>x</b>", fake.published.back().bericht);
    const std::string json = snapshot_json(fake.published.back());
    EXPECT_NE(std::string::npos, json.find(",\"bericht\":\"Nog \\u00e9\\u00e9n spel <b>x</b>\"}")) << json;
    // A reload of the script leaves it: only a BERICHT line or the director changes it.
    platform_send_command(IDM_RELOAD);
    // The script has no BERICHT line, so reading it again gives no reason to clear the message.
    EXPECT_STREQ("Nog \xC3\xA9\xC3\xA9n spel <b>x</b>", app.room_message);
}

// BERICHT lines between the rounds: the change before the coffee break says
// so, the next change clears it.
const char* const COFFEE_EVENING = "TUNE START TUNES\\start.wav\n"
                                   "END PRO\n"
                                   "ROUND 0:02 0 0 0:01\n"
                                   "BERICHT   Koffiepauze \n"
                                   "ROUND 0:02 0 0 0:01\n"
                                   "BERICHT\n"
                                   "ROUND 0:02 0 0 0:01\n"
                                   "END\n";

TEST_F(RoomMessage, BerichtLinesSetAndClearItWhereTheInterpreterPassesThem)
{
    write_sound("TUNES\\start.wav");
    load_default_script(COFFEE_EVENING);
    // BERICHT is met twice in this script, with a text and alone, and the load may complain about
    // neither.
    EXPECT_TRUE(fake.boxes.empty()) << "the load check knows the line: " << box_texts().front();
    platform_send_command(IDM_BEGIN_SESSION);
    ASSERT_EQ(1, app.round_number);
    // The first BERICHT line stands after the first ROUND, so the opening round still has no
    // message.
    EXPECT_STREQ("", app.room_message);
    std::vector<std::string> seen;
    // Nine steps cover three rounds of 2 seconds' play and 1 second's pause. Should the session
    // stop early, the list comes out short and the comparison below fails.
    for (int i = 0; i < 9 && app.session_running; ++i) {
        platform_send_forced_tick();
        // Number and message are noted together, which pins the step where they change: the third
        // step already reads "2 Koffiepauze", the sixth "3 " with the message gone. The blanks
        // around Koffiepauze in the script do not reach the state.
        seen.push_back(std::to_string(app.round_number) + " " + app.room_message);
    }
    // Each round is 3 seconds; the line after a round's ROUND is read when the next begins.
    EXPECT_EQ((std::vector<std::string>{"1 ", "1 ", "2 Koffiepauze", "2 Koffiepauze", "2 Koffiepauze", "3 ", "3 ",
                                        "3 ", "3 "}),
              seen);
    EXPECT_TRUE(fake.boxes.empty());
    // 0 means that the interpreter passed over no line.
    EXPECT_EQ(0, app.skipped_line);
}

// A script that is no UTF-8 is Windows-1252: its e acute reaches the room whole.
TEST_F(RoomMessage, ABerichtLineOfAWindows1252ScriptShowsItsAccents)
{
    write_sound("TUNES\\start.wav");
    // The line stands before END PRO, so the load itself carries it out and no session has to
    // begin.
    load_default_script("TUNE START TUNES\\start.wav\nBERICHT Caf\xE9 open\nEND PRO\nROUND 0:02 0 0 0:01\nEND\n");
    // Reports each box as a failure of its own and does nothing when there are none.
    for (const std::string& box : box_texts()) ADD_FAILURE() << box;
    // The single byte E9 of the script has become the two bytes C3 A9, so the message is UTF-8 in
    // the state whatever the script was written in.
    EXPECT_STREQ("Caf\xC3\xA9 open", app.room_message);
}

TEST_F(RoomMessage, ARefusedBerichtLineIsSaidAtLoadAndPassedOverInTheSession)
{
    // Each line is tried in two places, before END PRO and between two rounds, because the refusal
    // is reported differently in each.
    struct Case {
        const char* what;
        std::string line;
        const char* refusal;
    } const cases[] = {
        {"too long", "BERICHT " + std::string(61, 'x'), TOO_LONG},
        {"a tab inside", "BERICHT Koffie\tklaar", CONTROL},
    };
    for (const Case& c : cases) {
        SetUp();
        write_sound("TUNES\\start.wav");
        // A message that already shows, to prove that a refused line neither replaces nor clears
        // it.
        copy_text(app.room_message, "Welkom");
        // Read outside a session: a box, and the message stays.
        load_default_script("TUNE START TUNES\\start.wav\n" + c.line + "\nEND PRO\nROUND 0:02 0 0 0:01\nEND\n");
        const std::vector<std::string> boxes = box_texts();
        // Two boxes come from one bad line: first the interpreter's own, then the load check's
        // list. An ASSERT, since both are indexed below.
        ASSERT_EQ(2u, boxes.size()) << c.what;
        EXPECT_EQ(std::string(c.refusal) + "\nVerbeter de regel BERICHT in het script.", boxes[0]) << c.what;
        // Searched for rather than compared whole, as the box may hold more than this sentence.
        // Lines count from 1, with TUNE START as the first.
        EXPECT_NE(std::string::npos, boxes[1].find("Regel 2: " + std::string(c.refusal) +
                                                   " De klok slaat deze regel over. Verbeter de tekst na BERICHT."))
            << c.what << ": the load check\n" << boxes[1];
        EXPECT_STREQ("Welkom", app.room_message) << c.what;

        // Between rounds in a session: passed over, named in the title.
        SetUp();
        write_sound("TUNES\\start.wav");
        copy_text(app.room_message, "Welkom");
        load_default_script("TUNE START TUNES\\start.wav\nEND PRO\nROUND 0:02 0 0 0:01\n" + c.line +
                            "\nROUND 0:02 0 0 0:01\nEND\n");
        // The load check has already complained about the line. Its box is dropped so that the
        // check for boxes below speaks of the session only.
        fake.boxes.clear();
        platform_send_command(IDM_BEGIN_SESSION);
        // Three steps play out the first round, 2 seconds and 1 of pause, and the third one reads
        // on past the bad line to the next ROUND.
        for (int i = 0; i < 3; ++i) platform_send_forced_tick();
        // Round 2 has begun, so the refusal did not hold up the session.
        EXPECT_EQ(2, app.round_number) << c.what;
        EXPECT_TRUE(fake.boxes.empty()) << c.what;
        EXPECT_EQ(4, app.skipped_line) << c.what;
        EXPECT_STREQ("Welkom", app.room_message) << c.what;
    }
}

TEST(RoomMessageCheckOfScript, KnowsTheBerichtLine)
{
    // Calls every path a file, so the tune s.wav need not exist and only the BERICHT line can give
    // a problem.
    const auto none = [](const std::string&) { return PathKind::file; };
    struct Case {
        const char* what;
        std::string line;
        std::string problem; // "" for none
    } const cases[] = {
        {"a text", "BERICHT Koffie staat klaar", ""},
        {"alone: clears", "BERICHT", ""},
        {"any letter case", "bericht Laatste ronde", ""},
        {"UTF-8 and HTML-like", "BERICHT Nog \xC3\xA9\xC3\xA9n <spel>", ""},
        {"outside the code page: shown as ?", "BERICHT \xCE\xB1", ""},
        {"61 characters", "BERICHT " + std::string(61, 'x'),
         std::string(TOO_LONG) + " De klok slaat deze regel over. Verbeter de tekst na BERICHT."},
        {"a tab inside", "BERICHT a\tb",
         std::string(CONTROL) + " De klok slaat deze regel over. Verbeter de tekst na BERICHT."},
        {"Latin-1 bytes", "BERICHT caf\xE9",
         std::string(NOT_UTF8) + " De klok slaat deze regel over. Verbeter de tekst na BERICHT."},
    };
    for (const Case& c : cases) {
        const std::string script = "TUNE START s.wav\nEND PRO\nROUND 20 5 1 2\n" + c.line + "\nROUND 20 5 1 2\nEND\n";
        const std::vector<ScriptProblem> problems = check_script(script, none);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0].text);
            continue;
        }
        // Exactly one problem: the lines after the bad one are still read as usual and add none of
        // their own.
        ASSERT_EQ(1u, problems.size()) << c.what;
        EXPECT_EQ(4, problems[0].line) << c.what;
        EXPECT_EQ(c.problem, problems[0].text) << c.what;
    }
}

TEST_F(RoomMessage, APhonesMessageIsTakenAsTheDialogsUnlessABoxHasTheKeys)
{
    load_default_script("TUNE START TUNES\\start.wav\nEND PRO\nROUND 20 5 1 2\nEND\n");
    // Calls the clock's side directly, with no web server in between. The outcome returned is what
    // the phone gets to hear.
    const auto send = [](const char* text) { return on_remote_command(int(RemoteAction::message), text); };
    EXPECT_EQ(RemoteOutcome::done, send("Laatste ronde"));
    EXPECT_STREQ("Laatste ronde", app.room_message);
    EXPECT_STREQ("bediend via telefoon", app.status_text);
    EXPECT_EQ(RemoteOutcome::done, send(""));
    EXPECT_STREQ("", app.room_message) << "Wissen";

    // While a box stands, or a save runs, nothing changes, as for a command,
    // and the phone hears why.
    RemoteOutcome behind_box = RemoteOutcome::done;
    // Runs while show_box is still waiting for its answer, which is the moment a phone's message
    // has to be turned away. behind_box starts as done, so the check below also fails if this hook
    // is never called. It refers to locals of the test and must not be called after the test has
    // ended.
    fake.on_message_box = [&behind_box, &send](const MessageBoxCall&) {
        behind_box = send("Koffie staat klaar");
        return ANSWER_OK;
    };
    show_box("Een vraag", "Tafeltempo", BOX_OK);
    EXPECT_EQ(RemoteOutcome::box_open, behind_box);
    EXPECT_STREQ("", app.room_message);
    // Set by hand, to stand in for a save under way.
    app.saving = 1;
    EXPECT_EQ(RemoteOutcome::saving, send("Koffie staat klaar"));
    // Put back before the last message, which would otherwise be answered with saving and never
    // reach the check of its text.
    app.saving = 0;
    EXPECT_STREQ("", app.room_message);
    // The clock checks again what the server let through.
    EXPECT_EQ(RemoteOutcome::text_refused, send("a\tb"));
    EXPECT_STREQ("", app.room_message);
}

} // namespace
