// Ctrl+Z: the last Vooruit, Volgende ronde or Afbreken taken back within ten
// minutes, the time since counted as a restart counts it, without the gap's
// signals; the aborted evening's record kept aside meanwhile. And the question
// before the clock closes during a session.
#include "app/close_question.h"
#include "app/command_dispatch.h"
#include "app/undo_commands.h"
#include "clock/room_message_commands.h"
#include "clock_place.h"
#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Three rounds of 10:00 with alarms at 3:00 and 1:00 before the end and 2:00 of change.
const char* const UNDO_EVENING = "COLOR FGDA 250 240 10\r\n"
                                 "COLOR BKDA 10 120 30\r\n"
                                 "COLOR FGDB 255 255 255\r\n"
                                 "COLOR BKDB 120 20 90\r\n"
                                 "TUNE START TUNES\\start.wav\r\n"
                                 "TUNE ALARM1 TUNES\\alarm.wav\r\n"
                                 "TUNE BREAK TUNES\\pauze.wav\r\n"
                                 "END PRO\r\n"
                                 "ROUND 10:00 3:00 1:00 2:00\r\n"
                                 "ROUND 10:00 3:00 1:00 2:00\r\n"
                                 "ROUND 10:00 3:00 1:00 2:00\r\n"
                                 "END\r\n";

// Each test starts in round 1 of UNDO_EVENING with the session running. The table tests call SetUp
// again for each row, so one row's pauses, undo deadline and session do not reach the next.
class Undo : public ::testing::Test {
protected:
    // A member, so the folder outlives TearDown and is there for all the SetUp calls of one test.
    WorkFolder folder;

    void SetUp() override
    {
        // Comes first because SetUp also runs in the middle of a test, over an evening that may
        // still be running, paused or aborted.
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
        write_sound("TUNES\\alarm.wav");
        write_sound("TUNES\\pauze.wav");
        load_default_script(UNDO_EVENING);
        platform_send_command(IDM_BEGIN_SESSION);
        ASSERT_EQ(1, app.round_number);
    }
    void TearDown() override { reset_fake_and_state(); }

    // The name is relative, so it is looked up in the current directory.
    static bool there(const char* name) { return std::filesystem::exists(name); }
};

// Fills a table column where nothing happens, so the loops can call each function pointer without
// a null check.
void no_more() {}
void pause_clock() { platform_send_command(IDM_PAUSE); }
// 200 s more of round 1, the wall clock going along.
void later() { run_clock_seconds(200); }
// Used before the key under test, to show that a second key replaces the first as the one taken
// back.
void forward() { platform_send_command(IDM_FORWARD); }

// One row runs in the order before, key, between, gap, Ctrl+Z. The gaps stay under 600 s, because
// at ten minutes nothing is left to take back.
struct UndoCase {
    const char* what;
    void (*before)(); // after 100 s of round 1, before the key
    int key;          // the command taken back
    void (*between)(); // right after it
    int gap_s;        // seconds between the key and Ctrl+Z
    ClockPlace after; // once taken back
};

// 100 s into round 1: 620 s left of the round, 500 of play.
const UndoCase UNDO_CASES[] = {
    {"Afbreken, a minute later", no_more, IDM_ABORT, no_more, 60, {1, 560, 440, 0, 0}},
    {"Volgende ronde, a minute later", no_more, IDM_NEXT_ROUND, no_more, 60, {1, 560, 440, 0, 0}},
    {"Vooruit, a minute later", no_more, IDM_FORWARD, no_more, 60, {1, 560, 440, 0, 0}},
    {"Afbreken, into the change", no_more, IDM_ABORT, no_more, 530, {1, 90, 90, 0, 1}},
    // 300 s in, 420 s left: 500 s later round 2 has run 80 s.
    {"Afbreken, across the round's end", later, IDM_ABORT, no_more, 500, {2, 640, 520, 0, 0}},
    {"Volgende ronde, across the round's end", later, IDM_NEXT_ROUND, no_more, 500, {2, 640, 520, 0, 0}},
    {"Volgende ronde while paused: the pause holds its seconds", pause_clock, IDM_NEXT_ROUND, no_more, 300,
     {1, 620, 500, 1, 0}},
    {"Afbreken while paused", pause_clock, IDM_ABORT, no_more, 300, {1, 620, 500, 1, 0}},
    // Vooruit goes to alarm 1 and steps once: 3:00 of play left.
    {"one level: Vooruit, then Volgende ronde, takes back the latter", forward, IDM_NEXT_ROUND, no_more, 0,
     {1, 300, 180, 0, 0}},
    {"Volgende ronde, then paused in round 2", no_more, IDM_NEXT_ROUND, pause_clock, 60, {1, 560, 440, 0, 0}},
};

