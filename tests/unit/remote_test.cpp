// Control from a paired phone as the portable heart decides it: the secret
// from the system's generator, what the server is told, each action as the
// command of its key, refused while a box has the keys or a save runs, the
// title's word for it, the WEB line's BEDIENING and its saves, and the secret
// kept out of every file.
#include "app/command_dispatch.h"
#include "app/remote_commands.h"
#include "clock/clock_text.h"
#include "clock/remote_secret.h"
#include "clock/web_clock.h"
#include "core/app_state.h"
#include "core/evening_row.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/remote_action.h"
#include "core/resource.h"
#include "fake_platform.h"
#include "script/script_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using RemoteCall = FakePlatform::RemoteCall;

// Thirty-two hex digits for sixteen bytes. After a reset the fake generator counts up from 00, so
// the first secret made in a test is this one, and a test that finds SECOND_SECRET knows that a
// second draw was made.
const std::string FIRST_SECRET = "009e604a6e419cd6a010ed980eea3d8a";
const std::string SECOND_SECRET = "10fc1302d7339bf5d96dc9618a7b867d";
const std::string NO_SECRET_BOX = "Er kon geen geheime code gemaakt worden; bediening vanaf telefoon blijft uit.";

// app and fake are globals that outlive a test, so both are reset on either side of each one. The
// folder is a member and so is constructed before SetUp runs and destroyed after TearDown; the
// tests read their scripts and records back by bare file name.
class Remote : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that nothing from an earlier test is in place when the sound
        // is written. The scripts below name this file as their START tune.
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
    }
    void TearDown() override { reset_fake_and_state(); }

    // The last thing the server heard. With no call at all it gives a text that no real call
    // carries, so "never told" can be told apart from {false, ""}, which is a real call that
    // switches control off.
    static RemoteCall last_told()
    {
        return fake.web_remotes.empty() ? RemoteCall{false, "(never told)"} : fake.web_remotes.back();
    }

    WorkFolder folder;
};

// ---- The secret --------------------------------------------------------------------

