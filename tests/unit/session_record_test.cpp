// The session record: its text and name, when it is written and removed, and
// the way back after the clock was away: the time away counted as if the clock
// had kept running, across phases, rounds and the end of the evening.
#include "core/app_state.h"
#include "app/command_dispatch.h"
#include "core/evening_row.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "clock_place.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "script/script_file.h"
#include "script/session_record.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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
    void TearDown() override
    {
        reset_fake_and_state();
        // A write-protected file would outlive the folder on Windows.
        std::error_code ignored;
        std::filesystem::permissions("default.sessie", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }

    // Loads the evening and starts it (no noise file: round 1 at once).
    void start_evening()
    {
        load_default_script(RECORDED_EVENING);
        platform_send_command(IDM_BEGIN_SESSION);
    }

    static bool record_there() { return std::filesystem::exists("default.sessie"); }

    // The clock is gone for away_s seconds and started again: a fresh process
    // in the same folder, whose monotonic clock starts anew. The question is
    // answered with answer; its text is kept.
    void restart_after(int away_s, int answer)
    {
        const std::int64_t wall = fake.wall_ms + std::int64_t(away_s) * 1000;
        reset_fake_and_state();
        if (!monitors_at_restart.empty()) {
            fake.monitors = monitors_at_restart;
            fake.window_monitor = monitors_at_restart[0]; // a new window opens on the first
        }
        fake.wall_ms = wall;
        fake.now_ms = 5000;
        question.clear();
        fake.on_message_box = [this, answer](const MessageBoxCall& box) {
            question = box.text;
            return answer;
        };
        platform_send_command(IDM_RELOAD);
        platform_send_command(IDM_OFFER_RESUME);
    }

    std::string question;
    std::vector<ScreenRect> monitors_at_restart; // empty: the fake's one monitor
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
    run_clock_seconds(100);
    EXPECT_EQ(after_start, fake.replaces) << "a hundred seconds, no write";
    platform_send_command(IDM_LONGER);
    EXPECT_EQ(after_start + 1, fake.replaces) << "a command";
    platform_send_command(IDM_PAUSE);
    run_clock_seconds(30);
    EXPECT_EQ(after_start + 2, fake.replaces) << "paused: one write, then none";
    platform_send_command(IDM_CONTINUE);
    run_clock_seconds(660 - 100 - 1 + 60);
    EXPECT_EQ(after_start + 4, fake.replaces) << "Continue, then the end of play";
    platform_send_command(IDM_ABORT);
    EXPECT_FALSE(record_there()) << "Afbreken removes it";

    start_evening();
    run_clock_seconds(3 * ROUND_TOTAL);
    EXPECT_EQ(0, app.session_running) << "END";
    EXPECT_FALSE(record_there()) << "the end of the evening removes it";
}

struct ResumeCase {
    const char* what;
    void (*before)();  // what happened in round 1 before the clock was gone
    int ran_s;         // seconds of round 1 run (after before)
    int away_s;
    const char* question;
    ClockPlace after;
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
         "Er liep een zitting: ronde 1, nog 7:20 speeltijd. Doorgaan?", {1, 560, 440, 0, 0}, ROUND_BACK},
        {"into alarm 2's colours", nothing, 100, 460,
         "Er liep een zitting: ronde 1, nog 0:40 speeltijd. Doorgaan?", {1, 160, 40, 0, 0}, SWAPPED_BACK},
        {"across the end of play", nothing, 100, 530,
         "Er liep een zitting: ronde 1, nog 1:30 pauze. Doorgaan?", {1, 90, 90, 0, 1}, PAUSE_BACK},
        {"across a round", nothing, 100, 720,
         "Er liep een zitting: ronde 2, nog 8:20 speeltijd. Doorgaan?", {2, 620, 500, 0, 0}, ROUND_BACK},
        {"across two rounds", nothing, 100, 1440,
         "Er liep een zitting: ronde 3, nog 8:20 speeltijd. Doorgaan?", {3, 620, 500, 0, 0}, ROUND_BACK},
        {"paused: stays at its seconds", pause_it, 100, 3000,
         "Er liep een zitting: ronde 1, nog 10:00 speeltijd. Doorgaan?", {1, 720, 600, 1, 0}, ROUND_BACK},
        {"after Longer twice", longer_twice, 100, 60,
         "Er liep een zitting: ronde 1, nog 9:20 speeltijd. Doorgaan?", {1, 680, 560, 0, 0}, ROUND_BACK},
        {"after Shorter", shorter, 100, 60,
         "Er liep een zitting: ronde 1, nog 6:20 speeltijd. Doorgaan?", {1, 500, 380, 0, 0}, ROUND_BACK},
        {"after Forward", forward, 0, 60,
         "Er liep een zitting: ronde 1, nog 2:00 speeltijd. Doorgaan?", {1, 240, 120, 0, 0}, ROUND_BACK},
    };
    for (const ResumeCase& c : cases) {
        SetUp();
        start_evening();
        c.before();
        run_clock_seconds(c.ran_s);
        restart_after(c.away_s, ANSWER_YES);
        EXPECT_EQ(c.question, question) << c.what;
        EXPECT_EQ(1u, fake.boxes.size()) << c.what << ": the question alone";
        EXPECT_EQ(1, app.session_running) << c.what;
        EXPECT_EQ(c.after, clock_place()) << c.what;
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
    run_clock_seconds(100);
    restart_after(720, ANSWER_YES);
    EXPECT_EQ("Er liep een zitting: ronde 2, nog 8:20 speeltijd. Doorgaan?", question);
    EXPECT_EQ(2, app.round_number);
}

