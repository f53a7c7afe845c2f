// The clock on the network as the portable heart decides it: what a page is
// given from each state of the clock, which sound files it may fetch, the WEB
// line, its save, and the server turned on and off.
#include "clock/clock_text.h"
#include "clock/round_timer.h"
#include "clock/web_clock.h"
#include "core/app_state.h"
#include "core/evening_plan.h"
#include "core/platform.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class WebClock : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

    static void start_session()
    {
        fake.message_time += 5000;
        platform_send_command(IDC_START_BUTTON);
    }

    static const WebSnapshot& page() { return fake.published.back(); }

    WorkFolder folder;
};

struct FaceCase {
    const char* what;
    int running, prestart, paused, total, pause, display;
    Colorref text, back;
    std::string face, label, ends;
    WebSnapshot::State state;
};

TEST_F(WebClock, TheFaceForEachStateOfTheClock)
{
    using State = WebSnapshot::State;
    const int evening = (20 * 60 + 30) * 60; // 20:30:00
    const FaceCase cases[] = {
        {"idle: the time of day", 0, 0, 0, 5999, 0, 20 * 60 + 30, IDLE_TEXT_COLOR, IDLE_BACK_COLOR, "20:30", "", "",
         State::idle},
        {"the countdown before round 1 is still idle", 1, 1, 0, 3, 0, 1229, 0x111111, 0x222222, "20:29", "", "",
         State::idle},
        {"playing: 12:34 left", 1, 0, 0, 874, 120, 754, 0x004245FE, 0x0039362E, "12:34", "RONDE 3", "20:42",
         State::running},
        {"the pause", 1, 0, 0, 90, 120, 90, 0x0000FF00, 0x00800080, "1:30", "PAUZE na Ronde 3", "20:31",
         State::running},
        {"paused: no end time", 1, 0, 1, 874, 120, 754, 0x004245FE, 0x0039362E, "12:34", "RONDE 3", "", State::paused},
        {"a long count keeps all its digits", 1, 0, 0, 60000, 0, 59999, 1, 2, "999:59", "RONDE 3", "13:09",
         State::running},
    };
    for (const FaceCase& c : cases) {
        app.session_running = c.running;
        app.prestart_pending = c.prestart;
        app.clock_paused = c.paused;
        app.round_number = 3;
        app.total_remaining = c.total;
        app.pause_length = c.pause;
        app.display_seconds = c.display;
        app.current_text_color = c.text;
        app.current_back_color = c.back;
        const WebSnapshot s = face_snapshot(evening);
        EXPECT_EQ(c.face, s.face) << c.what;
        EXPECT_EQ(c.text, s.text_color) << c.what;
        EXPECT_EQ(c.back, s.back_color) << c.what;
        EXPECT_EQ(c.label, s.label) << c.what;
        EXPECT_EQ(c.ends, s.ends_at) << c.what;
        EXPECT_EQ(c.state, s.state) << c.what;
    }
}

// Two rounds of 20:00 play and 2:00 change.
const char* const PAGE_ROUNDS = "END PRO\nROUND 20:00 5:00 1:00 2:00\nROUND 20:00 5:00 1:00 2:00\nEND\n";