TEST_F(Remote, SecretIsTheGeneratorsBytesInLowercaseHex)
{
    // The generator counts up from first_byte and rolls over after ff: from f8 it gives the eight
    // bytes f8 to ff and then 00 to 07. That row also catches a sign slip or a lost leading zero
    // in the hex.
    struct Case {
        const char* what;
        unsigned char first_byte;
        std::string secret;
    } const cases[] = {
        {"bytes 00 to 0f", 0x00, FIRST_SECRET},
        {"high bytes in lower case", 0xf0, "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"},
        {"wrapping past ff", 0xf8, "f8f9fafbfcfdfeff0001020304050607"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        fake.next_random_byte = c.first_byte;
        // Permission has to be there before the port is set, because switching the page on is what
        // makes the secret and tells the server.
        app.web_remote = 1;
        set_web_port(8080);
        EXPECT_EQ(c.secret, app.remote_secret) << c.what;
        // One request for the whole secret, not one for each byte.
        EXPECT_EQ(1, fake.random_requests) << c.what;
        EXPECT_EQ((RemoteCall{true, c.secret}), last_told()) << c.what;
        EXPECT_TRUE(fake.boxes.empty()) << c.what;
    }
    // This leans on the loop above: the state still holds the secret of the last row, the one that
    // starts at f8. A row added after it changes the link expected here.
    EXPECT_EQ("http://192.168.1.20:8080/#bediening=f8f9fafbfcfdfeff0001020304050607",
              remote_link("192.168.1.20", 8080));
}

TEST_F(Remote, NoLinkWithoutASecret)
{
    // SetUp has just reset the state, so there is no secret yet. The link comes back empty instead
    // of carrying an empty code, and the zero requests show that asking has no side effect.
    EXPECT_EQ("", remote_link("192.168.1.20", 8080));
    EXPECT_EQ(0, fake.random_requests) << "asking for the link makes no secret";
}

// A generator that fails leaves no secret at all, control off and one box;
// a secret made before is not trusted either.
TEST_F(Remote, FailingGeneratorLeavesControlOff)
{
    // The first half fails when the secret is made for the first time, the second half when an
    // existing one is renewed. Either way the secret is empty, the server is told off and one
    // warning box appears, while the page keeps its port.
    fake.random_fails = true;
    app.web_remote = 1;
    set_web_port(8080);
    EXPECT_STREQ("", app.remote_secret);
    EXPECT_EQ((RemoteCall{false, ""}), last_told());
    EXPECT_EQ(std::vector<std::string>{NO_SECRET_BOX}, box_texts());
    EXPECT_EQ(BOX_ICONWARNING, fake.boxes.back().style);
    EXPECT_EQ("", remote_link("192.168.1.20", 8080));
    EXPECT_EQ(8080, app.web_port) << "the page itself stays on";

    reset_fake_and_state();
    app.web_remote = 1;
    set_web_port(8080);
    // Without a secret in place first, the empty secret checked below would prove nothing about
    // the old one being wiped.
    ASSERT_EQ(FIRST_SECRET, app.remote_secret);
    fake.random_fails = true;
    // The renewal reports failure and does not fall back on the old secret: it is cleared and the
    // server is told so.
    EXPECT_FALSE(renew_remote_secret());
    EXPECT_STREQ("", app.remote_secret);
    EXPECT_EQ((RemoteCall{false, ""}), last_told()) << "the phone paired with the old secret loses control";
    EXPECT_EQ(std::vector<std::string>{NO_SECRET_BOX}, box_texts());
}

// "Nieuwe code": a new secret, and the server knows it at once.
TEST_F(Remote, NewCodeReplacesTheSecretAtTheServer)
{
    // Three draws follow one another here: 00 to 0f when the page goes on, 10 to 1f at the first
    // renewal and 20 to 2f at the second. Each expected text therefore shows which draw the secret
    // came from.
    app.web_remote = 1;
    set_web_port(8080);
    ASSERT_EQ(FIRST_SECRET, app.remote_secret);
    EXPECT_TRUE(renew_remote_secret());
    EXPECT_EQ(SECOND_SECRET, app.remote_secret);
    EXPECT_EQ((RemoteCall{true, SECOND_SECRET}), last_told());

    // With control not allowed the new secret is made and kept, and the server hears none.
    app.web_remote = 0;
    // The app keeps the new secret, yet the call to the server carries an empty text: a secret is
    // handed over only together with permission.
    EXPECT_TRUE(renew_remote_secret());
    EXPECT_EQ("20ee726e5a98049db51f056a61babc5e", std::string(app.remote_secret));
    EXPECT_EQ((RemoteCall{false, ""}), last_told());
    EXPECT_TRUE(fake.boxes.empty());
}

// Control is on only when allowed and the page is on; a secret is made the
// first time it is needed, never otherwise.
TEST_F(Remote, WhatTheServerIsToldForEachSetting)
{
    // Permission, the page and an existing secret are varied against each other. A request to the
    // generator is expected in the first row alone, where control is really on and there is
    // nothing to hand out yet.
    struct Case {
        const char* what;
        int remote, port;
        bool had_secret;
        RemoteCall told;
        int random_requests;
    } const cases[] = {
        {"allowed, page on, no secret yet: one is made", 1, 8080, false, {true, FIRST_SECRET}, 1},
        {"allowed, page on, a secret: kept", 1, 8080, true, {true, SECOND_SECRET}, 0},
        {"allowed, page off: off, no secret made", 1, 0, false, {false, ""}, 0},
        {"allowed, page off, a secret: off and not handed out", 1, 0, true, {false, ""}, 0},
        {"not allowed, page on: off", 0, 8080, false, {false, ""}, 0},
        {"not allowed, page on, a secret: off", 0, 8080, true, {false, ""}, 0},
        {"not allowed, page off: off", 0, 0, false, {false, ""}, 0},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        // An existing secret is given the second value on purpose. A newly made one would be
        // FIRST_SECRET, so a secret that was needlessly replaced would show in the comparison.
        if (c.had_secret) copy_text(app.remote_secret, SECOND_SECRET.c_str());
        app.web_remote = c.remote;
        // The port is written straight into the state, not through set_web_port, so that
        // apply_remote is the only one that speaks to the server. The whole list of calls is then
        // compared with exactly one entry.
        app.web_port = c.port;
        apply_remote();
        EXPECT_EQ(std::vector<RemoteCall>{c.told}, fake.web_remotes) << c.what;
        EXPECT_EQ(c.random_requests, fake.random_requests) << c.what;
    }
}

// The page going off takes control with it; coming back on gives it back.
TEST_F(Remote, ControlFollowsThePage)
{
    app.web_remote = 1;
    set_web_port(8080);
    set_web_port(0);
    EXPECT_EQ((RemoteCall{false, ""}), last_told());
    // A port that cannot be opened leaves the page off, and control has to follow the page as it
    // really is, not the port that was asked for.
    fake.ports_in_use = {9000};
    set_web_port(9000);
    EXPECT_EQ((RemoteCall{false, ""}), last_told()) << "a port in use: no page, no control";
    set_web_port(8080);
    EXPECT_EQ((RemoteCall{true, FIRST_SECRET}), last_told()) << "the same secret as before";
    // The page went on twice and failed once, but the secret was drawn a single time: stopping the
    // page does not drop it, so a paired phone works again afterwards.
    EXPECT_EQ(1, fake.random_requests);
}

// ---- Each action is its key's command ----------------------------------------------

TEST_F(Remote, EachActionIsTheCommandOfItsKey)
{
    // The id is written out as well as looked up through the key. Comparing only the two lookups
    // would pass if both were wrong in the same way.
    struct Case {
        RemoteAction action;
        int key;
        int id;
    } const cases[] = {
        {RemoteAction::start_pause, KEY_RETURN, IDC_START_BUTTON}, // with Enter's double-press filter
        {RemoteAction::longer, KEY_LEFT, IDM_LONGER},
        {RemoteAction::shorter, KEY_RIGHT, IDM_SHORTER},
        {RemoteAction::next_round, KEY_F2, IDM_NEXT_ROUND},
        {RemoteAction::forward, KEY_F1, IDM_FORWARD},
        {RemoteAction::abort, KEY_F3, IDM_ABORT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, remote_command_id(int(c.action))) << REMOTE_ACTION_WORDS[int(c.action)];
        EXPECT_EQ(c.id, command_for_key(c.key, false)) << REMOTE_ACTION_WORDS[int(c.action)];
    }
    // Numbers just below and just past the actions, and both far out. The last is the lowest int,
    // written as a subtraction because 2147483648 itself does not fit in an int. Such a number
    // gives command 0 and leaves the title, the repaints and the time alone.
    for (int no_action : {-1, REMOTE_ACTION_COUNT, 1000, -2147483647 - 1}) {
        EXPECT_EQ(0, remote_command_id(no_action)) << no_action;
        on_remote_command(no_action);
        EXPECT_STREQ("", app.status_text) << no_action;
        EXPECT_EQ(0, fake.repaints) << no_action;
        EXPECT_EQ(5999, app.total_remaining) << no_action;
    }
}

// Two rounds of 20:00 play, 5:00 and 1:00 alarms and 2:00 change.
const char* const TWO_ROUNDS =
    "TUNE START TUNES\\start.wav\nEND PRO\nROUND 20:00 5:00 1:00 2:00\nROUND 20:00 5:00 1:00 2:00\nEND\n";

// The clock as a person sees it, to compare a phone's command with a key's.
std::string clock_seen()
{
    // All in one text, so that a failed comparison prints both states in full. The status text is
    // left out on purpose: a phone's command writes its own word there and a key's does not, so
    // including it would make equal effects look different.
    std::string seen = "running " + std::to_string(app.session_running) + " paused " +
                       std::to_string(app.clock_paused) + " countdown " + std::to_string(app.prestart_pending) +
                       " round " + std::to_string(app.round_number) + " face " +
                       std::to_string(app.display_seconds) + " left " + std::to_string(app.total_remaining) +
                       " change " + std::to_string(app.pause_reached) + " colours " +
                       std::to_string(app.current_text_color) + "/" + std::to_string(app.current_back_color) +
                       " sounds";
    for (const std::string& s : fake.sounds_played) seen += " " + s;
    seen += " commands";
    // The commands sent through the platform count too, so a phone's action that set off other
    // follow-up commands than its key would be noticed.
    for (int id : fake.commands) seen += " " + std::to_string(id);
    return seen;
}

// Halted is reached through playing: prepare starts the session, lets three minutes pass and only
// then sends the pause.
enum class Before { idle, playing, paused };

// A fresh clock with the script loaded, idle, or 3 minutes into round 1.
void prepare(Before before)
{
    // The order matters: the reset wipes script, clock and fake, so the script is loaded after it,
    // and the session can only start once the script is there. Calling this twice with the same
    // value gives the same state, which the comparisons below rely on.
    reset_fake_and_state();
    load_default_script(TWO_ROUNDS);
    fake.message_time = 100000;
    if (before != Before::idle) {
        platform_send_command(IDM_BEGIN_SESSION);
        // The fake's time stands still until a test moves it, and the clock catches up only when a
        // timer message arrives. Moving the time without that message would leave the face where
        // it was.
        fake.now_ms += 180'000;
        handle_timer_message(false);
        if (before == Before::paused) platform_send_command(IDM_PAUSE);
    }
    // Message time is a separate count, the one the double-press filter looks at. Five seconds
    // further on, a start sent by the test cannot be taken for the second half of an earlier
    // press.
    fake.message_time += 5000;
    // What the preparation itself sent and played is dropped, so clock_seen lists only what the
    // tested action causes.
    fake.commands.clear();
    fake.sounds_played.clear();
}

// What a phone's action does is exactly what its key does, from each state.
TEST_F(Remote, ActionDoesWhatItsKeyDoes)
{
    // Start appears once for each state because the same command does something different in each:
    // begin, halt or go on.
    struct Case {
        const char* what;
        RemoteAction action;
        int key;
        Before before;
    } const cases[] = {
        {"start while idle starts the session", RemoteAction::start_pause, KEY_RETURN, Before::idle},
        {"start while playing halts the clock", RemoteAction::start_pause, KEY_RETURN, Before::playing},
        {"start while halted goes on", RemoteAction::start_pause, KEY_RETURN, Before::paused},
        {"+1 minuut", RemoteAction::longer, KEY_LEFT, Before::playing},
        {"-1 minuut", RemoteAction::shorter, KEY_RIGHT, Before::playing},
        {"next round", RemoteAction::next_round, KEY_F2, Before::playing},
        {"forward to the next alarm", RemoteAction::forward, KEY_F1, Before::playing},
        {"abort", RemoteAction::abort, KEY_F3, Before::playing},
        {"longer while halted", RemoteAction::longer, KEY_LEFT, Before::paused},
    };
    for (const Case& c : cases) {
        // The key goes first and its result becomes the expected one. Then the same state is built
        // afresh and the phone's action is tried on it.
        prepare(c.before);
        const std::string before = clock_seen();
        platform_send_command(command_for_key(c.key, false));
        // The platform records the command it is asked to send, while on_remote_command acts
        // without such an entry. Only the first entry goes; commands that followed from it stay
        // and are compared.
        fake.commands.erase(fake.commands.begin()); // the key's own command, sent by the window
        const std::string by_key = clock_seen();
        // If the key changed nothing, a phone's action that was ignored would match it as well,
        // and the comparison below would say nothing.
        EXPECT_NE(before, by_key) << c.what << ": the key changes something";

        prepare(c.before);
        on_remote_command(int(c.action));
        EXPECT_EQ(by_key, clock_seen()) << c.what;
        EXPECT_STREQ(REMOTE_STATUS_TEXT, app.status_text) << c.what;
    }
}

TEST_F(Remote, LongerAndShorterMoveTheFaceByAMinute)
{
    // One step up and two down: from a face of F seconds to F + 60, then F, then F - 60. The two
    // shorter commands come at the same message time and both count, so the filter that start has
    // does not touch them.
    prepare(Before::playing);
    const int face = app.display_seconds;
    on_remote_command(int(RemoteAction::longer));
    EXPECT_EQ(face + 60, app.display_seconds);
    on_remote_command(int(RemoteAction::shorter));
    on_remote_command(int(RemoteAction::shorter));
    EXPECT_EQ(face - 60, app.display_seconds);
}

// Start twice within Enter's double-press time counts once, as Enter does.
TEST_F(Remote, StartKeepsEntersDoublePressFilter)
{
    // The first start comes at T, the second at T + 300 and is dropped, the third at T + 800 and
    // halts or changes the session again. Only message time moves; the clock's own time stands
    // still, so any difference comes from the command.
    prepare(Before::idle);
    on_remote_command(int(RemoteAction::start_pause));
    ASSERT_EQ(1, app.session_running);
    const std::string started = clock_seen();
    fake.message_time += 300;
    on_remote_command(int(RemoteAction::start_pause));
    EXPECT_EQ(started, clock_seen()) << "the second press came too soon";
    fake.message_time += 500;
    on_remote_command(int(RemoteAction::start_pause));
    EXPECT_NE(started, clock_seen());
}

// While a box or dialog has the keys, or a save runs, a phone's command is
// refused as a key's would be: nothing changes, not even the title.
TEST_F(Remote, RefusedWhileABoxHasTheKeysOrASaveRuns)
{
    // around brings about a situation, calls send in the middle of it and ends the situation
    // again. The commands must therefore be refused during the call itself; trying them afterwards
    // would test nothing.
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>& send)> around;
    } const cases[] = {
        {"inside a message box's own loop",
         [](const std::function<void()>& send) {
             fake.on_message_box = [&send](const MessageBoxCall&) {
                 send();
                 return ANSWER_OK;
             };
             show_box("Een melding", "Tafeltempo", BOX_OK);
         }},
        {"in a box inside a box",
         [](const std::function<void()>& send) {
             // The handler is called again by the box it opens: at depth 1 it shows the second
             // box, at depth 2 it sends. Both boxes are then still open. The counter is captured
             // by reference, so the two calls share it.
             int depth = 0;
             fake.on_message_box = [&send, &depth](const MessageBoxCall&) {
                 if (++depth == 1) show_box("Nog een", "Tafeltempo", BOX_OK);
                 else send();
                 return ANSWER_OK;
             };
             show_box("Een melding", "Tafeltempo", BOX_OK);
         }},
        {"while the network dialog is open",
         [](const std::function<void()>& send) {
             // The hook runs while the dialog counts as open. It answers false, so no choice is
             // taken over and any change seen afterwards could only come from the phone.
             fake.edit_network = [&send](NetworkChoice*) {
                 send();
                 return false;
             };
             platform_send_command(IDM_NETWORK);
             // Opening the dialog was a command itself and was recorded. It is removed so that the
             // state can be compared with the one taken before it.
             fake.commands.erase(fake.commands.begin()); // the menu's own command
         }},
        {"while the palette dialog is open",
         [](const std::function<void()>& send) {
             fake.edit_palette = [&send] {
                 send();
                 return false;
             };
             platform_send_command(IDM_COLORS);
             fake.commands.erase(fake.commands.begin());
         }},
        {"while the signals dialog is open",
         [](const std::function<void()>& send) {
             fake.edit_signals = [&send] {
                 send();
                 return false;
             };
             platform_send_command(IDM_TUNES);
             fake.commands.erase(fake.commands.begin());
         }},
        {"while the font is chosen",
         [](const std::function<void()>& send) {
             fake.choose_font = [&send] {
                 send();
                 return false;
             };
             platform_send_command(IDM_FONT);
             fake.commands.erase(fake.commands.begin());
         }},
        {"while the Info dialog is open",
         [](const std::function<void()>& send) {
             fake.show_about = [&send] { send(); };
             platform_send_command(IDM_INFO);
             fake.commands.erase(fake.commands.begin());
             fake.window_side.clear();
         }},
        {"while a save runs",
         [](const std::function<void()>& send) {
             // No real save is needed: the flag is what says one is running. It is put back so
             // that nothing after the send runs as if a save were still busy.
             app.saving = 1;
             send();
             app.saving = 0;
         }},
    };
    for (const Case& c : cases) {
        for (int action = 0; action < REMOTE_ACTION_COUNT; ++action) {
            // A fresh clock for every pair of situation and action, so that one action slipping
            // through cannot hide or cause a failure in the next.
            prepare(Before::playing);
            const std::string before = clock_seen();
            const std::string status = app.status_text; // the start signal's name
            const int repaints = fake.repaints;
            c.around([action] { on_remote_command(action); });
            EXPECT_EQ(before, clock_seen()) << c.what << ": " << REMOTE_ACTION_WORDS[action];
            EXPECT_EQ(status, app.status_text) << c.what << ": " << REMOTE_ACTION_WORDS[action];
            EXPECT_EQ(repaints, fake.repaints) << c.what << ": " << REMOTE_ACTION_WORDS[action];
        }
    }
    // Once the box is gone the phone is obeyed again.
    prepare(Before::playing);
    const int face = app.display_seconds;
    on_remote_command(int(RemoteAction::longer));
    EXPECT_EQ(face + 60, app.display_seconds);
}

