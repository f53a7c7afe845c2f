// BEGIN hh:mm [AUTO]: the line read and refused, the load check's message,
// the interpreter's state, the rewriter's place for it, and the idle clock
// starting the evening by itself on the fake clock.
#include "script/begin_line.h"

#include "clock/clock_text.h"
#include "clock/round_timer.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/resource.h"
#include "fake_platform.h"
#include "script/evening_commands.h"
#include "script/rewriter.h"
#include "script/script_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace begin_line_test {

// The full wording expected for a time that cannot be read. The line reader's cases and the load
// check both compare against it character for character, so a change of wording in the program has
// to be made here too.
const std::string BAD_TIME = "BEGIN leest geen tijd: schrijf uren:minuten, zoals BEGIN 19:45 of BEGIN 19:45 AUTO.";
const std::string BAD_WORD =
    "BEGIN: na de tijd mag alleen AUTO staan (de klok begint dan zelf), zoals BEGIN 19:45 AUTO.";

// One BEGIN line with what reading it must give. Start times are seconds since midnight: 19:45 is
// (19 * 60 + 45) * 60 = 71100.
struct BeginCase {
    const char* line;
    int second; // -1: refused
    bool automatic;
    // Points at one of the two texts above; nullptr means the message must stay empty, which the
    // loop checks for accepted lines.
    const std::string* message;
};

TEST(BeginLine, ReadsBothFormsAndRefusesTheRest)
{
    // The refused rows separate two faults: a time that does not read gives BAD_TIME, while a good
    // time followed by anything but AUTO and blanks gives BAD_WORD. "19:45u" belongs to the first
    // kind, because the letter is stuck to the time.
    const BeginCase cases[] = {
        {"BEGIN 19:45", (19 * 60 + 45) * 60, false, nullptr},
        {"BEGIN 19:45 AUTO", (19 * 60 + 45) * 60, true, nullptr},
        {"begin 9:05 auto", (9 * 60 + 5) * 60, true, nullptr},     // any case, one-digit hour
        {"BEGIN 0:00", 0, false, nullptr},                          // midnight
        {"BEGIN 23:59 AUTO   ", (23 * 60 + 59) * 60, true, nullptr}, // trailing blanks
        {"BEGIN\t19:45\tAUTO", (19 * 60 + 45) * 60, true, nullptr},
        {"BEGIN", -1, false, &BAD_TIME},                 // no time at all
        {"BEGIN 19.45", -1, false, &BAD_TIME},           // a dot reads otherwise
        {"BEGIN 19,45", -1, false, &BAD_TIME},
        {"BEGIN 7:5", -1, false, &BAD_TIME},             // one-digit minutes
        {"BEGIN 24:00", -1, false, &BAD_TIME},           // no such hour
        {"BEGIN 19:60", -1, false, &BAD_TIME},
        {"BEGIN 19:45u", -1, false, &BAD_TIME},          // trailing letters
        {"BEGIN 1945", -1, false, &BAD_TIME},
        {"BEGIN -1:30", -1, false, &BAD_TIME},
        {"BEGIN 123:00", -1, false, &BAD_TIME},
        {"BEGIN 19:45 AUTOMATISCH", -1, false, &BAD_WORD}, // only AUTO itself
        {"BEGIN 19:45 AUTO nu", -1, false, &BAD_WORD},
        {"BEGIN 19:45 # koffie", -1, false, &BAD_WORD},
    };
    for (const BeginCase& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptLine fields{};
        // A refused line is still of kind BEGIN. The parser only recognises the word and splits
        // the fields; judging the time is left to read_begin_line, so this assertion holds for
        // each row.
        ASSERT_EQ(KIND_BEGIN, parse_script_line_quietly(c.line, fields));
        // Fresh for each row, so nothing accepted earlier can hide a wrong result. After a refusal
        // the second must be -1 and automatic false: "BEGIN 19:45 AUTOMATISCH" may not leave its
        // readable 71100 behind.
        BeginTime begin;
        std::string message;
        const bool read = read_begin_line(fields, begin, message);
        EXPECT_EQ(c.second >= 0, read);
        EXPECT_EQ(c.second, begin.second);
        EXPECT_EQ(c.automatic, begin.automatic);
        // Checked for accepted lines as well: there the message has to be empty.
        EXPECT_EQ(c.message ? *c.message : "", message);
    }
}