// The page knows where the evening is: what Enter starts, which round of how
// many runs, and when it and the evening are expected to end; Longer, Shorter
// and a halted clock move those ends, and a halted clock's page is told so
// each minute although its face stands still.
TEST_F(WebClock, ThePageFollowsTheEveningsEnd)
{
    load_default_script(PAGE_ROUNDS);
    fake.hour = 20, fake.minute = 0;
    set_web_port(8080);
    EXPECT_EQ("Zitting begint na Enter: default.clk", page().line);
    EXPECT_EQ("", page().evening_end);
    EXPECT_EQ(0, page().round);
    EXPECT_TRUE(page().round_ends.empty());

    start_session();
    struct Step {
        const char* what;
        int command;
        std::string face, evening;
        std::vector<std::string> rounds;
        WebSnapshot::State state;
    } const steps[] = {
        {"round 1 begins at 20:00", 0, "20:00", "20:44", {"20:20", "20:42"}, WebSnapshot::State::running},
        {"a minute longer", IDM_LONGER, "21:00", "20:45", {"20:21", "20:43"}, WebSnapshot::State::running},
        {"a minute shorter", IDM_SHORTER, "20:00", "20:44", {"20:20", "20:42"}, WebSnapshot::State::running},
        {"and another", IDM_SHORTER, "19:00", "20:43", {"20:19", "20:41"}, WebSnapshot::State::running},
        {"halted: the ends stay while the time of day does", IDM_START_PAUSE, "19:00", "20:43", {"20:19", "20:41"},
         WebSnapshot::State::paused},
    };
    for (const Step& step : steps) {
        if (step.command) platform_send_command(step.command);
        EXPECT_EQ(step.face, page().face) << step.what;
        EXPECT_EQ("RONDE 1 van 2", page().line) << step.what;
        EXPECT_EQ("RONDE 1", page().label) << step.what << ": the label as before";
        EXPECT_EQ(1, page().round) << step.what;
        EXPECT_EQ(step.evening, page().evening_end) << step.what;
        EXPECT_EQ(step.rounds, page().round_ends) << step.what;
        EXPECT_EQ(step.state, page().state) << step.what;
    }

    // Halted, ten minutes on: nothing on the face moved, the ends did.
    const WebSnapshot halted = page();
    const size_t published = fake.published.size();
    on_timer_message(false);
    EXPECT_EQ(published, fake.published.size()) << "the same minute: nothing new";
    fake.minute = 10;
    on_timer_message(false);
    ASSERT_EQ(published + 1, fake.published.size()) << "the ends moved: published";
    EXPECT_EQ(halted.face, page().face);
    EXPECT_EQ(halted.label, page().label);
    EXPECT_EQ(halted.line, page().line);
    EXPECT_EQ(halted.ends_at, page().ends_at);
    EXPECT_EQ("20:53", page().evening_end);
    EXPECT_EQ((std::vector<std::string>{"20:29", "20:51"}), page().round_ends);

    platform_send_command(IDM_START_PAUSE); // on again
    EXPECT_EQ(WebSnapshot::State::running, page().state);
    EXPECT_EQ("20:53", page().evening_end);
    EXPECT_EQ("20:29", page().ends_at);
}

// Round 2's change, the last of the evening: its play is over, and the
// evening's end alone moves while the clock is halted.
TEST_F(WebClock, OnlyTheEveningsEndMovedIsPublished)
{
    load_default_script(PAGE_ROUNDS);
    fake.hour = 21, fake.minute = 0;
    set_web_port(8080);
    start_session();
    platform_send_command(IDM_NEXT_ROUND);
    platform_send_command(IDM_FORWARD); // alarm 1
    platform_send_command(IDM_FORWARD); // alarm 2
    platform_send_command(IDM_FORWARD); // the end of play
    ASSERT_EQ("PAUZE na ronde 2 van 2", page().line);
    platform_send_command(IDM_START_PAUSE);
    EXPECT_EQ((std::vector<std::string>{"", ""}), page().round_ends);
    EXPECT_EQ("21:02", page().evening_end);
    const WebSnapshot halted = page();
    fake.minute = 1;
    on_timer_message(false);
    EXPECT_EQ(halted.sequence + 1, page().sequence);
    EXPECT_EQ("21:03", page().evening_end);
    EXPECT_EQ(halted.round_ends, page().round_ends);
    EXPECT_EQ(halted.face, page().face);
}