// ---- The title says a phone was obeyed, for a while -----------------------------------

std::string title()
{
    // Composed anew on each call, so it shows the status as it is now and not what the last
    // repaint wrote.
    char text[MESSAGE_SIZE];
    compose_title(text, sizeof text);
    return text;
}

TEST_F(Remote, TitleSaysSoForAWhile)
{
    prepare(Before::playing);
    // Taken before the command, but the fake's time does not move by itself, so this is also the
    // moment from which the status time counts.
    const std::uint64_t at = fake.now_ms;
    on_remote_command(int(RemoteAction::longer));
    EXPECT_STREQ(REMOTE_STATUS_TEXT, app.status_text);
    EXPECT_NE(std::string::npos, title().find(REMOTE_STATUS_TEXT));
    EXPECT_GT(fake.repaints, 0);

    // The border is tested on both sides: one millisecond before REMOTE_STATUS_MS the word is
    // still there, at exactly REMOTE_STATUS_MS it is gone.
    struct Step {
        std::uint64_t ms; // after the command
        const char* status;
    } const steps[] = {
        {1000, REMOTE_STATUS_TEXT},
        {REMOTE_STATUS_MS - 1, REMOTE_STATUS_TEXT},
        {REMOTE_STATUS_MS, ""},
        {REMOTE_STATUS_MS + 1000, ""},
    };
    for (const Step& s : steps) {
        // Set from the moment of the command, not added to the previous step, so each row can be
        // read on its own. The rows must stay in rising order, since time does not run back.
        fake.now_ms = at + s.ms;
        const int repaints = fake.repaints;
        handle_timer_message(false);
        EXPECT_STREQ(s.status, app.status_text) << s.ms << " ms after";
        EXPECT_GT(fake.repaints, repaints) << s.ms << " ms after: the title is written again";
    }
    EXPECT_EQ(std::string::npos, title().find(REMOTE_STATUS_TEXT));
}