// The expected place is the one at the key plus the gap. A round lasts 600 + 120 = 720 s, so a key
// at 100 s and a gap of 60 leave 720 - 160 = 560, of which 440 is play. With a gap of 530 the
// clock is 630 s in, past the play, and both counts show the 90 s left of the change. A pause from
// before the key stops this counting; a pause made after it, in round 2, does not.
TEST_F(Undo, TakesBackTheLastKeyWithTheTimeSinceCounted)
{
    for (const UndoCase& c : UNDO_CASES) {
        // The framework has already run SetUp once; this call gives each row its own new evening.
        SetUp();
        run_clock_seconds(100);
        c.before();
        platform_send_command(c.key);
        c.between();
        run_clock_seconds(c.gap_s);
        // Cleared after the gap, so that what the key and the gap itself played does not count,
        // only what Ctrl+Z plays.
        fake.sounds_played.clear();
        // Checked before the undo; without it the zero expected afterwards could also mean that
        // the key never opened a deadline.
        EXPECT_NE(0u, app.undo_until_ms) << c.what;
        platform_send_command(IDM_UNDO);
        EXPECT_EQ(1, app.session_running) << c.what;
        EXPECT_EQ(c.after, clock_place()) << c.what;
        EXPECT_STREQ(UNDO_STATUS_TEXT, app.status_text) << c.what;
        EXPECT_TRUE(fake.sounds_played.empty()) << c.what << ": the gap's signals are not played";
        EXPECT_TRUE(there("default.sessie")) << c.what << ": the record is the evening's again";
        EXPECT_FALSE(there("default.sessie.afgebroken")) << c.what;
        EXPECT_EQ(0u, app.undo_until_ms) << c.what << ": one level";
        // And it goes on from there as if never interrupted.
        const int total = app.total_remaining;
        // The smallest total in the table is 90, so ten more seconds reach no round's end and a
        // running clock loses exactly ten. A paused one must lose none.
        run_clock_seconds(10);
        EXPECT_EQ(c.after.paused ? total : total - 10, app.total_remaining) << c.what;
    }
}