// "Einde zitting" once the rounds have played out to the end of the script,
// through a reload between sessions, until the next Start; an abort or a
// line that is no command is no end of the evening.
TEST_F(WebClock, EveningDoneUntilTheNextStart)
{
    write_sound("TUNES\\start.wav");
    const std::string rounds = "TUNE START TUNES\\start.wav\nEND PRO\nROUND 0:02 0 0 0:01\nROUND 0:02 0 0 0:01\n";
    struct Case {
        const char* what;
        std::string script;
        int abort_after_ticks; // F3 after so many steps; 0: play on
        const char* line;
        int boxes; // the load check's box about a missing END or a line that is no command, and the clock's own
    } const cases[] = {
        {"the closing END", rounds + "END\n", 0, "Einde zitting", 0},
        {"the end of the file", rounds, 0, "Einde zitting", 1},
        {"the end of a file without a last line end", "TUNE START TUNES\\start.wav\nEND PRO\nROUND 0:02 0 0 0:01", 0,
         "Einde zitting", 1},
        {"lines after END are not read", rounds + "END\nROUND 0:02 0 0 0:01\n", 0, "Einde zitting", 0},
        {"a line that is no command is passed over", rounds + "BOGUS 3\n", 0, "Einde zitting", 1},
        {"aborted in round 2", rounds + "END\n", 4, "Zitting begint na Enter: default.clk", 0},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        load_default_script(c.script);
        set_web_port(8080);
        start_session();
        for (int i = 1; i <= 12; ++i) { // three steps a round
            platform_send_forced_tick();
            if (i == c.abort_after_ticks) platform_send_command(IDM_ABORT);
        }
        EXPECT_EQ(0, app.session_running) << c.what;
        EXPECT_EQ(c.line, page().line) << c.what;
        EXPECT_EQ(WebSnapshot::State::idle, page().state) << c.what;
        EXPECT_EQ("", page().evening_end) << c.what;
        EXPECT_TRUE(page().round_ends.empty()) << c.what;
        EXPECT_EQ(size_t(c.boxes), fake.boxes.size()) << c.what;
        LabelParts label;
        compose_label_parts(label, 0);
        EXPECT_STREQ("", label.second) << c.what;
        EXPECT_EQ(std::string(c.line).rfind("Einde", 0) == 0 ? "Einde zitting" : "http://192.168.1.20:8080/",
                  std::string(label.first))
            << c.what << ": the full screen";
    }

    // After the evening: a reload and F2 keep it; Start ends it.
    reset_fake_and_state();
    load_default_script(rounds + "END\n");
    set_web_port(8080);
    start_session();
    for (int i = 0; i < 6; ++i) platform_send_forced_tick();
    ASSERT_EQ("Einde zitting", page().line);
    platform_send_command(IDM_RELOAD);
    platform_send_command(IDM_NEXT_ROUND);
    EXPECT_EQ("Einde zitting", page().line) << "a reload between sessions";
    start_session();
    EXPECT_EQ(0, app.evening_done);
    EXPECT_EQ("RONDE 1 van 2", page().line);
    platform_send_command(IDM_ABORT);
    EXPECT_EQ("Zitting begint na Enter: default.clk", page().line) << "aborted: no end of the evening";
    platform_send_command(IDM_NEXT_ROUND);
    EXPECT_EQ("Zitting begint na Enter: default.clk", page().line) << "F2 while idle reads no end";
}