// Two ways in which the first command's time may run out without clearing the title: a later
// command has moved the end, or the status now holds a text that is not the phone's.
TEST_F(Remote, ANewerCommandOrStatusKeepsTheTitle)
{
    // A second command starts the time anew.
    prepare(Before::paused);
    const std::uint64_t at = fake.now_ms;
    on_remote_command(int(RemoteAction::longer));
    fake.now_ms = at + 3000;
    on_remote_command(int(RemoteAction::longer));
    // The first command's time is up here, but the second came 3000 ms later, so the word stays
    // until 3000 + REMOTE_STATUS_MS.
    fake.now_ms = at + REMOTE_STATUS_MS;
    handle_timer_message(false);
    EXPECT_STREQ(REMOTE_STATUS_TEXT, app.status_text);
    fake.now_ms = at + 3000 + REMOTE_STATUS_MS;
    handle_timer_message(false);
    EXPECT_STREQ("", app.status_text);

    // A sound that took the status part meanwhile stays when the time is up.
    prepare(Before::paused);
    on_remote_command(int(RemoteAction::longer));
    platform_send_command(IDM_TEST_SOUND);
    // A copy, because the text in the state is what the timer might clear. The check after it
    // makes sure the sound really took the place of the phone's word; otherwise there would be
    // nothing to protect.
    const std::string sound_status = app.status_text;
    ASSERT_NE(REMOTE_STATUS_TEXT, sound_status);
    fake.now_ms += REMOTE_STATUS_MS;
    handle_timer_message(false);
    EXPECT_EQ(sound_status, app.status_text);
}