// The message to the room comes back as it stood before the key: one a
// passed BERICHT line set goes, one the director set stays.
TEST_F(Undo, TheMessageToTheRoomComesBackAsItStood)
{
    // The BERICHT line stands between the first two rounds, so going on to round 2 passes it and
    // sets the message.
    const char* const coffee_evening = "TUNE START TUNES\\start.wav\r\n"
                                       "END PRO\r\n"
                                       "ROUND 10:00 3:00 1:00 2:00\r\n"
                                       "BERICHT Koffiepauze\r\n"
                                       "ROUND 10:00 3:00 1:00 2:00\r\n"
                                       "END\r\n";
    struct Case {
        const char* what;
        const char* set; // by the director before the key; nullptr: none
        int key;
        const char* after_key;
        const char* after_undo;
    } const cases[] = {
        {"Volgende ronde passed a BERICHT line", nullptr, IDM_NEXT_ROUND, "Koffiepauze", ""},
        {"Afbreken with the director's message", "Tafel 5: arbitrage", IDM_ABORT, "Tafel 5: arbitrage",
         "Tafel 5: arbitrage"},
        {"Vooruit with the director's message", "Nog een spel", IDM_FORWARD, "Nog een spel", "Nog een spel"},
    };
    for (const Case& c : cases) {
        // The steps of SetUp are repeated by hand because this test needs another script; only the
        // start sound is named in it.
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
        load_default_script(coffee_evening);
        platform_send_command(IDM_BEGIN_SESSION);
        run_clock_seconds(100);
        if (c.set) {
            // An empty return is taken as success, so a refused message stops the test here
            // instead of failing later.
            ASSERT_STREQ("", set_room_message(c.set)) << c.what;
        }
        platform_send_command(c.key);
        // Shows first what the key did to the message. In the BERICHT row it must have changed, or
        // the undo would have nothing to restore.
        EXPECT_STREQ(c.after_key, app.room_message) << c.what;
        run_clock_seconds(30);
        platform_send_command(IDM_UNDO);
        EXPECT_EQ(1, app.round_number) << c.what;
        EXPECT_STREQ(c.after_undo, app.room_message) << c.what;
    }
}

// Pins the edge of the ten minutes: at 599 s after the key the undo is open, at 600 s it is gone.
TEST_F(Undo, TenMinutesAndTheRecordKeptAside)
{
    run_clock_seconds(100);
    platform_send_command(IDM_ABORT);
    EXPECT_EQ(0, app.session_running);
    EXPECT_FALSE(there("default.sessie")) << "no evening runs: nothing to resume at a restart";
    EXPECT_TRUE(there("default.sessie.afgebroken")) << "kept aside";
    // No session runs and no command is sent from here to the checks, so passing time alone must
    // close the undo and remove the kept record.
    run_clock_seconds(599);
    EXPECT_NE(0u, app.undo_until_ms) << "9:59 later";
    EXPECT_TRUE(there("default.sessie.afgebroken"));
    run_clock_seconds(1);
    EXPECT_EQ(0u, app.undo_until_ms) << "10:00 later";
    EXPECT_FALSE(there("default.sessie.afgebroken")) << "removed";
    // A late Ctrl+Z must do nothing: no evening comes back and the status line does not claim one
    // did.
    platform_send_command(IDM_UNDO);
    EXPECT_EQ(0, app.session_running) << "too late";
    EXPECT_STRNE(UNDO_STATUS_TEXT, app.status_text);
}

// Here the key comes first and the function after it. The row only asks whether an undo is open
// and does not carry it out.
struct NothingCase {
    const char* what;
    void (*after)(); // after Volgende ronde or Afbreken 100 s into round 1
    int key;
    bool available;
};

// A new evening drops the undo, while Longer or a pause after the key leaves it open.
void start_again() { platform_send_command(IDM_BEGIN_SESSION); }
void longer() { platform_send_command(IDM_LONGER); }

TEST_F(Undo, WhatLeavesSomethingToTakeBack)
{
    const NothingCase cases[] = {
        {"Afbreken, then a new evening started", start_again, IDM_ABORT, false},
        {"Afbreken, nothing since", no_more, IDM_ABORT, true},
        {"Volgende ronde, then Longer", longer, IDM_NEXT_ROUND, true},
        {"Volgende ronde, then paused", pause_clock, IDM_NEXT_ROUND, true},
        {"Langer alone is not taken back", no_more, IDM_LONGER, false},
        {"Korter alone is not taken back", no_more, IDM_SHORTER, false},
        {"Start/Pauze is not taken back", no_more, IDM_START_PAUSE, false},
    };
    for (const NothingCase& c : cases) {
        SetUp();
        run_clock_seconds(100);
        platform_send_command(c.key);
        c.after();
        EXPECT_EQ(c.available, undo_available()) << c.what;
    }
    // A round that ends by itself (the program's own Volgende ronde) is no key.
    SetUp();
    // 720 s is the whole of round 1, play and change, so round 2 begins without a key. The
    // Afbreken that follows shows that a key pressed in that round does open an undo.
    run_clock_seconds(720);
    ASSERT_EQ(2, app.round_number);
    EXPECT_FALSE(undo_available()) << "a round ended by the clock";
    platform_send_command(IDM_ABORT);
    EXPECT_TRUE(undo_available()) << "Afbreken in round 2";
}