// Only the script's own name reaches the page, whatever bytes it holds; a
// script of more rounds than a room reads is counted but not listed.
TEST_F(WebClock, ScriptNameAndLongEvenings)
{
    copy_text(app.script_path, "C:\\Clubs\\avond \"zomer\" caf\xC3\xA9.clk");
    WebSnapshot s = face_snapshot(0);
    EXPECT_EQ("Zitting begint na Enter: avond \"zomer\" caf\xC3\xA9.clk", s.line);
    const std::string json = snapshot_json(s);
    EXPECT_NE(std::string::npos, json.find(R"("line":"Zitting begint na Enter: avond \"zomer\" caf\u00e9.clk")"))
        << json;
    EXPECT_EQ(std::string::npos, json.find("Clubs")) << "no folder on the page";

    app.session_running = 1;
    app.round_number = 3;
    app.total_remaining = 874;
    app.pause_length = 120;
    app.display_seconds = 754;
    struct Case {
        size_t planned;
        const char* line;
        size_t listed;
    } const cases[] = {{40, "RONDE 3 van 40", 40}, {41, "RONDE 3 van 41", 0}, {2, "RONDE 3", 0}};
    for (const Case& c : cases) {
        evening_plan.assign(c.planned, PlannedRound{60, 0});
        s = face_snapshot(0);
        EXPECT_EQ(c.line, s.line) << c.planned;
        EXPECT_EQ(c.listed, s.round_ends.size()) << c.planned;
        EXPECT_EQ(c.planned > 2, !s.evening_end.empty()) << c.planned;
    }
}

// A page may fetch a slot's file only when it is a sound by name and lies in
// the working folder; the server checks its first bytes when it is asked.
TEST_F(WebClock, OnlySoundsInTheWorkingFolderAreOffered)
{
    namespace fs = std::filesystem;
    const std::string work = fs::current_path().string();
    const std::string sep(1, fs::path::preferred_separator);
    copy_text(app.work_dir, work.c_str());
    struct Case {
        const char* what;
        std::string slot;
        std::string offered; // relative to the working folder; "" when refused
    } const cases[] = {
        {"relative, inside", "TUNES" + sep + "start.wav", "TUNES" + sep + "start.wav"},
        {"absolute, inside", work + sep + "gong.mp3", "gong.mp3"},
        {"empty slot", "", ""},
        {"no sound by name", "TUNES" + sep + "start.exe", ""},
        {"the script itself", "default.clk", ""},
        {"outside, absolute", "/etc/passwd.wav", ""},
        {"outside, climbing", ".." + sep + "elders" + sep + "gong.wav", ""},
        {"climbing in the middle", "TUNES" + sep + ".." + sep + ".." + sep + "x.wav", ""},
        {"another drive", "D:\\Geluid\\gong.wav", ""},
    };
    for (const Case& c : cases) {
        copy_text(app.tune_alarm2, c.slot.c_str());
        const WebSnapshot s = face_snapshot(0);
        EXPECT_EQ(c.offered.empty() ? "" : work + sep + c.offered, s.slot_files[2]) << c.what;
    }
    app.work_dir[0] = '\0';
    copy_text(app.tune_alarm2, "gong.wav");
    EXPECT_EQ("", face_snapshot(0).slot_files[2]) << "without a working folder nothing is offered";
}

// The page follows every change of the face, and only changes.
TEST_F(WebClock, PublishedOnChangeOnlyWhileThePageIsOn)
{
    load_default_script("END PRO\nROUND 20 5 1 2\n");
    fake.hour = 20, fake.minute = 30;
    on_timer_message(true);
    EXPECT_TRUE(fake.published.empty()) << "the page is off";

    set_web_port(8080);
    ASSERT_EQ(1u, fake.published.size()) << "the face at once";
    on_timer_message(true); // the same minute: the idle face is unchanged
    EXPECT_EQ(1u, fake.published.size());
    fake.minute = 31;
    on_timer_message(true);
    ASSERT_EQ(2u, fake.published.size());
    EXPECT_EQ("20:31", fake.published.back().face);

    write_sound("TUNES\\start.wav");
    copy_text(app.work_dir, "");
    fake.message_time = 5000;
    platform_send_command(IDC_START_BUTTON);
    const WebSnapshot& started = fake.published.back();
    EXPECT_EQ(WebSnapshot::State::running, started.state);
    EXPECT_EQ("20:00", started.face);
    EXPECT_EQ("RONDE 1", started.label);
    platform_send_command(IDM_START_PAUSE);
    EXPECT_EQ(WebSnapshot::State::paused, fake.published.back().state);
    platform_send_command(IDM_ABORT);
    EXPECT_EQ(WebSnapshot::State::idle, fake.published.back().state);
    for (size_t i = 1; i < fake.published.size(); ++i)
        EXPECT_EQ(fake.published[i - 1].sequence + 1, fake.published[i].sequence) << "one more each time";
}

// The last signal is one of the five slots, or none: a test sound or the
// countdown noise is no signal of the evening.
TEST_F(WebClock, SignalsOfTheFiveSlots)
{
    for (const char* f : {"TUNES\\start.wav", "TUNES\\pauze.wav", "TUNES\\extra.wav", "TUNES\\eigen.wav",
                          "TUNES\\Bus Horn.wav"}) // no countdown noise: round 1 starts at Start
        write_sound(f);
    load_default_script("TUNE START TUNES\\start.wav\nTUNE BREAK TUNES\\pauze.wav\nTUNE EXTRA TUNES\\extra.wav\nEND PRO\n"
         "ROUND 0:02 0 0 0:01\nROUND 0:02 0 0 0:01 extra\nROUND 0:02 0 0 0:01 TUNES\\eigen.wav\n"
         "ROUND 0:02 0 0 0:01\n");
    set_web_port(8080);
    std::vector<std::string> signals;
    std::uint64_t seen = 0;
    const auto note = [&] {
        if (app.signal_sequence == seen) return;
        seen = app.signal_sequence;
        signals.push_back(SIGNAL_SLOT_NAMES[app.signal_slot]);
    };
    fake.message_time = 5000;
    platform_send_command(IDC_START_BUTTON);
    note();
    for (int i = 0; i < 12; ++i) { // each round: its end on the second step, the next round on the third
        platform_send_forced_tick();
        note();
    }
    platform_send_command(IDM_TEST_SOUND);
    note();
    EXPECT_EQ((std::vector<std::string>{"start", "break", "start", "extra", "start", "start", "break"}), signals)
        << "the own end tune of round 3 and the test sound are none of the slots";
    EXPECT_EQ(signals.back(), fake.published.back().signal_slot);
}

struct WebLineCase {
    const char* what;
    const char* line;
    std::vector<std::string> calls;
    int port;
    std::vector<std::string> boxes;
};

TEST_F(WebClock, WebLines)
{
    const std::string bad = "\nKies een poort van 1 tot 65535, of OFF.";
    const WebLineCase cases[] = {
        {"a port", "WEB 8080", {"8080"}, 8080, {}},
        {"any letter case", "web 80", {"80"}, 80, {}},
        {"the highest port", "WEB 65535", {"65535"}, 65535, {}},
        {"OFF with nothing on", "WEB OFF", {}, 0, {}},
        {"a port, then off", "WEB 8080\nWEB off", {"8080", "stop"}, 0, {}},
        {"the same port twice: started once", "WEB 8080\nWEB 8080", {"8080"}, 8080, {}},
        {"another port", "WEB 8080\nWEB 9000", {"8080", "stop", "9000"}, 9000, {}},
        {"port 0", "WEB 0", {}, 0, {"WEB poort ongeldig: WEB 0" + bad}},
        {"too high", "WEB 65536", {}, 0, {"WEB poort ongeldig: WEB 65536" + bad}},
        {"far too high", "WEB 99999999999999999999", {}, 0, {"WEB poort ongeldig: WEB 99999999999999999999" + bad}},
        {"not a number", "WEB aan", {}, 0, {"WEB poort ongeldig: WEB aan" + bad}},
        {"digits and more", "WEB 8080x", {}, 0, {"WEB poort ongeldig: WEB 8080x" + bad}},
        {"a sign", "WEB -80", {}, 0, {"WEB poort ongeldig: WEB -80" + bad}},
        {"nothing after WEB", "WEB", {}, 0, {"WEB poort ongeldig: WEB " + bad}},
        {"OFFLINE is no OFF", "WEB OFFLINE", {}, 0, {"WEB poort ongeldig: WEB OFFLINE" + bad}},
    };
    write_sound("TUNES\\start.wav");
    for (const WebLineCase& c : cases) {
        reset_fake_and_state();
        load_default_script("TUNE START TUNES\\start.wav\n" + std::string(c.line) + "\nEND PRO\nEND\n");
        EXPECT_EQ(c.calls, fake.web_calls) << c.what;
        EXPECT_EQ(c.port, app.web_port) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
        EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << c.what << ": reading goes on";
    }
    // A script without a WEB line leaves the page as it was: a session's reload keeps it on.
    reset_fake_and_state();
    set_web_port(8080);
    load_default_script("END PRO\n");
    EXPECT_EQ(8080, app.web_port);
}

TEST_F(WebClock, PortInUseIsSaidAndTheClockGoesOn)
{
    fake.ports_in_use = {8080};
    write_sound("TUNES\\start.wav");
    load_default_script("TUNE START TUNES\\start.wav\nWEB 8080\nCOLOR FGDA 1 2 3\nEND PRO\nEND\n");
    EXPECT_EQ(0, app.web_port);
    EXPECT_EQ((std::vector<std::string>{"Poort 8080 is al in gebruik door een ander programma.\n"
                                        "De klok loopt door, zonder de pagina op het netwerk."}),
              box_texts());
    EXPECT_EQ(0x00030201u, app.color_round_text) << "the script was read on";
    EXPECT_TRUE(fake.published.empty());

    // The session's reload reads the same line: no second try, no second box.
    platform_send_command(IDM_BEGIN_SESSION);
    EXPECT_EQ(1u, fake.boxes.size());
    EXPECT_EQ(std::vector<std::string>{"8080"}, fake.web_calls);
}

// The idle clock in full screen names the address to type in the other rooms.
TEST_F(WebClock, IdleLabelLineNamesThePage)
{
    LabelParts line;
    compose_label_parts(line, 0);
    EXPECT_STREQ("", line.first);
    set_web_port(8080);
    compose_label_parts(line, 0);
    EXPECT_STREQ("http://192.168.1.20:8080/", line.first);
    fake.addresses.clear();
    set_web_port(9000);
    compose_label_parts(line, 0);
    EXPECT_STREQ("", line.first) << "no network: no address";
}

struct NetworkCase {
    const char* what;
    int port_before;
    bool ok;
    NetworkChoice choice;
    int answer;
    int port_after;
    std::string script_after;
    std::vector<std::string> boxes;
};

TEST_F(WebClock, NetworkDialogTurnsItOnOrOffAndOffersTheSave)
{
    const std::string before = "WEB 8080\r\nCOLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 20 5 1 2\r\nWEB 8080\r\nEND\r\n";
    const std::string question = "Deze instelling opslaan in default.clk?";
    const NetworkCase cases[] = {
        {"cancelled: nothing", 8080, false, {false, 0}, ANSWER_YES, 8080, before, {}},
        {"off, saved: the prologue's line, not the one between rounds", 8080, true, {false, 8080}, ANSWER_YES, 0,
         "WEB OFF\r\nCOLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 20 5 1 2\r\nWEB 8080\r\nEND\r\n", {question}},
        {"another port, not saved", 8080, true, {true, 9000}, ANSWER_NO, 9000, before, {question}},
        {"a port that is no number", 8080, true, {true, -1}, ANSWER_YES, 8080, before,
         {"Poort ongeldig: kies een poort van 1 tot 65535."}},
        {"port 70000", 0, true, {true, 70000}, ANSWER_YES, 0, before,
         {"Poort ongeldig: kies een poort van 1 tot 65535."}},
    };
    for (const NetworkCase& c : cases) {
        reset_fake_and_state();
        write_file("default.clk", before);
        set_web_port(c.port_before);
        const NetworkCase* current = &c;
        NetworkChoice offered;
        fake.edit_network = [current, &offered](NetworkChoice* choice) {
            offered = *choice;
            *choice = current->choice;
            return current->ok;
        };
        const int answer = c.answer;
        fake.on_message_box = [answer](const MessageBoxCall& b) { return b.style == BOX_YESNO ? answer : ANSWER_OK; };
        platform_send_command(IDM_NETWORK);
        EXPECT_EQ(c.port_before != 0, offered.on) << c.what;
        EXPECT_EQ(c.port_before ? c.port_before : WEB_DEFAULT_PORT, offered.port) << c.what;
        EXPECT_EQ(c.port_after, app.web_port) << c.what;
        EXPECT_EQ(c.script_after, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
    }
}

} // namespace
