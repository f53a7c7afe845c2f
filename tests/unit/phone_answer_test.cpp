// The paired phone: the clock's own decision on each of its commands (done,
// or refused and why), and its pairing code kept in the session's record so
// that a restart that goes on with the evening keeps it paired.
#include "app/command_dispatch.h"
#include "app/remote_commands.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/remote_action.h"
#include "core/resource.h"
#include "fake_platform.h"
#include "script/session_record.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two rounds, so that Volgende ronde in round 1 has a round to go to and undo has something to
// take back. The tests below count on the BEDIENING line for a pairing code in app.remote_secret.
const char* const PHONE_EVENING = "TUNE START TUNES\\start.wav\r\n"
                                  "WEB 8080 BEDIENING\r\n"
                                  "END PRO\r\n"
                                  "ROUND 10:00 3:00 1:00 2:00\r\n"
                                  "ROUND 10:00 3:00 1:00 2:00\r\n"
                                  "END\r\n";

class PhoneAnswer : public ::testing::Test {
protected:
    // Lives as long as the test object, so the rows that call SetUp again, and the restart below,
    // work in the same folder with the files already written there.
    WorkFolder folder;

    // The order counts: the sound the script names exists before the script is loaded, and the
    // session begins only once there is a script. Afterwards the clock is in round 1.
    void SetUp() override
    {
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
        load_default_script(PHONE_EVENING);
        platform_send_command(IDM_BEGIN_SESSION);
    }
    void TearDown() override { reset_fake_and_state(); }
};

struct OutcomeCase {
    const char* what;
    RemoteAction action;
    int around; // 0: nothing, 1: inside a box, 2: during a save, 3: after Volgende ronde
    RemoteOutcome outcome;
    // Shows whether the action really took place, apart from the answer given: a refused
    // next_round must leave round 1.
    int round_after;
};

TEST_F(PhoneAnswer, TheClocksOwnDecision)
{
    // In the "taken back" row the round goes from 1 to 2 and back to 1. A number that is no action
    // answers done and changes no round.
    const OutcomeCase cases[] = {
        {"done", RemoteAction::longer, 0, RemoteOutcome::done, 1},
        {"a box open on the laptop", RemoteAction::next_round, 1, RemoteOutcome::box_open, 1},
        {"a save running", RemoteAction::next_round, 2, RemoteOutcome::saving, 1},
        {"nothing to take back", RemoteAction::undo, 0, RemoteOutcome::nothing_to_undo, 1},
        {"taken back", RemoteAction::undo, 3, RemoteOutcome::done, 1},
        {"no such action", RemoteAction(REMOTE_ACTION_COUNT), 0, RemoteOutcome::done, 1},
    };
    for (const OutcomeCase& c : cases) {
        // The framework calls SetUp once per test, not per row; called here again, it gives each
        // row a fresh evening in round 1.
        SetUp();
        run_clock_seconds(10);
        RemoteOutcome got = RemoteOutcome::done;
        // Captures by reference, so that the answer reaches this row's variable also when the
        // command is sent from inside the box's callback.
        const auto send = [&] { got = on_remote_command(int(c.action)); };
        if (c.around == 1) {
            // The fake calls this while show_box waits for its answer, which is the only moment
            // the command meets an open box; sent after show_box returns, it would find none.
            fake.on_message_box = [&](const MessageBoxCall&) {
                send();
                return ANSWER_OK;
            };
            show_box("Een venster", "Tafeltempo", BOX_OK);
        } else if (c.around == 2) {
            // No save runs here: the flag alone stands for one, and is put back after the command.
            app.saving = 1;
            send();
            app.saving = 0;
        } else {
            if (c.around == 3) platform_send_command(IDM_NEXT_ROUND);
            send();
        }
        EXPECT_EQ(int(c.outcome), int(got)) << c.what;
        EXPECT_EQ(c.round_after, app.round_number) << c.what;
    }
    // Each refusal has its reason for the phone; done has none.
    EXPECT_STREQ("", REMOTE_OUTCOME_TEXTS[int(RemoteOutcome::done)]);
    EXPECT_STREQ("Niet uitgevoerd: op de laptop staat een venster open",
                 REMOTE_OUTCOME_TEXTS[int(RemoteOutcome::box_open)]);
    EXPECT_STREQ("Niet uitgevoerd: de klok slaat het script op", REMOTE_OUTCOME_TEXTS[int(RemoteOutcome::saving)]);
}