// ---- The WEB line and its saves ----------------------------------------------------------

TEST_F(Remote, WebLines)
{
    const std::string bad = "\nKies een poort van 1 tot 65535, of OFF.";
    // web_calls holds the port for each start of the page and "stop" for each end, so going from
    // 8080 to 9000 reads 8080, stop, 9000. Where the page never ran, WEB OFF gives no call and the
    // server is never told. Changing only BEDIENING changes what the server is told but adds no
    // web call.
    struct Case {
        const char* what;
        const char* lines;
        int port, remote;
        RemoteCall told;
        std::vector<std::string> web_calls, boxes;
    } const cases[] = {
        {"BEDIENING allows control", "WEB 8080 BEDIENING", 8080, 1, {true, FIRST_SECRET}, {"8080"}, {}},
        {"in any letter case", "web 8080 bediening", 8080, 1, {true, FIRST_SECRET}, {"8080"}, {}},
        {"and mixed", "Web 8080 Bediening", 8080, 1, {true, FIRST_SECRET}, {"8080"}, {}},
        {"words after it are passed over", "WEB 8080 BEDIENING nu", 8080, 1, {true, FIRST_SECRET}, {"8080"}, {}},
        {"a port alone: no control", "WEB 8080", 8080, 0, {false, ""}, {"8080"}, {}},
        {"another word: as a port alone, no message", "WEB 8080 FOO", 8080, 0, {false, ""}, {"8080"}, {}},
        {"a longer word is no BEDIENING", "WEB 8080 BEDIENINGEN", 8080, 0, {false, ""}, {"8080"}, {}},
        {"no short form", "WEB 8080 BED", 8080, 0, {false, ""}, {"8080"}, {}},
        {"OFF", "WEB OFF", 0, 0, {false, "(never told)"}, {}, {}},
        {"OFF takes no BEDIENING", "WEB OFF BEDIENING", 0, 0, {false, "(never told)"}, {}, {}},
        {"a bad port: today's message, nothing allowed", "WEB aan BEDIENING", 0, 0, {false, "(never told)"}, {},
         {"WEB poort ongeldig: WEB aan" + bad}},
        {"BEDIENING in place of the port", "WEB BEDIENING", 0, 0, {false, "(never told)"}, {},
         {"WEB poort ongeldig: WEB BEDIENING" + bad}},
        {"allowed, then not: the page is not restarted", "WEB 8080 BEDIENING\nWEB 8080", 8080, 0, {false, ""},
         {"8080"}, {}},
        {"not, then allowed", "WEB 8080\nWEB 8080 BEDIENING", 8080, 1, {true, FIRST_SECRET}, {"8080"}, {}},
        {"allowed, then off", "WEB 8080 BEDIENING\nWEB OFF", 0, 0, {false, ""}, {"8080", "stop"}, {}},
        {"another port keeps control", "WEB 8080 BEDIENING\nWEB 9000 BEDIENING", 9000, 1, {true, FIRST_SECRET},
         {"8080", "stop", "9000"}, {}},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        // The lines are placed in the prologue, before END PRO, with a valid tune ahead of them,
        // so that a box can only come from the WEB line.
        load_default_script("TUNE START TUNES\\start.wav\n" + std::string(c.lines) + "\nEND PRO\nEND\n");
        EXPECT_EQ(c.port, app.web_port) << c.what;
        EXPECT_EQ(c.remote, app.web_remote) << c.what;
        EXPECT_EQ(c.told, last_told()) << c.what;
        EXPECT_EQ(c.web_calls, fake.web_calls) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
        // Also for rows that change the port or allow control on a second line: the secret is made
        // once and then reused.
        EXPECT_LE(fake.random_requests, 1) << c.what << ": one secret per run";
    }
}