// The next due signal sounds on its second, and only it.
TEST_F(SessionRecordTest, OnlyTheNextDueSignalSounds)
{
    start_evening();
    run_clock_seconds(100);
    restart_after(498, ANSWER_YES); // 2 s of play left
    ASSERT_EQ(122, app.total_remaining);
    run_clock_seconds(2);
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
        run_clock_seconds(100);
        ASSERT_TRUE(record_there());
        c.change();
        restart_after(c.away_s, ANSWER_YES);
        EXPECT_EQ(c.message ? "De opgeslagen zitting kon niet worden gelezen en is verwijderd." : "", question)
            << c.what;
        EXPECT_FALSE(record_there()) << c.what;
        EXPECT_EQ(0, app.session_running) << c.what << ": the time of day";
    }
}

// The one test of "this record is of the script loaded now, unchanged",
// which a restart, a Ctrl+Z and going back to a record all ask.
TEST_F(SessionRecordTest, ARecordFitsOnlyTheLoadedScriptAsItWas)
{
    struct Case {
        const char* what;
        void (*change)(SessionRecord&);
        bool fits;
    } const cases[] = {
        {"as written", [](SessionRecord&) {}, true},
        {"the name in other capitals", [](SessionRecord& r) { r.script = "DEFAULT.CLK"; }, true},
        {"another script", [](SessionRecord& r) { r.script = "other.clk"; }, false},
        {"no script named", [](SessionRecord& r) { r.script.clear(); }, false},
        {"the script changed since",
         [](SessionRecord&) { write_file("default.clk", std::string(RECORDED_EVENING) + "# later\r\n"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start_evening();
        SessionRecord record;
        ASSERT_TRUE(session_record_now(&record));
        c.change(record);
        EXPECT_EQ(c.fits, record_fits_loaded_script(record));
    }
}

// A script's fingerprint covers what the clock reads of it, read the way
// the clock reads a script: a change there is seen, one past it is not.
TEST_F(SessionRecordTest, TheFingerprintCoversWhatTheClockReads)
{
    const std::string script(MAX_SCRIPT_BYTES + 64 * 1024, '#');
    struct Case {
        const char* what;
        std::size_t changed_at; // the byte made otherwise; npos: none
        bool same_print;
    } const cases[] = {
        {"unchanged", std::string::npos, true},
        {"the first byte", 0, false},
        {"the last byte the clock reads of a script", MAX_SCRIPT_BYTES - 1, false},
        {"a byte past all the clock reads", script.size() - 1, true},
    };
    ASSERT_TRUE(write_file("big.clk", script));
    const std::uint64_t print = script_fingerprint("big.clk");
    EXPECT_NE(0u, print);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changed = script;
        if (c.changed_at != std::string::npos) changed[c.changed_at] = '!';
        ASSERT_TRUE(write_file("big.clk", changed));
        EXPECT_EQ(c.same_print, script_fingerprint("big.clk") == print);
    }
    EXPECT_EQ(0u, script_fingerprint("missing.clk")) << "no file, no fingerprint";
    std::filesystem::create_directory("folder.clk");
    EXPECT_EQ(0u, script_fingerprint("folder.clk")) << "a folder is no script";
}

TEST_F(SessionRecordTest, NoRemovesTheRecord)
{
    start_evening();
    run_clock_seconds(100);
    restart_after(60, ANSWER_NO);
    EXPECT_FALSE(question.empty());
    EXPECT_FALSE(record_there());
    EXPECT_EQ(0, app.session_running);
    EXPECT_EQ(IDLE_BACK_COLOR, app.current_back_color);
}

// Enter pressed before the offer came (the window shows first): the session
// that runs owns the record, which the late offer leaves alone.
TEST_F(SessionRecordTest, AnOfferAfterEnterLeavesTheNewSessionsRecord)
{
    start_evening();
    run_clock_seconds(100);
    const std::string written = read_file("default.sessie");
    fake.boxes.clear();
    platform_send_command(IDM_OFFER_RESUME);
    EXPECT_TRUE(fake.boxes.empty());
    ASSERT_TRUE(record_there());
    EXPECT_EQ(written, read_file("default.sessie"));
    EXPECT_EQ(1, app.session_running);
}

// Numbers outside an evening's range make a record damaged: more than 100
// hours left, or a running count whose end lies more than a day from its writing.
TEST(SessionRecordText, NumbersOutsideAnEveningAreDamaged)
{
    constexpr std::int64_t WRITTEN = 1'765'890'000'000;
    struct Case {
        const char* what;
        bool paused;
        int left;
        std::int64_t ends_after_written;
        bool taken;
    } const cases[] = {
        {"paused, 100 hours left", true, RECORD_MAX_LEFT_S, 0, true},
        {"paused, a second more", true, RECORD_MAX_LEFT_S + 1, 0, false},
        {"paused, 2e9 seconds left", true, 2'000'000'000, 0, false},
        {"running, ends a day after its writing", false, 600, RECORD_DAY_MS, true},
        {"running, ends a millisecond later", false, 600, RECORD_DAY_MS + 1, false},
        {"running, ends 10^12 ms ahead", false, 600, 1'000'000'000'000, false},
        {"running, ended a day before its writing", false, 0, -RECORD_DAY_MS, true},
        {"running, ended more than a day before", false, 0, -RECORD_DAY_MS - 1, false},
        {"paused: its end is not what counts", true, 600, 1'000'000'000'000, true},
    };
    for (const Case& c : cases) {
        SessionRecord r;
        r.script = "default.clk";
        r.written_ms = WRITTEN;
        r.round = 1;
        r.paused = c.paused;
        r.left = c.left;
        r.ends_ms = WRITTEN + c.ends_after_written;
        SessionRecord back;
        EXPECT_EQ(c.taken, parse_session_record(format_session_record(r), &back)) << c.what;
    }
    SessionRecord r;
    std::string text = format_session_record(r);
    text.replace(text.find("ends 0"), 6, "ends 9223372036854775808"); // 2^63: 19 digits, beyond int64
    EXPECT_FALSE(parse_session_record(text, &r));
}

// The record on disk changed by edit, written back as the clock writes it.
void change_record(void (*edit)(SessionRecord&))
{
    SessionRecord r;
    ASSERT_TRUE(parse_session_record(read_file("default.sessie"), &r));
    edit(r);
    write_file("default.sessie", format_session_record(r));
}

void set_read_only(const char* path, bool read_only)
{
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    read_only ? fs::perm_options::remove : fs::perm_options::add);
}

const char* const UNREADABLE_REMOVED = "De opgeslagen zitting kon niet worden gelezen en is verwijderd.";

TEST_F(SessionRecordTest, NumbersOutsideAnEveningAreSaidDamaged)
{
    struct Case {
        const char* what;
        void (*edit)(SessionRecord&);
    } const cases[] = {
        {"ends 10^12 ms ahead", [](SessionRecord& r) { r.ends_ms = r.written_ms + 1'000'000'000'000; }},
        {"paused with 2e9 s left", [](SessionRecord& r) { r.paused = true, r.left = 2'000'000'000; }},
    };
    for (const Case& c : cases) {
        SetUp();
        start_evening();
        run_clock_seconds(100);
        change_record(c.edit);
        restart_after(60, ANSWER_YES);
        EXPECT_EQ(std::vector<std::string>{UNREADABLE_REMOVED}, box_texts()) << c.what;
        EXPECT_FALSE(record_there()) << c.what;
        EXPECT_EQ(0, app.session_running) << c.what;
    }
}

// The wall clock set back after the record was written (by hand, or by a
// time server): within a day it is offered as if no time had passed.
TEST_F(SessionRecordTest, ARecordFromTheFutureCountsNoTimeAway)
{
    struct Case {
        const char* what;
        int back_s; // the wall clock at the restart, before the record's writing
        bool offered;
    } const cases[] = {
        {"90 s back", 90, true},
        {"an hour back", 3600, true},
        {"a day back", 24 * 3600, true},
        {"more than a day back", 24 * 3600 + 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        start_evening();
        run_clock_seconds(100);
        platform_send_command(IDM_LONGER); // written now: 9:20 of play left
        restart_after(-c.back_s, ANSWER_YES);
        if (!c.offered) {
            EXPECT_EQ("", question) << c.what;
            EXPECT_FALSE(record_there()) << c.what;
            EXPECT_EQ(0, app.session_running) << c.what;
            continue;
        }
        EXPECT_EQ("Er liep een zitting: ronde 1, nog 9:20 speeltijd. Doorgaan?", question) << c.what;
        EXPECT_EQ(1, app.round_number) << c.what;
        EXPECT_EQ(ROUND_TOTAL - 40, app.total_remaining) << c.what;
        run_clock_seconds(1);
        EXPECT_EQ(ROUND_TOTAL - 41, app.total_remaining) << c.what << ": the clock runs on from there";
        SessionRecord r;
        ASSERT_TRUE(parse_session_record(read_file("default.sessie"), &r)) << c.what;
        EXPECT_EQ(fake.wall_ms - 1000, r.written_ms) << c.what << ": written anew, by the wall clock as it is now";
    }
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
        run_clock_seconds(100);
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

// Where no record can be written, the director is told once an evening: in a
// box at start-up, while idle, and in the title once the evening runs; a
// temporary is never left behind. A leftover temporary of a crash is no obstacle.
TEST_F(SessionRecordTest, WhereNoRecordCanBeKeptTheDirectorIsTold)
{
    struct Case {
        const char* what;
        void (*arrange)();
        const char* why;  // nullptr: the record is kept
        bool told_at_start; // the place itself is known to be unwritable
    } const cases[] = {
        {"a write-protected working folder", [] { fake.refuse_create = true; }, "map niet beschrijfbaar", true},
        {"a folder named as the record", [] { std::filesystem::create_directory("default.sessie"); },
         "default.sessie is een map", true},
        {"a folder named as its temporary", [] { std::filesystem::create_directory("default.sessie.tmp"); },
         "default.sessie.tmp staat in de weg", true},
        {"the move refused", [] { fake.refuse_replace = true; }, "vervangen van default.sessie mislukt", false},
        {"the record held for a moment by another program", [] { fake.refuse_replaces = 2; }, nullptr, false},
        {"a leftover temporary of a crash", [] { write_file("default.sessie.tmp", "half"); }, nullptr, false},
    };
    for (const Case& c : cases) {
        SetUp();
        std::filesystem::remove_all("default.sessie");
        std::filesystem::remove_all("default.sessie.tmp");
        load_default_script(RECORDED_EVENING);
        c.arrange();
        platform_send_command(IDM_OFFER_RESUME);
        std::vector<std::string> expected;
        if (c.told_at_start)
            expected.push_back(std::string("Een zitting kan niet worden bewaard voor een herstart: ") + c.why + ".");
        EXPECT_EQ(expected, box_texts()) << c.what;

        platform_send_command(IDM_BEGIN_SESSION);
        // Written after the start signal named itself there.
        const std::string title = c.why ? std::string("Zitting niet bewaard voor herstart: ") + c.why : "start.wav";
        EXPECT_EQ(title, app.status_text) << c.what;
        EXPECT_EQ(expected, box_texts()) << c.what << ": no box while the evening runs";
        EXPECT_EQ(c.why == nullptr, std::filesystem::is_regular_file("default.sessie")) << c.what;
        EXPECT_EQ(std::string(c.what) == "a folder named as its temporary",
                  std::filesystem::exists("default.sessie.tmp"))
            << c.what << ": no temporary left";

        app.status_text[0] = '\0'; // a signal took the status part
        platform_send_command(IDM_LONGER);
        EXPECT_STREQ("", app.status_text) << c.what << ": once an evening";
        platform_send_command(IDM_ABORT);
        platform_send_command(IDM_BEGIN_SESSION);
        EXPECT_EQ(title, app.status_text) << c.what << ": the next evening is told again";
        platform_send_command(IDM_ABORT);
        EXPECT_EQ(std::string(c.what) == "a folder named as the record", std::filesystem::exists("default.sessie"))
            << c.what << ": a folder is left alone";
    }
}

// A record the clock cannot take up gets a true message: one that cannot be
// removed is not said to be.
TEST_F(SessionRecordTest, ARecordThatCannotBeReadIsSaidTruly)
{
    write_file("default.clk", RECORDED_EVENING);
    write_file("default.sessie", std::string("\x01\x02\x03", 3));
    set_read_only("default.sessie", true);
    restart_after(60, ANSWER_OK);
    EXPECT_EQ(std::vector<std::string>{"De opgeslagen zitting kon niet worden gelezen en niet worden verwijderd."},
              box_texts());
    EXPECT_TRUE(record_there());
    set_read_only("default.sessie", false);

#ifndef _WIN32
    // A file that cannot be opened at all (a socket here) is said so and left alone.
    std::filesystem::remove("default.sessie");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "default.sessie");
    ASSERT_EQ(0, bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    restart_after(60, ANSWER_OK);
    EXPECT_EQ(std::vector<std::string>{"De opgeslagen zitting default.sessie kon niet worden geopend en blijft staan."},
              box_texts());
    EXPECT_TRUE(std::filesystem::exists("default.sessie"));
    close(listener);
    std::filesystem::remove("default.sessie");
#endif
}

// Nee to a record that cannot be removed: not asked again at the next start
// while the record stays as it is; a new record is asked about again, and the
// declined one goes once it can.
TEST_F(SessionRecordTest, ADeclinedRecordThatStaysIsNotOfferedAgain)
{
    const std::string read_only_box =
        "Een zitting kan niet worden bewaard voor een herstart: default.sessie is alleen-lezen.";
    start_evening();
    run_clock_seconds(100);
    set_read_only("default.sessie", true);
    restart_after(60, ANSWER_NO);
    EXPECT_EQ((std::vector<std::string>{"Er liep een zitting: ronde 1, nog 7:20 speeltijd. Doorgaan?", read_only_box}),
              box_texts());
    EXPECT_TRUE(record_there());

    restart_after(60, ANSWER_YES);
    EXPECT_EQ(std::vector<std::string>{read_only_box}, box_texts()) << "not asked again";
    EXPECT_EQ(0, app.session_running);

    // Another evening's record, also write-protected: asked about.
    set_read_only("default.sessie", false);
    start_evening();
    run_clock_seconds(10);
    set_read_only("default.sessie", true);
    restart_after(60, ANSWER_NO);
    ASSERT_EQ(2u, fake.boxes.size());
    EXPECT_EQ(0u, fake.boxes[0].text.find("Er liep een zitting: ronde 1, nog ")) << fake.boxes[0].text;
    EXPECT_EQ(read_only_box, fake.boxes[1].text);

    // Writable again: the declined record goes without a question.
    set_read_only("default.sessie", false);
    restart_after(60, ANSWER_YES);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_FALSE(record_there());
    EXPECT_FALSE(std::filesystem::exists("default.sessie.nee")) << "its note goes with it";
}

// Going on from a record that cannot be written again: the evening runs, and
// its title says that it is not kept.
TEST_F(SessionRecordTest, GoingOnFromARecordThatCannotBeWrittenSaysSo)
{
    start_evening();
    run_clock_seconds(100);
    set_read_only("default.sessie", true);
    restart_after(60, ANSWER_YES);
    EXPECT_EQ(1, app.session_running);
    EXPECT_EQ(1u, fake.boxes.size()) << "the question alone";
    EXPECT_STREQ("Zitting niet bewaard voor herstart: default.sessie is alleen-lezen", app.status_text);
}

// How the clock stood on the screen: said in the record only where a restart
// needs it, so that an older clock still reads the record of a plain window.
TEST(SessionRecordText, TheScreenLine)
{
    SessionRecord r;
    r.script = "default.clk";
    r.round = 1;
    const std::string plain = format_session_record(r);
    EXPECT_EQ(std::string::npos, plain.find("screen")) << "a plain window's record is as it always was";
    SessionRecord back;
    ASSERT_TRUE(parse_session_record(plain, &back));
    EXPECT_EQ(RecordScreen::unsaid, back.screen);

    struct RoundTrip {
        RecordScreen screen;
        ScreenRect monitor;
        const char* line;
    } const trips[] = {
        {RecordScreen::window, {}, "screen window\r\n"},
        {RecordScreen::full, {1920, 0, 1280, 720}, "screen full 1920 0 1280 720\r\n"},
        {RecordScreen::full, {-1280, -200, 1280, 1024}, "screen full -1280 -200 1280 1024\r\n"},
    };
    for (const RoundTrip& t : trips) {
        r.screen = t.screen;
        r.monitor = t.monitor;
        const std::string text = format_session_record(r);
        EXPECT_EQ(plain + t.line, text);
        ASSERT_TRUE(parse_session_record(text, &back)) << t.line;
        EXPECT_EQ(t.screen, back.screen) << t.line;
        EXPECT_EQ(t.monitor, back.monitor) << t.line;
    }

    // A monitor the system gave oddly is written within bounds: never a record
    // the clock itself would call damaged.
    r.screen = RecordScreen::full;
    r.monitor = {-200000, 200000, 0, 300000};
    ASSERT_TRUE(parse_session_record(format_session_record(r), &back));
    EXPECT_EQ((ScreenRect{-RECORD_MAX_SCREEN_PX, RECORD_MAX_SCREEN_PX, 1, RECORD_MAX_SCREEN_PX}), back.monitor);

    struct Damaged {
        const char* what;
        std::string bytes;
    } const damaged[] = {
        {"no width", plain + "screen full 0 0 0 1080\r\n"},
        {"a negative height", plain + "screen full 0 0 1920 -1080\r\n"},
        {"a corner too far right", plain + "screen full 100001 0 1920 1080\r\n"},
        {"a corner too far left", plain + "screen full -100001 0 1920 1080\r\n"},
        {"too wide", plain + "screen full 0 0 100001 1080\r\n"},
        {"a number beyond 64 bits", plain + "screen full 0 0 99999999999999999999 1080\r\n"},
        {"a plus sign", plain + "screen full +5 0 1920 1080\r\n"},
        {"a minus alone", plain + "screen full - 0 1920 1080\r\n"},
        {"a number too few", plain + "screen full 0 0 1920\r\n"},
        {"a number too many", plain + "screen full 0 0 1920 1080 7\r\n"},
        {"two blanks", plain + "screen full 0  0 1920 1080\r\n"},
        {"no monitor", plain + "screen full\r\n"},
        {"another word", plain + "screen half\r\n"},
        {"twice", plain + "screen window\r\nscreen window\r\n"},
        {"a line after it", plain + "screen window\r\nextra 1\r\n"},
        {"cut off", plain + "screen full 0 0 1920 1080"},
        {"before the others", std::string(plain).insert(plain.find("ends"), "screen window\r\n")},
    };
    for (const Damaged& c : damaged) {
        SessionRecord untouched;
        untouched.round = -7;
        EXPECT_FALSE(parse_session_record(c.bytes, &untouched)) << c.what;
        EXPECT_EQ(-7, untouched.round) << c.what;
    }
}

const ScreenRect LAPTOP_1080 = {0, 0, 1920, 1080};
const ScreenRect PROJECTOR_720 = {1920, 0, 1280, 720};

void nothing_on_screen() {}
void full_screen_on_the_projector()
{
    fake.window_monitor = PROJECTOR_720; // the window dragged there
    platform_send_command(IDM_FULL_SCREEN);
}
void press_f11() { platform_send_command(IDM_FULL_SCREEN); }

// The record without its screen line, as an older clock wrote it.
void as_an_older_clock_wrote_it()
{
    std::string text = read_file("default.sessie");
    const std::size_t line = text.find("screen ");
    ASSERT_NE(std::string::npos, line);
    text.erase(line, text.find('\n', line) + 1 - line);
    write_file("default.sessie", text);
}

// A resumed evening comes back on the screen as it stood: full screen on its
// monitor, or on the nearest one when that is gone; a window where it was one.
TEST_F(SessionRecordTest, GoesOnOnTheScreenAsItStood)
{
    struct Case {
        const char* what;
        bool size_full;    // the script asks for full screen
        void (*before)();  // in round 1, before the clock was gone
        void (*edit)();    // the record on disk, changed
        std::vector<ScreenRect> monitors_then;
        bool full;         // after Ja
        ScreenRect on;     // the monitor it covers
    } const cases[] = {
        {"a window", false, nothing_on_screen, nothing_on_screen, {LAPTOP_1080, PROJECTOR_720}, false, {}},
        {"full screen, its monitor still there", false, full_screen_on_the_projector, nothing_on_screen,
         {LAPTOP_1080, PROJECTOR_720}, true, PROJECTOR_720},
        {"full screen, its monitor gone: the one left", false, full_screen_on_the_projector, nothing_on_screen,
         {LAPTOP_1080}, true, LAPTOP_1080},
        {"full screen, its monitor gone: the nearest, not the first", false, full_screen_on_the_projector,
         nothing_on_screen, {{-1280, 0, 1280, 1024}, LAPTOP_1080}, true, LAPTOP_1080},
        {"full screen, its monitor at another resolution: the one that shares most", false,
         full_screen_on_the_projector, nothing_on_screen, {LAPTOP_1080, {1920, 0, 1024, 768}}, true, {1920, 0, 1024, 768}},
        {"full screen, written by an older clock: a window, as it came back then", false,
         full_screen_on_the_projector, as_an_older_clock_wrote_it, {LAPTOP_1080, PROJECTOR_720}, false, {}},
        {"SIZE FULL left for a window: a window", true, press_f11, nothing_on_screen, {LAPTOP_1080, PROJECTOR_720}, false, {}},
        {"SIZE FULL, written by an older clock: full screen as the script shows it", true, nothing_on_screen,
         as_an_older_clock_wrote_it, {LAPTOP_1080, PROJECTOR_720}, true, LAPTOP_1080},
    };
    for (const Case& c : cases) {
        SetUp();
        monitors_at_restart = c.monitors_then;
        fake.monitors = {LAPTOP_1080, PROJECTOR_720};
        load_default_script(std::string(c.size_full ? "SIZE FULL\r\n" : "") + RECORDED_EVENING);
        platform_send_command(IDM_BEGIN_SESSION);
        c.before();
        run_clock_seconds(100);
        c.edit();
        restart_after(60, ANSWER_YES);
        ASSERT_EQ(1, app.session_running) << c.what;
        EXPECT_EQ(c.full ? 1 : 0, app.full_screen) << c.what;
        if (c.full) {
            ASSERT_FALSE(fake.full_screens.empty()) << c.what;
            EXPECT_EQ((FakePlatform::FullScreen{true, c.on}), fake.full_screens.back()) << c.what;
        } else {
            EXPECT_TRUE(fake.full_screens.empty() || !fake.full_screens.back().on) << c.what;
        }
        if (!c.full && !c.size_full) {
            EXPECT_TRUE(fake.full_screens.empty()) << c.what << ": never full screen";
        }
        // Written again as it stands now, for the next restart.
        SessionRecord r;
        ASSERT_TRUE(parse_session_record(read_file("default.sessie"), &r)) << c.what;
        EXPECT_EQ(c.full ? RecordScreen::full : c.size_full ? RecordScreen::window : RecordScreen::unsaid, r.screen)
            << c.what;
        if (c.full) {
            EXPECT_EQ(c.on, r.monitor) << c.what;
        }
        platform_send_command(IDM_ABORT);
    }
    monitors_at_restart.clear();
}

// Every change of the screen is written at once, so a crash right after it
// comes back right; the seconds alone write nothing.
TEST_F(SessionRecordTest, TheScreenIsWrittenWhenItChanges)
{
    struct Step {
        const char* what;
        void (*act)();
        int writes;
        const char* line; // the record's screen line after it; "" for none
    } const steps[] = {
        {"F11", [] { platform_send_command(IDM_FULL_SCREEN); }, 1, "screen full 0 0 1920 1080"},
        {"seconds in full screen", [] { run_clock_seconds(30); }, 0, "screen full 0 0 1920 1080"},
        {"to the next monitor", [] { platform_send_command(IDM_NEXT_SCREEN); }, 1, "screen full 1920 0 1280 720"},
        {"the projector unplugged, then a second",
         [] {
             fake.monitors = {LAPTOP_1080};
             fake.window_monitor = LAPTOP_1080; // the nearest, as the system says
             on_display_change();          // the window side, on the system's word
             run_clock_seconds(1);
         },
         1, "screen full 0 0 1920 1080"},
        {"Esc", [] { platform_send_command(IDM_LEAVE_FULL_SCREEN); }, 1, ""},
        {"seconds in a window", [] { run_clock_seconds(30); }, 0, ""},
    };
    fake.monitors = {LAPTOP_1080, PROJECTOR_720};
    start_evening();
    for (const Step& s : steps) {
        const int before = fake.replaces;
        s.act();
        EXPECT_EQ(s.writes, fake.replaces - before) << s.what;
        const std::string text = read_file("default.sessie");
        const std::size_t at = text.find("screen ");
        EXPECT_EQ(s.line, at == std::string::npos ? "" : text.substr(at, text.find('\r', at) - at)) << s.what;
    }
}

} // namespace

namespace {

// The message to the room in the record: one line after the others, only
// while there is one, checked like any message when read back.
TEST(SessionRecordText, KeepsTheMessageToTheRoomAsALineOfItsOwn)
{
    SessionRecord r;
    r.script = "default.clk";
    r.round = 2;
    r.left = 100;
    const std::string plain = format_session_record(r);
    EXPECT_EQ(std::string::npos, plain.find("bericht")) << "none: the record as older clocks read it";
    r.screen = RecordScreen::full;
    r.monitor = {0, 0, 1920, 1080};
    r.room_message = "Nog \xC3\xA9\xC3\xA9n spel";
    const std::string text = format_session_record(r);
    EXPECT_NE(std::string::npos, text.find("screen full 0 0 1920 1080\r\nbericht Nog \xC3\xA9\xC3\xA9n spel\r\n"));
    SessionRecord back;
    ASSERT_TRUE(parse_session_record(text, &back));
    EXPECT_EQ(r.room_message, back.room_message);
    EXPECT_EQ(RecordScreen::full, back.screen);

    struct Case {
        const char* what;
        std::string bytes;
        bool taken;
    } const cases[] = {
        {"without a screen line", plain + "bericht Koffie\r\n", true},
        {"before the screen line", plain + "bericht Koffie\r\nscreen window\r\n", false},
        {"twice", plain + "bericht Koffie\r\nbericht Thee\r\n", false},
        {"empty", plain + "bericht \r\n", false},
        {"a control character", plain + "bericht a\tb\r\n", false},
        {"too long", plain + "bericht " + std::string(61, 'x') + "\r\n", false},
        {"not UTF-8", plain + "bericht caf\xE9\r\n", false},
        {"outside the code page: not as the clock writes it", plain + "bericht \xCE\xB1\r\n", false},
    };
    for (const Case& c : cases) {
        SessionRecord read;
        EXPECT_EQ(c.taken, parse_session_record(c.bytes, &read)) << c.what;
    }
}

// A resumed evening shows the message again, the one the room last read,
// not what the replayed lines of the script would set.
TEST_F(SessionRecordTest, AResumedEveningShowsTheMessageAgain)
{
    fake.edit_room_message = [](std::string* text) {
        *text = "Tafel 5: arbitrage";
        return true;
    };
    start_evening();
    run_clock_seconds(30);
    platform_send_command(IDM_ROOM_MESSAGE);
    EXPECT_NE(std::string::npos, read_file("default.sessie").find("bericht Tafel 5: arbitrage\r\n"))
        << "written at once, not only at the next change";
    restart_after(60, ANSWER_YES);
    EXPECT_STREQ("Tafel 5: arbitrage", app.room_message);
    EXPECT_EQ(1, app.session_running);

    // Cleared during the session: the record no longer holds one.
    fake.edit_room_message = [](std::string* text) {
        *text = "";
        return true;
    };
    platform_send_command(IDM_ROOM_MESSAGE);
    EXPECT_EQ(std::string::npos, read_file("default.sessie").find("bericht"));
    // Declined, nothing of it is shown: a message is no setting.
    restart_after(10, ANSWER_NO);
    EXPECT_STREQ("", app.room_message);
}

} // namespace

// Both optional lines at once, the message to the room and the phone's code:
// each reads back in either order, and a record with neither still reads.
TEST(SessionRecordText, KeepsTheMessageAndThePairingCodeTogether)
{
    SessionRecord r;
    r.script = "default.clk";
    r.round = 2;
    r.left = 100;
    const std::string older = format_session_record(r);
    r.screen = RecordScreen::window;
    r.room_message = "Koffie staat klaar";
    r.code = "00112233445566778899aabbccddeeff";
    const std::string written = format_session_record(r);
    EXPECT_NE(std::string::npos,
              written.find("screen window\r\nbericht Koffie staat klaar\r\ncode 00112233445566778899aabbccddeeff\r\n"))
        << written;

    const std::string message = "bericht Koffie staat klaar\r\n", code = "code 00112233445566778899aabbccddeeff\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool taken;
        const char* message;
        const char* code;
    } const cases[] = {
        {"as the clock writes it", written, true, "Koffie staat klaar", "00112233445566778899aabbccddeeff"},
        {"an older record with neither", older, true, "", ""},
        {"the code first", older + code + message, true, "Koffie staat klaar", "00112233445566778899aabbccddeeff"},
        {"only the message", older + message, true, "Koffie staat klaar", ""},
        {"only the code", older + code, true, "", "00112233445566778899aabbccddeeff"},
        {"the message twice around the code", older + message + code + message, false, "", ""},
        {"the code twice around the message", older + code + message + code, false, "", ""},
        {"a damaged code beside a good message", older + message + "code 0011\r\n", false, "", ""},
        {"a damaged message beside a good code", older + code + "bericht a\tb\r\n", false, "", ""},
    };
    for (const Case& c : cases) {
        SessionRecord back;
        ASSERT_EQ(c.taken, parse_session_record(c.bytes, &back)) << c.what;
        if (!c.taken) continue;
        EXPECT_EQ(c.message, back.room_message) << c.what;
        EXPECT_EQ(c.code, back.code) << c.what;
    }
}