TEST(SessionRecordCode, KeptInTheTextAndChecked)
{
    SessionRecord r;
    r.script = "default.clk";
    r.round = 2;
    r.left = 100;
    r.screen = RecordScreen::window;
    r.code = "00112233445566778899aabbccddeeff";
    const std::string text = format_session_record(r);
    SessionRecord back;
    ASSERT_TRUE(parse_session_record(text, &back));
    EXPECT_EQ(r.code, back.code);
    EXPECT_EQ(RecordScreen::window, back.screen);

    // Without a screen line the code must still be read, and the code line is now the last of the
    // text, which the cut below relies on.
    r.screen = RecordScreen::unsaid;
    const std::string plain = format_session_record(r);
    ASSERT_TRUE(parse_session_record(plain, &back)) << "a code without a screen line";
    EXPECT_EQ(r.code, back.code);

    const std::string line = "code " + r.code + "\r\n";
    // Takes the code line off the end: 5 characters for "code ", 32 digits and 2 for the line end,
    // 39 in all. A record line added after the code would make this cut the wrong bytes.
    const std::string without = plain.substr(0, plain.size() - line.size());
    struct Case {
        const char* what;
        std::string bytes;
    } const damaged[] = {
        {"too short", without + "code 0011\r\n"},
        {"upper case", without + "code 00112233445566778899AABBCCDDEEFF\r\n"},
        {"not hex", without + "code 0011223344556677889zaabbccddeeff\r\n"},
        {"twice", plain + line},
        {"before the screen line", without + line + "screen window\r\n"},
        {"empty", without + "code \r\n"},
    };
    // One bad code line makes the whole record unreadable, not just the code. The "not hex" row
    // has the right length of 32, so only its z can be the reason.
    for (const Case& c : damaged) EXPECT_FALSE(parse_session_record(c.bytes, &back)) << c.what;
}

struct RestartCase {
    const char* what;
    int answer;
    // Also tells whether the session must be running afterwards, since keeping the code and going
    // on with the evening go together.
    bool same_code;
};

TEST_F(PhoneAnswer, ARestartThatGoesOnKeepsThePhonePaired)
{
    const RestartCase cases[] = {
        {"Ja: the evening goes on, the phone stays paired", ANSWER_YES, true},
        {"Nee: a new code", ANSWER_NO, false},
    };
    for (const RestartCase& c : cases) {
        SetUp();
        // A copy, as the reset and the reload below replace what app.remote_secret holds.
        const std::string code = app.remote_secret;
        ASSERT_EQ(32u, code.size()) << c.what;
        run_clock_seconds(30);
        EXPECT_NE(std::string::npos, read_file("default.sessie").find("code " + code + "\r\n")) << c.what;
        // Killed and started again a minute later: another run's generator.
        const std::int64_t wall = fake.wall_ms + 60000;
        // Clears the program's state but not the folder, so default.sessie survives as it would
        // after a kill. The wall time is taken before this and put back after it, one minute on.
        reset_fake_and_state();
        fake.wall_ms = wall;
        fake.now_ms = 5000;
        // Another starting byte makes the reload draw a different code. With the same one, the Ja
        // row could pass without anything being restored.
        fake.next_random_byte = 0x80;
        const int answer = c.answer;
        fake.on_message_box = [answer](const MessageBoxCall&) { return answer; };
        platform_send_command(IDM_RELOAD);
        // Read between the reload, which makes a new code, and the offer, which may put the old
        // one back; the Nee row must end with exactly this one.
        const std::string fresh = app.remote_secret;
        ASSERT_NE(code, fresh) << c.what;
        platform_send_command(IDM_OFFER_RESUME);
        EXPECT_EQ(c.same_code ? code : fresh, std::string(app.remote_secret)) << c.what;
        ASSERT_FALSE(fake.web_remotes.empty()) << c.what;
        // The last call must carry the code now in force; otherwise the server would go on with
        // the reload's code and turn the paired phone away after Ja.
        EXPECT_EQ((FakePlatform::RemoteCall{true, app.remote_secret}), fake.web_remotes.back())
            << c.what << ": the server told";
        EXPECT_EQ(c.same_code ? 1 : 0, app.session_running) << c.what;
    }
}

// The phone shows "Ongedaan maken" for as long as the clock can take back.
TEST_F(PhoneAnswer, ThePageIsToldWhileSomethingCanBeTakenBack)
{
    run_clock_seconds(10);
    ASSERT_FALSE(fake.published.empty());
    EXPECT_FALSE(fake.published.back().undo);
    // The key is left out while there is nothing to take back, rather than sent as false.
    EXPECT_EQ(std::string::npos, snapshot_json(fake.published.back()).find("undo")) << "the usual word as it was";
    on_remote_command(int(RemoteAction::next_round));
    // No clock time runs between the command and this check: the command itself must publish the
    // new state.
    EXPECT_TRUE(fake.published.back().undo);
    EXPECT_NE(std::string::npos, snapshot_json(fake.published.back()).find(",\"undo\":true}"));
    // 600 seconds without another command: the chance to take back lapses by itself, and the page
    // must be told that too.
    run_clock_seconds(600);
    EXPECT_FALSE(fake.published.back().undo) << "ten minutes later";
}

} // namespace