// The composer's Aanvang and a BEGIN line read a time by one rule; the field
// alone also takes a dot, which the script never holds.
TEST(BeginLine, AanvangReadsATimeAsBeginDoes)
{
    // One time, given in turn to the script line and to the typed field, with the same answer
    // expected from both.
    struct Case {
        const char* time;
        int second; // -1: neither reads it
    } const cases[] = {
        {"19:45", (19 * 60 + 45) * 60}, {"9:05", (9 * 60 + 5) * 60}, {"0:00", 0}, {"23:59", (23 * 60 + 59) * 60},
        {"7:5", -1},    {"24:00", -1},  {"19:60", -1},   {"19:45u", -1}, {"1945", -1},
        {"-1:30", -1},  {"123:00", -1}, {"19:45:00", -1}, {":30", -1},   {"19:", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ScriptLine fields{};
        // The time is put behind "BEGIN " so that it goes through the same parser as a line of a
        // script.
        ASSERT_EQ(KIND_BEGIN, parse_script_line_quietly((std::string("BEGIN ") + c.time).c_str(), fields));
        BeginTime begin;
        std::string message;
        EXPECT_EQ(c.second >= 0, read_begin_line(fields, begin, message));
        int typed = -1;
        EXPECT_EQ(c.second >= 0, read_start_time(c.time, typed, message));
        // The values are compared only for readable times; what a refusal leaves in typed is not
        // laid down here.
        if (c.second >= 0) {
            EXPECT_EQ(c.second, begin.second);
            EXPECT_EQ(c.second, typed);
        }
        // The field takes the same time with a dot; the script line does not.
        std::string dotted = c.time;
        // Only the first colon becomes a dot, so "19:45:00" turns into "19.45:00", which both
        // readers must refuse. "1945" has no colon and therefore no dotted form, and its turn ends
        // here.
        const std::size_t colon = dotted.find(':');
        if (colon == std::string::npos) continue;
        dotted[colon] = '.';
        // The dot changes nothing for the field: "19.45" is taken because "19:45" is, and "24.00"
        // is refused because "24:00" is.
        EXPECT_EQ(c.second >= 0, read_start_time(dotted, typed, message)) << dotted;
        ASSERT_EQ(KIND_BEGIN, parse_script_line_quietly(("BEGIN " + dotted).c_str(), fields));
        // Refused for each dotted time, also where the field has just taken the same text.
        EXPECT_FALSE(read_begin_line(fields, begin, message)) << dotted;
    }
}

// Writing and reading must be each other's inverse, since the text that is written into a script
// is read back at the next load.
TEST(BeginLine, WrittenAsRead)
{
    // The values cover midnight, where second 0 must not be taken for "no time", a start with
    // AUTO, and an hour of one digit.
    for (const BeginTime& begin : {BeginTime{0, false}, BeginTime{(19 * 60 + 45) * 60, true},
                                   BeginTime{(9 * 60 + 5) * 60, false}}) {
        const std::string text = begin_line_text(begin);
        SCOPED_TRACE(text);
        ScriptLine fields{};
        ASSERT_EQ(KIND_BEGIN, parse_script_line_quietly(text.c_str(), fields));
        BeginTime read;
        std::string message;
        ASSERT_TRUE(read_begin_line(fields, read, message));
        EXPECT_EQ(begin.second, read.second);
        EXPECT_EQ(begin.automatic, read.automatic);
    }
    // The round trip alone would accept any spelling the reader takes, so the exact text is fixed
    // as well: 32700 seconds gives "9:05", with no zero before the hour but two digits for the
    // minutes.
    EXPECT_EQ("BEGIN 19:45 AUTO", begin_line_text({(19 * 60 + 45) * 60, true}));
    EXPECT_EQ("BEGIN 9:05", begin_line_text({(9 * 60 + 5) * 60, false}));
}

// A whole script and the start that begin_of_script must find in it; -1 stands for none.
struct ScriptBeginCase {
    const char* what;
    std::string script;
    int second;
    bool automatic;
};

TEST(BeginLine, TheScriptsBeginIsItsPrologues)
{
    // In "the last readable one" 20:00 replaces 19:30, and the unreadable 25:00 after it neither
    // replaces nor clears it, so 72000 remains. The rows also mix line ends: LF, CRLF, and a last
    // line with none.
    const ScriptBeginCase cases[] = {
        {"none", "TUNE START s.wav\nEND PRO\nROUND 24 5 1 2\nEND\n", -1, false},
        {"one", "BEGIN 19:45 AUTO\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n", (19 * 60 + 45) * 60, true},
        {"the last readable one", "BEGIN 19:30\nBEGIN 20:00\nBEGIN 25:00\nEND PRO\n", 20 * 3600, false},
        {"not after END PRO", "END PRO\nBEGIN 19:45\nROUND 24 5 1 2\nEND\n", -1, false},
        {"a comment is no line", "#BEGIN 19:45\nEND PRO\n", -1, false},
        {"a last line without its end", "BEGIN 8:15", (8 * 60 + 15) * 60, false},
    };
    for (const ScriptBeginCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BeginTime begin = begin_of_script(c.script);
        EXPECT_EQ(c.second, begin.second);
        EXPECT_EQ(c.automatic, begin.automatic);
    }
}

TEST(BeginLine, TheLoadCheckNamesAnUnreadableLine)
{
    const std::string head = "TUNE START TUNES\\start.wav\r\n";
    const std::string foot = "END PRO\r\nROUND 24:00 5:00 1:00 2:00\r\nEND\r\n";
    // Answers that every path is a file, so the TUNE line raises no problem of its own and
    // whatever is found comes from BEGIN.
    const auto sound_here = [](const std::string&) { return PathKind::file; };
    EXPECT_TRUE(check_script(head + "BEGIN 19:45 AUTO\r\n" + foot, sound_here).empty());
    EXPECT_TRUE(check_script(head + "BEGIN 19:45\r\n" + foot, sound_here).empty());
    const std::vector<ScriptProblem> found = check_script(head + "BEGIN 19.45 AUTO\r\n" + foot, sound_here);
    // Stops the test when the count is wrong, because the next lines index found[0].
    ASSERT_EQ(1u, found.size());
    // Problems count their lines from 1.
    EXPECT_EQ(2, found[0].line);
    EXPECT_EQ(BAD_TIME, found[0].text);
}

TEST(BeginLine, TheRewriterKeepsItInThePrologue)
{
    // Handed to both rewrites and looked at once at the end: neither replacing the line nor
    // inserting it before END PRO may put anything in it.
    std::vector<std::string> after_end;
    // Replaced where it stands, every other byte kept.
    EXPECT_EQ("FONT 10 Arial\r\nBEGIN 20:00\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n",
              rewrite_settings_text("FONT 10 Arial\r\nBEGIN 19:45 AUTO\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n",
                                    {"BEGIN 20:00"}, KIND_BEGIN, REWRITE_ALL_OF_KIND, &after_end));
    // Without one: before END PRO.
    EXPECT_EQ("FONT 10 Arial\nBEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n",
              rewrite_settings_text("FONT 10 Arial\nEND PRO\nROUND 24 5 1 2\nEND\n", {"BEGIN 19:45 AUTO"},
                                    KIND_BEGIN, REWRITE_ALL_OF_KIND, &after_end));
    EXPECT_TRUE(after_end.empty());
}

// Tests that load scripts and step the clock. The fake platform and app are globals shared with
// other tests, so both are reset before and after each one.
class BeginInScript : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }
    // As a member it exists before SetUp runs and goes only after TearDown, so the folder outlives
    // everything a test does.
    WorkFolder folder;
};

