// The session record: its text and name, when it is written and removed, and
// the way back after the clock was away: the time away counted as if the clock
// had kept running, across phases, rounds and the end of the evening.
#include "core/app_state.h"
#include "app/command_dispatch.h"
#include "core/evening_row.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "script/session_record.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Three rounds of 10:00 with alarms at 3:00 and 1:00 before the end and 2:00 of change.
const char* const RECORDED_EVENING =
    "# Drie ronden\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "COLOR FGDB 255 255 255\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE BREAK TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "END\r\n"
    "ROUND 1:00 0:30 0:10 0:00\r\n"; // after END: never played
constexpr int ROUND_TOTAL = 720;

class SessionRecordTest : public ::testing::Test {
protected:
    WorkFolder folder; // entered before SetUp, left after TearDown

    void SetUp() override
    {
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
        write_sound("TUNES\\pauze.wav");
    }
    void TearDown() override { reset_fake_and_state(); }

    // Loads the evening and starts it (no noise file: round 1 at once).
    void start_evening()
    {
        load_default_script(RECORDED_EVENING);
        platform_send_command(IDM_BEGIN_SESSION);
    }

    // Seconds of the clock as the timer gives them, the wall clock going along.
    static void run_seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            fake.now_ms += 1000;
            fake.wall_ms += 1000;
            handle_timer_message(false);
        }
    }

    static bool record_there() { return std::filesystem::exists("default.sessie"); }

    // The clock is gone for away_s seconds and started again: a fresh process
    // in the same folder, whose monotonic clock starts anew. The question is
    // answered with answer; its text is kept.
    void restart_after(int away_s, int answer)
    {
        const std::int64_t wall = fake.wall_ms + std::int64_t(away_s) * 1000;
        reset_fake_and_state();
        fake.wall_ms = wall;
        fake.now_ms = 5000;
        fake.on_message_box = [this, answer](const MessageBoxCall& box) {
            question = box.text;
            return answer;
        };
        platform_send_command(IDM_RELOAD);
        platform_send_command(IDM_OFFER_RESUME);
    }

    std::string question;
};

TEST(SessionRecordText, RoundTripAndName)
{
    SessionRecord r;
    r.script = "Clubs\\dinsdag avond.clk";
    r.fingerprint = 0x0123456789abcdefULL;
    r.written_ms = 1765890000123;
    r.round = 4;
    r.paused = true;
    r.pause_reached = true;
    r.left = 751;
    r.ends_ms = 1765890750000;
    SessionRecord back;
    ASSERT_TRUE(parse_session_record(format_session_record(r), &back));
    EXPECT_EQ(r.script, back.script);
    EXPECT_EQ(r.fingerprint, back.fingerprint);
    EXPECT_EQ(r.written_ms, back.written_ms);
    EXPECT_EQ(r.round, back.round);
    EXPECT_EQ(r.paused, back.paused);
    EXPECT_EQ(r.pause_reached, back.pause_reached);
    EXPECT_EQ(r.left, back.left);
    EXPECT_EQ(r.ends_ms, back.ends_ms);

    struct NameCase {
        const char* script;
        const char* record;
    } const names[] = {
        {"default.clk", "default.sessie"},
        {"Clubs\\dinsdag.CLK", "Clubs\\dinsdag.sessie"},
        {"C:\\Klok.v2\\avond", "C:\\Klok.v2\\avond.sessie"}, // a dot in a folder is no extension
        {"a.b.clk", "a.b.sessie"},
    };
    for (const NameCase& c : names) EXPECT_EQ(c.record, session_record_path(c.script)) << c.script;
}

TEST(SessionRecordText, DamagedRecordsAreRefused)
{
    SessionRecord good;
    good.script = "default.clk";
    good.round = 2;
    good.left = 100;
    const std::string text = format_session_record(good);
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"cut off in the middle", text.substr(0, text.size() / 2)},
        {"cut off before the last line end", text.substr(0, text.size() - 1)},
        {"another header", "Tafeltempo-zitting 2" + text.substr(text.find('\r'))},
        {"binary", std::string("\x00\xff\x13\x37\n\x00", 6)},
        {"huge", text + std::string(10000, 'x') + "\n"},
        {"a line too many", text + "extra 1\r\n"},
        {"a number with letters", std::string(text).replace(text.find("round 2"), 7, "round 2x")},
        {"round 0", std::string(text).replace(text.find("round 2"), 7, "round 0")},
        {"paused 2", std::string(text).replace(text.find("paused 0"), 8, "paused 2")},
        {"a fingerprint too short", std::string(text).replace(text.find("fingerprint "), 28, "fingerprint 12")},
        {"keys in another order", std::string(text).replace(text.find("round"), 5, "roune")},
        {"a number beyond 64 bits", std::string(text).replace(text.find("ends 0"), 6, "ends 99999999999999999999")},
    };
    for (const Case& c : cases) {
        SessionRecord r;
        r.round = -7;
        EXPECT_FALSE(parse_session_record(c.bytes, &r)) << c.what;
        EXPECT_EQ(-7, r.round) << c.what << ": left untouched";
    }
}