// A session reads the prologue again: the same WEB line changes nothing.
TEST_F(Remote, SessionReloadKeepsSecretAndServer)
{
    load_default_script("TUNE START TUNES\\start.wav\nWEB 8080 BEDIENING\nEND PRO\nROUND 20 5 1 2\nEND\n");
    // One call from loading the script. The same count after the session starts shows that reading
    // the line again did not repeat the message to the server.
    ASSERT_EQ(1u, fake.web_remotes.size());
    platform_send_command(IDM_BEGIN_SESSION);
    ASSERT_EQ(1, app.session_running);
    EXPECT_EQ(1u, fake.web_remotes.size());
    EXPECT_EQ(FIRST_SECRET, app.remote_secret);
    EXPECT_EQ(1, fake.random_requests);
}

// Answers the checker's question whether a path exists. Only the tune named in the scripts counts
// as a file, so a complaint about the sound cannot blur the result for the WEB line.
PathKind only_the_start_sound(const std::string& path)
{
    return path == "TUNES\\start.wav" ? PathKind::file : PathKind::none;
}

TEST_F(Remote, LoadCheckAcceptsBediening)
{
    // An empty result means the checker has nothing to report. Both letter cases are tried because
    // the loader accepts both, and the two should agree.
    for (const char* line : {"WEB 8080 BEDIENING", "web 8080 bediening", "WEB 8080", "WEB OFF"}) {
        const std::string script =
            "TUNE START TUNES\\start.wav\n" + std::string(line) + "\nEND PRO\nROUND 20 5 1 2\nEND\n";
        EXPECT_TRUE(check_script(script, only_the_start_sound).empty()) << line;
    }
}