// The undo compares the script with the one the evening ran on. When it refuses, the running round
// is untouched and the undo is used up, so putting the old script back does not reopen it.
TEST_F(Undo, AChangedScriptIsNotTakenBack)
{
    run_clock_seconds(100);
    platform_send_command(IDM_NEXT_ROUND);
    ASSERT_EQ(2, app.round_number);
    // Rewritten after the session has loaded it, so the change is seen only if the undo looks at
    // the file again. The std::string is needed because a char pointer and a literal cannot be
    // added.
    write_file("default.clk", std::string(UNDO_EVENING) + "# changed\r\n");
    platform_send_command(IDM_UNDO);
    EXPECT_EQ(2, app.round_number) << "the evening goes on as it was";
    EXPECT_EQ(1, app.session_running);
    EXPECT_STREQ(UNDO_REFUSED_TEXT, app.status_text);
    EXPECT_FALSE(undo_available());
}

// Shift makes no difference to Ctrl+Z, and 0 stands for a key without a command.
TEST_F(Undo, CtrlZIsTheKey)
{
    struct KeyCase {
        int key;
        bool shift, ctrl;
        int command;
    } const keys[] = {
        {KEY_Z, false, true, IDM_UNDO},
        {KEY_Z, true, true, IDM_UNDO},
        {KEY_Z, false, false, 0},      // Z alone does nothing
        {KEY_F2, false, true, IDM_NEXT_ROUND}, // Ctrl with another key: as without
        {KEY_F3, false, false, IDM_ABORT},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(k.command, command_for_key(k.key, k.shift, k.ctrl)) << k.key << " " << k.shift << k.ctrl;
}

// The answer is given only if a box appears. The idle row holds Nee, so it would fail to close if
// the question were asked after all.
struct CloseCase {
    const char* what;
    bool session;
    int answer;
    bool closes;
    bool asked;
};

TEST_F(Undo, ClosingDuringASessionAsks)
{
    const CloseCase cases[] = {
        {"idle: closes without a question", false, ANSWER_NO, true, false},
        {"in a session, Nee: the evening goes on", true, ANSWER_NO, false, true},
        {"in a session, Ja: closes, the record stays", true, ANSWER_YES, true, true},
    };
    for (const CloseCase& c : cases) {
        SetUp();
        // Idle is reached through Afbreken, which also moves the record aside. At the close the
        // undo is still open, 100 s old, and that alone must not raise the question.
        if (!c.session) platform_send_command(IDM_ABORT);
        run_clock_seconds(100);
        // Copied into the lambda, because the fake keeps the handler after this pass of the loop
        // has ended.
        const int answer = c.answer;
        fake.on_message_box = [answer](const MessageBoxCall&) { return answer; };
        fake.boxes.clear();
        EXPECT_EQ(c.closes, may_close_clock()) << c.what;
        // Fatal on a wrong count, because the next checks read the first box and an empty list has
        // none.
        ASSERT_EQ(c.asked ? 1u : 0u, fake.boxes.size()) << c.what;
        if (c.asked) {
            EXPECT_EQ(CLOSE_QUESTION_TEXT, fake.boxes[0].text) << c.what;
            EXPECT_EQ(BOX_YESNO | BOX_ICONQUESTION | BOX_DEFBUTTON2, fake.boxes[0].style) << c.what << ": Nee the default";
        }
        // The function only gives the answer: even after Ja the session still runs and its record
        // is still on disk.
        EXPECT_EQ(c.session ? 1 : 0, app.session_running) << c.what;
        EXPECT_EQ(c.session, there("default.sessie")) << c.what;
    }
}

} // namespace