// Written when the session moves otherwise than by its seconds; removed when it ends.
TEST_F(SessionRecordTest, WrittenAtChangesNotEverySecond)
{
    start_evening();
    ASSERT_EQ(1, app.round_number);
    EXPECT_TRUE(record_there()) << "round 1 began";
    const int after_start = fake.replaces;
    run_seconds(100);
    EXPECT_EQ(after_start, fake.replaces) << "a hundred seconds, no write";
    platform_send_command(IDM_LONGER);
    EXPECT_EQ(after_start + 1, fake.replaces) << "a command";
    platform_send_command(IDM_PAUSE);
    run_seconds(30);
    EXPECT_EQ(after_start + 2, fake.replaces) << "paused: one write, then none";
    platform_send_command(IDM_CONTINUE);
    run_seconds(660 - 100 - 1 + 60);
    EXPECT_EQ(after_start + 4, fake.replaces) << "Continue, then the end of play";
    platform_send_command(IDM_ABORT);
    EXPECT_FALSE(record_there()) << "Afbreken removes it";

    start_evening();
    run_seconds(3 * ROUND_TOTAL);
    EXPECT_EQ(0, app.session_running) << "END";
    EXPECT_FALSE(record_there()) << "the end of the evening removes it";
}

struct ResumeCase {
    const char* what;
    void (*before)();  // what happened in round 1 before the clock was gone
    int ran_s;         // seconds of round 1 run (after before)
    int away_s;
    const char* question;
    int round, total, display;
    int paused, pause_reached;
    Colorref back;
};

void nothing() {}
void longer_twice() { platform_send_command(IDM_LONGER), platform_send_command(IDM_LONGER); }
void shorter() { platform_send_command(IDM_SHORTER); }
void forward() { platform_send_command(IDM_FORWARD); } // to alarm 1: 3:01 left of play
void pause_it() { platform_send_command(IDM_PAUSE); }

constexpr Colorref ROUND_BACK = 0x001E780A, PAUSE_BACK = 0x005A1478, SWAPPED_BACK = 0x000AF0FA;

TEST_F(SessionRecordTest, GoesOnWhereTheRoomIs)
{
    const ResumeCase cases[] = {
        {"a gap inside the phase", nothing, 100, 60,
         "Er liep een zitting: ronde 1, nog 7:20 speeltijd. Doorgaan?", 1, 560, 440, 0, 0, ROUND_BACK},
        {"into alarm 2's colours", nothing, 100, 460,
         "Er liep een zitting: ronde 1, nog 0:40 speeltijd. Doorgaan?", 1, 160, 40, 0, 0, SWAPPED_BACK},
        {"across the end of play", nothing, 100, 530,
         "Er liep een zitting: ronde 1, nog 1:30 pauze. Doorgaan?", 1, 90, 90, 0, 1, PAUSE_BACK},
        {"across a round", nothing, 100, 720,
         "Er liep een zitting: ronde 2, nog 8:20 speeltijd. Doorgaan?", 2, 620, 500, 0, 0, ROUND_BACK},
        {"across two rounds", nothing, 100, 1440,
         "Er liep een zitting: ronde 3, nog 8:20 speeltijd. Doorgaan?", 3, 620, 500, 0, 0, ROUND_BACK},
        {"paused: stays at its seconds", pause_it, 100, 3000,
         "Er liep een zitting: ronde 1, nog 10:00 speeltijd. Doorgaan?", 1, 720, 600, 1, 0, ROUND_BACK},
        {"after Longer twice", longer_twice, 100, 60,
         "Er liep een zitting: ronde 1, nog 9:20 speeltijd. Doorgaan?", 1, 680, 560, 0, 0, ROUND_BACK},
        {"after Shorter", shorter, 100, 60,
         "Er liep een zitting: ronde 1, nog 6:20 speeltijd. Doorgaan?", 1, 500, 380, 0, 0, ROUND_BACK},
        {"after Forward", forward, 0, 60,
         "Er liep een zitting: ronde 1, nog 2:00 speeltijd. Doorgaan?", 1, 240, 120, 0, 0, ROUND_BACK},
    };
    for (const ResumeCase& c : cases) {
        SetUp();
        start_evening();
        c.before();
        run_seconds(c.ran_s);
        restart_after(c.away_s, ANSWER_YES);
        EXPECT_EQ(c.question, question) << c.what;
        EXPECT_EQ(1u, fake.boxes.size()) << c.what << ": the question alone";
        EXPECT_EQ(c.round, app.round_number) << c.what;
        EXPECT_EQ(1, app.session_running) << c.what;
        EXPECT_EQ(c.total, app.total_remaining) << c.what;
        EXPECT_EQ(c.display, app.display_seconds) << c.what;
        EXPECT_EQ(c.paused, app.clock_paused) << c.what;
        EXPECT_EQ(c.pause_reached, app.pause_reached) << c.what;
        EXPECT_EQ(c.back, app.current_back_color) << c.what;
        EXPECT_TRUE(fake.sounds_played.empty()) << c.what << ": nothing from the gap is played";
        EXPECT_TRUE(record_there()) << c.what;
    }
}