// The network dialog gets the setting and saves its choice as one WEB line
// in place of the old one; every other byte stays, and the secret is never written.
TEST_F(Remote, NetworkDialogSavesTheChoice)
{
    // The script is cut around the place of the WEB line, so each expected text shows that the
    // rest is unchanged. One row ends its WEB line in a bare newline between lines with \r\n and
    // expects that ending back: the line keeps its own.
    const std::string tune = "TUNE START TUNES\\start.wav\r\n";
    const std::string rest = "COLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND\r\n";
    struct Case {
        const char* what;
        std::string before;
        NetworkChoice choice;
        bool offered_remote;
        std::string after;
        int remote_after;
        RemoteCall told;
    } const cases[] = {
        {"control chosen", tune + "WEB 8080\r\n" + rest, {true, 8080, true}, false,
         tune + "WEB 8080 BEDIENING\r\n" + rest, 1, {true, FIRST_SECRET}},
        {"control taken away", tune + "WEB 8080 BEDIENING\r\n" + rest, {true, 8080, false}, true,
         tune + "WEB 8080\r\n" + rest, 0, {false, ""}},
        {"kept, on another port", tune + "web 8080 bediening\n" + rest, {true, 9000, true}, true,
         tune + "WEB 9000 BEDIENING\n" + rest, 1, {true, FIRST_SECRET}},
        {"the page off: off, whatever the box said", tune + "WEB 8080 BEDIENING\r\n" + rest, {false, 8080, true},
         true, tune + "WEB OFF\r\n" + rest, 0, {false, ""}},
        {"no WEB line yet: one before END PRO", tune + rest, {true, 8080, true}, false,
         tune + "COLOR FGDA 1 2 3\r\nWEB 8080 BEDIENING\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND\r\n", 1,
         {true, FIRST_SECRET}},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        load_default_script(c.before);
        NetworkChoice offered;
        const NetworkChoice chosen = c.choice;
        fake.edit_network = [&offered, chosen](NetworkChoice* choice) {
            // What the dialog was offered is copied before the answer is written over it, as both
            // pass through the same object.
            offered = *choice;
            *choice = chosen;
            return true;
        };
        // The yes/no question gets yes, so the choice goes through to the file; a box of another
        // style is just closed.
        fake.on_message_box = [](const MessageBoxCall& b) { return b.style == BOX_YESNO ? ANSWER_YES : ANSWER_OK; };
        platform_send_command(IDM_NETWORK);
        EXPECT_EQ(c.offered_remote, offered.remote) << c.what;
        EXPECT_EQ(c.remote_after, app.web_remote) << c.what;
        EXPECT_EQ(c.told, last_told()) << c.what;
        const std::string saved = read_file("default.clk");
        EXPECT_EQ(c.after, saved) << c.what;
        EXPECT_EQ(std::string::npos, saved.find(FIRST_SECRET)) << c.what;

        // Read back, the script says what was chosen.
        const int remote = app.web_remote;
        // The setting is cleared and the page stopped before the saved text is loaded. Otherwise
        // the old value would still be there and the check would pass without the file saying
        // anything. That is why the expected value is put aside first.
        app.web_wanted = 0, app.web_remote = 0;
        set_web_port(0);
        load_default_script(saved);
        EXPECT_EQ(remote, app.web_remote) << c.what << ": read back";
    }
}