TEST_F(BeginInScript, TheInterpreterKeepsTheLastLineRead)
{
    // Here the start is expected in app, where AUTO is kept as 0 or 1 and a missing or unreadable
    // BEGIN gives -1 and 0.
    struct Case {
        const char* what;
        const char* script;
        int second;
        int automatic;
    } const cases[] = {
        {"an old script", "END PRO\nROUND 24 5 1 2\nEND\n", -1, 0},
        {"a start", "BEGIN 19:45\nEND PRO\nROUND 24 5 1 2\nEND\n", (19 * 60 + 45) * 60, 0},
        {"an automatic start", "BEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n", (19 * 60 + 45) * 60, 1},
        {"an unreadable line changes nothing", "BEGIN 19,45 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A script loaded before leaves nothing behind.
        load_default_script("BEGIN 7:00 AUTO\nEND PRO\nEND\n");
        // Drops the boxes of the first load, so that the loop below looks only at those of the
        // script under test.
        fake.boxes.clear();
        load_default_script(c.script);
        EXPECT_EQ(c.second, app.begin_second);
        EXPECT_EQ(c.automatic, app.begin_auto);
        // No syntax error box: the load check's box is the only one (and only for the unreadable line).
        for (const MessageBoxCall& box : fake.boxes) EXPECT_EQ(std::string::npos, box.text.find("syntax error"));
    }
}

// The composer, the load and the session read the same BEGIN: the
// prologue's, whatever lines a session reads after END PRO or between rounds.
TEST_F(BeginInScript, OnlyTheProloguesBeginCountsAllEvening)
{
    // A script with the one start expected at every stage, from loading to aborting.
    struct Case {
        const char* what;
        const char* script;
        int second; // the evening's start, as the composer reads it
    } const cases[] = {
        {"in the prologue", "BEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nROUND 24 5 1 2\nEND\n", (19 * 60 + 45) * 60},
        {"after END PRO", "END PRO\nBEGIN 21:00 AUTO\nROUND 24 5 1 2\nROUND 24 5 1 2\nEND\n", -1},
        {"between rounds", "BEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nBEGIN 21:00 AUTO\nROUND 24 5 1 2\nEND\n",
         (19 * 60 + 45) * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_fake_and_state();
        // The composer's reader works on the bare text; the same number is then expected of the
        // loaded clock, so the two cannot drift apart unnoticed.
        ASSERT_EQ(c.second, begin_of_script(c.script).second);
        load_default_script(c.script);
        EXPECT_EQ(c.second, app.begin_second) << "loaded";
        platform_send_command(IDM_BEGIN_SESSION);
        EXPECT_EQ(c.second, app.begin_second) << "round 1";
        // Reading on to round 2 passes the line that stands between the rounds. In that case BEGIN
        // 21:00 is met here, and begin_second must still be 71100.
        platform_send_command(IDM_NEXT_ROUND);
        EXPECT_EQ(c.second, app.begin_second) << "round 2";
        platform_send_command(IDM_ABORT);
        EXPECT_EQ(c.second, app.begin_second) << "aborted";
    }
}

// One idle step of the clock at a local time, with what stands around it.
struct IdleStep {
    int hour, minute, second;
    // What surrounds the step: nothing, an open box, a session that is running during the step and
    // aborted after it, or an abort straight after the step.
    enum Around { idle, box, session, abort_after } around;
    int starts_after; // the starts asked for so far, including this step
};

// Steps in order on one loaded script. The clock keeps its memory from step to step, which is how
// "not twice" and "the next day again" can be tested.
struct AutoStartCase {
    const char* what;
    const char* begin_line;
    std::vector<IdleStep> steps;
};

// Counts the start commands the fake has recorded since its list was last cleared. The idle clock
// asks for a start by sending this command, so the count shows how often it did.
int starts_asked()
{
    return int(std::count(fake.commands.begin(), fake.commands.end(), IDM_START_PAUSE));
}

TEST_F(BeginInScript, TheIdleClockStartsTheEveningAtItsMinute)
{
    using S = IdleStep;
    // The start belongs to the whole minute, from 19:45:00 up to 19:45:59, and is used up by a
    // start or a session within it. A step outside that minute makes it available again, as
    // 19:46:00 does in "the next day again".
    const AutoStartCase cases[] = {
        {"at its minute, not before",
         "BEGIN 19:45 AUTO",
         {{19, 44, 58, S::idle, 0}, {19, 44, 59, S::idle, 0}, {19, 45, 0, S::idle, 1}}},
        {"late in the minute still counts", "BEGIN 19:45 AUTO", {{19, 40, 0, S::idle, 0}, {19, 45, 59, S::idle, 1}}},
        {"not after the minute", "BEGIN 19:45 AUTO", {{19, 46, 0, S::idle, 0}, {20, 30, 0, S::idle, 0}}},
        {"not without AUTO", "BEGIN 19:45", {{19, 45, 0, S::idle, 0}, {19, 45, 30, S::idle, 0}}},
        {"not twice: an abort inside the minute stays aborted",
         "BEGIN 19:45 AUTO",
         {{19, 45, 0, S::abort_after, 1}, {19, 45, 1, S::idle, 1}, {19, 45, 59, S::idle, 1}}},
        {"the next day again",
         "BEGIN 19:45 AUTO",
         {{19, 45, 0, S::abort_after, 1}, {19, 46, 0, S::idle, 1}, {19, 45, 0, S::idle, 2}}},
        {"not with a box open, but once it closes within the minute",
         "BEGIN 19:45 AUTO",
         {{19, 45, 0, S::box, 0}, {19, 45, 20, S::box, 0}, {19, 45, 21, S::idle, 1}}},
        {"not during a session, nor after it within the minute",
         "BEGIN 19:45 AUTO",
         {{19, 45, 0, S::session, 0}, {19, 45, 10, S::idle, 0}}},
        {"across midnight", "BEGIN 0:00 AUTO", {{23, 59, 59, S::idle, 0}, {0, 0, 0, S::idle, 1}}},
        {"a minute before midnight", "BEGIN 23:59 AUTO", {{23, 58, 59, S::idle, 0}, {23, 59, 30, S::idle, 1},
                                                          {0, 0, 0, S::idle, 1}}},
    };
    for (const AutoStartCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset_fake_and_state();
        fake.hour = 12; // loaded at noon, far from every case's minute
        load_default_script(std::string(c.begin_line) + "\nEND PRO\nROUND 24 5 1 2\nROUND 24 5 1 2\nEND\n");
        // Loading may have sent commands of its own; the count for the steps begins at zero.
        fake.commands.clear();
        for (const IdleStep& s : c.steps) {
            SCOPED_TRACE(testing::Message() << s.hour << ":" << s.minute << ":" << s.second);
            // The fake time simply jumps to the step's time. Nothing runs in between, so each row
            // sees just the moments it lists.
            fake.hour = s.hour, fake.minute = s.minute, fake.second = s.second;
            const int before = starts_asked();
            if (s.around == S::session) {
                platform_send_command(IDM_START_PAUSE);
                // Drops the start the test itself has just sent; otherwise it would be counted as
                // one asked for by the clock.
                fake.commands.clear();
                clock_tick();
                // The session ends inside the minute, and the next step, at 19:45:10, must still
                // not bring a start.
                platform_send_command(IDM_ABORT);
            } else if (s.around == S::box) {
                // Lives to the end of this block, so a box counts as open for this one step only.
                const BoxCounted counted;
                clock_tick();
            } else {
                clock_tick();
            }
            EXPECT_EQ(s.starts_after, starts_asked());
            // A start asked for is a session under way: the countdown, as after Enter.
            if (starts_asked() > before) {
                EXPECT_EQ(1, app.session_running);
            }
            // A session left running would make the next step a step of play instead of an idle
            // one, so any start is aborted before the time moves on.
            if (s.around == S::abort_after || app.session_running) platform_send_command(IDM_ABORT);
        }
    }
}

TEST_F(BeginInScript, TheTitleAndThePageSayWhenItBegins)
{
    // A quarter of an hour before the start, so loading and composing both happen while the clock
    // is still waiting.
    fake.hour = 19, fake.minute = 30;
    load_default_script("BEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n");
    char title[512], line[128];
    compose_title(title, sizeof title);
    // Only this part of the title is looked for; what stands around it is fixed by the title's own
    // tests.
    EXPECT_NE(std::string::npos, std::string(title).find("te starten      begint om 19:45")) << title;
    compose_page_line(line, sizeof line);
    EXPECT_EQ("Zitting begint om 19:45: default.clk", std::string(line));

    // Without AUTO nothing waits: the words stay as they were.
    load_default_script("BEGIN 19:45\nEND PRO\nROUND 24 5 1 2\nEND\n");
    compose_title(title, sizeof title);
    EXPECT_EQ(std::string::npos, std::string(title).find("begint om")) << title;
    compose_page_line(line, sizeof line);
    EXPECT_EQ("Zitting begint na Enter: default.clk", std::string(line));

    // Once it has begun the round speaks.
    load_default_script("BEGIN 19:45 AUTO\nEND PRO\nROUND 24 5 1 2\nEND\n");
    // Moves the time to 19:45 without loading again: the next step is the one that has to start
    // the evening.
    fake.minute = 45;
    clock_tick();
    // The countdown begins at four, so five more steps carry the clock past it and into the round.
    for (int i = 0; i < 5; ++i) clock_tick(); // the countdown
    compose_title(title, sizeof title);
    EXPECT_EQ(std::string::npos, std::string(title).find("begint om")) << title;
}

} // namespace begin_line_test