// A prologue that ends with a longer word (END PROLOOG) ends it for the
// record as it does for the interpreter: the rounds after it are counted.
TEST_F(SessionRecordTest, EndPrologueWrittenLongerCountsTheRoundsToo)
{
    std::string evening = RECORDED_EVENING;
    evening.replace(evening.find("END PRO\r\n"), 9, "END PROLOOG\r\n");
    load_default_script(evening);
    platform_send_command(IDM_BEGIN_SESSION);
    run_seconds(100);
    restart_after(720, ANSWER_YES);
    EXPECT_EQ("Er liep een zitting: ronde 2, nog 8:20 speeltijd. Doorgaan?", question);
    EXPECT_EQ(2, app.round_number);
}

// The next due signal sounds on its second, and only it.
TEST_F(SessionRecordTest, OnlyTheNextDueSignalSounds)
{
    start_evening();
    run_seconds(100);
    restart_after(498, ANSWER_YES); // 2 s of play left
    ASSERT_EQ(122, app.total_remaining);
    run_seconds(2);
    EXPECT_EQ(std::vector<std::string>{"TUNES\\pauze.wav"}, fake.sounds_played);
}

TEST_F(SessionRecordTest, RecordsThatDoNotFitAreRemoved)
{
    struct Case {
        const char* what;
        void (*change)();
        int away_s;
        bool message;
    } const cases[] = {
        {"past the end of the evening", [] {}, 3 * ROUND_TOTAL, false},
        {"three hours old", [] {}, 3 * 3600, false},
        {"the script changed", [] { write_file("default.clk", std::string(RECORDED_EVENING) + "# later\r\n"); }, 60,
         false},
        {"another script's record", [] {
             std::string text = read_file("default.sessie");
             text.replace(text.find("script default.clk"), 18, "script other.clk");
             write_file("default.sessie", text);
         },
         60, false},
        {"damaged", [] { write_file("default.sessie", std::string("\x01\x02\x03", 3)); }, 60, true},
        {"empty", [] { write_file("default.sessie", ""); }, 60, true},
    };
    for (const Case& c : cases) {
        SetUp();
        start_evening();
        run_seconds(100);
        ASSERT_TRUE(record_there());
        c.change();
        restart_after(c.away_s, ANSWER_YES);
        EXPECT_EQ(c.message ? "De opgeslagen zitting kon niet worden gelezen en is verwijderd." : "", question)
            << c.what;
        EXPECT_FALSE(record_there()) << c.what;
        EXPECT_EQ(0, app.session_running) << c.what << ": the time of day";
    }
}

TEST_F(SessionRecordTest, NoRemovesTheRecord)
{
    start_evening();
    run_seconds(100);
    restart_after(60, ANSWER_NO);
    EXPECT_FALSE(question.empty());
    EXPECT_FALSE(record_there());
    EXPECT_EQ(0, app.session_running);
    EXPECT_EQ(IDLE_BACK_COLOR, app.current_back_color);
}

// A save during a session rewrites the record with the saved script's
// fingerprint at once: a crash right after it still finds a record that fits.
TEST_F(SessionRecordTest, ASaveDuringASessionKeepsTheRecordCurrent)
{
    struct Case {
        const char* what;
        int command;
        void (*arrange)();
    } const cases[] = {
        {"the colours", IDM_COLORS, [] {
             fake.edit_palette = [] {
                 app.color_round_text = 0x00030201;
                 return true;
             };
         }},
        {"the network", IDM_NETWORK, [] {
             fake.edit_network = [](NetworkChoice* choice) {
                 *choice = {true, 8080, false};
                 return true;
             };
         }},
        {"a later round in the composer", IDM_COMPOSE_EVENING, [] {
             fake.compose_evening = [](EveningChoice* choice) {
                 choice->rows.at(2).play = 20 * 60;
                 choice->rows.at(2).changed = true;
                 return ComposeResult::ok;
             };
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        start_evening();
        run_seconds(100);
        const std::uint64_t before = script_fingerprint("default.clk");
        c.arrange();
        fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
        platform_send_command(c.command);
        ASSERT_NE(before, script_fingerprint("default.clk")) << c.what << ": saved";
        ASSERT_EQ(1, app.session_running) << c.what;
        SessionRecord r;
        ASSERT_TRUE(parse_session_record(read_file("default.sessie"), &r)) << c.what;
        EXPECT_EQ(script_fingerprint("default.clk"), r.fingerprint) << c.what;
        restart_after(60, ANSWER_YES);
        EXPECT_EQ("Er liep een zitting: ronde 1, nog 7:20 speeltijd. Doorgaan?", question) << c.what;
        EXPECT_EQ(1, app.session_running) << c.what;
        platform_send_command(IDM_ABORT); // no page server left for the next case
    }
}

} // namespace