// "Opslaan als..." of the evening composer keeps BEDIENING; neither the new
// script nor the session's record holds the secret.
TEST_F(Remote, SecretIsInNoFile)
{
    load_default_script(
        "TUNE START TUNES\\start.wav\nWEB 8080 BEDIENING\nEND PRO\nROUND 20 5 1 2\nROUND 20 5 1 2\nEND\n");
    // The searches below look for this very text, so they mean something only if it is the secret
    // in use.
    ASSERT_EQ(FIRST_SECRET, app.remote_secret);

    fake.compose_evening = [](EveningChoice* choice) {
        choice->save_as = "avond.clk";
        return ComposeResult::save_as;
    };
    platform_send_command(IDM_COMPOSE_EVENING);
    const std::string evening = read_file("avond.clk");
    // With the line ends on both sides the match has to be a whole line, so a WEB line with
    // something before or after it would not count.
    EXPECT_NE(std::string::npos, evening.find("\r\nWEB 8080 BEDIENING\r\n")) << evening;
    EXPECT_EQ(std::string::npos, evening.find(FIRST_SECRET));

    // The flag is changed by hand and the script saved once more under the same name. BEDIENING
    // has to disappear, which shows that the composer writes the setting as it stands now.
    // Afterwards the flag is put back for the rest of the test.
    app.web_remote = 0;
    platform_send_command(IDM_COMPOSE_EVENING);
    EXPECT_NE(std::string::npos, read_file("avond.clk").find("\r\nWEB 8080\r\n"));
    app.web_remote = 1;

    fake.message_time = 100000;
    // The session is started and altered by the phone itself, with a timer message in between, so
    // that the record is written while remote control is in use.
    on_remote_command(int(RemoteAction::start_pause));
    fake.now_ms += 10'000;
    handle_timer_message(false);
    on_remote_command(int(RemoteAction::longer));
    ASSERT_EQ(1, app.session_running);
    const std::string record = read_file("avond.sessie");
    // An empty text holds no secret either, so the record must have content before the search
    // counts.
    ASSERT_FALSE(record.empty()) << "the session is recorded";
    EXPECT_EQ(std::string::npos, record.find(FIRST_SECRET));
}

} // namespace
