// The load check: each mistake a director makes in a script, found with its
// line number when the script is loaded, and nothing at all for a fine script;
// then through the fake platform, the one box after the window is shown and
// the script running as it always did.
#include "script/script_check.h"

#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The club's working folder as the check sees it.
PathKind club_folder(const std::string& path)
{
    static const std::set<std::string> files = {"TUNES\\start.wav", "TUNES\\pauze.wav", "TUNES\\einde.wav",
                                                "C:\\Geluid\\gong.wav"};
    if (files.count(path)) return PathKind::file;
    if (path == "TUNES\\alleen-lezen.wav") return PathKind::read_only_file;
    if (path == "TUNES") return PathKind::folder;
    return PathKind::none;
}

const std::string INDENTED_COMMENT =
    "een # telt alleen als commentaar in de eerste kolom. Haal de spaties of tabs voor de # weg.";
const std::string NO_END_PRO = "Het script heeft geen END PRO: de eerste ronde begint zodra het script geladen is. "
                               "Zet END PRO na de instellingen, voor de eerste ROUND.";
const std::string NO_SIGNAL = "Het script noemt geen enkel geluid: de klok geeft dan geen signalen. Zet TUNE-regels "
                              "met een geluidsbestand voor END PRO, zoals TUNE START TUNES\\start.wav.";
const std::string NO_END = "Het script heeft geen END aan het eind. Zet END op een eigen regel na de laatste ROUND.";
const std::string TOO_BIG = "Het script is groter dan 4 MB; alleen de eerste 4 MB zijn nagekeken.";

std::string not_a_command(const std::string& word)
{
    return "\"" + word +
           "\" is geen opdracht: een regel begint met ROUND, COLOR, TUNE, FONT, SIZE, WEB of END. "
           "Verbeter het woord, of maak er commentaar van met een # in de eerste kolom.";
}

std::string not_in_work_dir(const std::string& name)
{
    return "het geluid " + name + " is niet gevonden in de werkmap. Zet het bestand daar neer of verbeter de naam.";
}

std::string comment_after_round(const std::string& tail)
{
    return "een # telt alleen als commentaar in de eerste kolom; hier wordt \"" + tail +
           "\" gelezen als het geluid aan het eind van de ronde. Zet het commentaar op een eigen regel.";
}

// A fine script around the lines of a case: a signal, END PRO, a round, END.
const std::string HEAD = "TUNE START TUNES\\start.wav\r\nEND PRO\r\n";
const std::string ROUND = "ROUND 24:00 5:00 1:00 2:00\r\n";
const std::string FOOT = "END\r\n";

using Found = std::vector<std::pair<int, std::string>>; // line, message

Found found(const std::string& script)
{
    Found out;
    for (const ScriptProblem& p : check_script(script, club_folder)) out.emplace_back(p.line, p.text);
    return out;
}

struct CheckCase {
    const char* what;
    std::string script;
    Found problems;
};

TEST(ScriptCheck, FindsEachMistakeOnItsLine)
{
    const std::string thirteen_lines = HEAD + "COLOR FGDA 254 69 66\r\n# ronde 1 tot 3\r\n\r\n" + ROUND + ROUND +
                                       ROUND + "#\r\n#\r\n#\r\n#\r\n#\r\n";
    const CheckCase cases[] = {
        {"a fine script", HEAD + "# ronden\r\n\r\n" + ROUND + ROUND + "ROUND 24 5 1 10 extra\r\n" + FOOT, {}},
        {"a tab before a comment", thirteen_lines + "\t# koffie\r\n" + ROUND + FOOT, {{14, INDENTED_COMMENT}}},
        {"blanks before a comment", HEAD + "   #koffie\r\n" + ROUND + FOOT, {{3, INDENTED_COMMENT}}},
        {"a word that is no command", HEAD + "BOGUS 1 2\r\n" + ROUND + FOOT, {{3, not_a_command("BOGUS")}}},
        {"a keyword cut short", HEAD + "ROUN 24 5 1 2\r\n" + FOOT, {{3, not_a_command("ROUN")}}},
        {"a line of a time only", HEAD + "22:30 5:00 1:00 2:00\r\n" + FOOT, {{3, not_a_command("22:30")}}},
        {"a comment after a round", HEAD + "ROUND 22:30 5:00 1:00 15:00  # koffie\r\n" + FOOT,
         {{3, comment_after_round("# koffie")}}},
        {"a # inside a sound's name is a name", HEAD + "ROUND 20 5 1 2 TUNES\\ronde#1.wav\r\n" + FOOT,
         {{3, not_in_work_dir("TUNES\\ronde#1.wav")}}},
        {"a decimal comma", HEAD + "ROUND 22,5 5 1 2\r\n" + FOOT, {{3, "22,5 is geen tijd; schrijf 22:30."}}},
        {"a decimal dot", HEAD + "ROUND 22.5 5 1 2\r\n" + FOOT, {{3, "22.5 is geen tijd; schrijf 22:30."}}},
        {"a comma in the alarm and a dot in the change", HEAD + "ROUND 24 1,5 1 2.25\r\n" + FOOT,
         {{3, "1,5 is geen tijd; schrijf 1:30."}, {3, "2.25 is geen tijd; schrijf 2:15."}}},
        {"a dot the composer names no time for", HEAD + "ROUND 24 5 1 1.2.3\r\n" + FOOT,
         {{3, "1.2.3 is geen tijd; schrijf minuten:seconden, zoals 22:30."}}},
        {"a dot in the end sound is its name", HEAD + "ROUND 24 5 1 2 TUNES\\einde.wav\r\n" + FOOT, {}},
        {"a missing sound on a TUNE line", HEAD + "TUNE ALARM1 TUNES\\alarm1.wav\r\n" + ROUND + FOOT,
         {{3, not_in_work_dir("TUNES\\alarm1.wav")}}},
        {"a missing sound at the end of a round", HEAD + "ROUND 20 5 1 2 TUNES\\laatste.wav\r\n" + FOOT,
         {{3, not_in_work_dir("TUNES\\laatste.wav")}}},
        {"a missing sound on a drive", HEAD + "TUNE EXTRA D:\\fanfare.wav\r\n" + ROUND + FOOT,
         {{3, "het geluid D:\\fanfare.wav is niet gevonden. Zet het bestand daar neer of verbeter de naam."}}},
        {"a device is no sound, and is never looked at", HEAD + "TUNE START COM1.wav\r\n" + ROUND + FOOT,
         {{3, "COM1.wav is in Windows de naam van een apparaat, geen geluid. Kies een andere naam."}}},
        {"a folder is no sound", HEAD + "TUNE BREAK TUNES\r\n" + ROUND + FOOT,
         {{3, "TUNES is een map, geen geluid. Noem het geluidsbestand zelf, met zijn map ervoor."}}},
        {"sounds that are there, read-only or by a full path, and as Windows opens them",
         "TUNE START TUNES\\start.wav. \t\r\nTUNE break TUNES\\alleen-lezen.wav\r\nTUNE EXTRA C:\\Geluid\\gong.wav\r\n"
         "END PRO\r\n" + ROUND + "ROUND 24 5 1 2 TUNES\\einde.wav  \r\n" + FOOT,
         {}},
        {"an empty slot, the player and a word that is no slot name no file",
         HEAD + "TUNE ALARM2\r\nTUNE PLAYER SHELL\r\nTUNE ALARM TUNES\\weg.wav\r\n" + ROUND + FOOT, {}},
        {"no signal at all", "COLOR FGDA 1 2 3\r\nTUNE START\r\nEND PRO\r\n" + ROUND + "ROUND 24 5 1 2 extra\r\n" + FOOT,
         {{0, NO_SIGNAL}}},
        {"a round's end sound is a signal", "END PRO\r\nROUND 24 5 1 2 TUNES\\einde.wav\r\n" + FOOT, {}},
        {"a missing sound is still named", "END PRO\r\nTUNE START TUNES\\weg.wav\r\n" + ROUND + FOOT,
         {{2, not_in_work_dir("TUNES\\weg.wav")}}},
        {"no END PRO", "TUNE START TUNES\\start.wav\r\n" + ROUND + FOOT, {{0, NO_END_PRO}}},
        {"no END PRO and no round", "TUNE START TUNES\\start.wav\r\nCOLOR FGDA 1 2 3\r\n" + FOOT, {{0, NO_END_PRO}}},
        {"END PRO after the first round", "TUNE START TUNES\\start.wav\r\n" + ROUND + ROUND + "END PRO\r\n" + FOOT,
         {{4, "END PRO staat na de eerste ROUND (regel 2): de eerste ronde begint zodra het script geladen is. "
              "Zet END PRO na de instellingen, voor de eerste ROUND."}}},
        {"END PROLOGUE ends the prologue too", "TUNE START TUNES\\start.wav\r\nend prologue\r\n" + ROUND + FOOT, {}},
        {"no END", HEAD + ROUND + ROUND, {{0, NO_END}}},
        {"END without a line end", HEAD + ROUND + "END", {}},
        {"after END nothing is read", HEAD + ROUND + FOOT + "BOGUS\r\n\t# x\r\nROUND 1,5 0 0 0 # y\r\nEND PRO\r\n", {}},
        {"an empty file", "", {{0, NO_END_PRO}, {0, NO_SIGNAL}, {0, NO_END}}},
    };
    for (const CheckCase& c : cases) EXPECT_EQ(c.problems, found(c.script)) << c.what;
}

// Lines are counted as an editor counts them, whatever ends them; the byte
// order mark Notepad writes is no line, and short and blank lines are lines.
TEST(ScriptCheck, LinesAreNumberedAsAnEditorNumbersThem)
{
    const CheckCase cases[] = {
        {"CR LF", "TUNE START TUNES\\start.wav\r\nEND PRO\r\n\r\nBOGUS\r\nEND\r\n", {{4, not_a_command("BOGUS")}}},
        {"LF", "TUNE START TUNES\\start.wav\nEND PRO\n\nBOGUS\nEND\n", {{4, not_a_command("BOGUS")}}},
        {"a lone CR", "TUNE START TUNES\\start.wav\rEND PRO\r\rBOGUS\rEND\r", {{4, not_a_command("BOGUS")}}},
        {"mixed", "TUNE START TUNES\\start.wav\rEND PRO\n\r\nBOGUS\rEND", {{4, not_a_command("BOGUS")}}},
        {"a byte order mark", "\xEF\xBB\xBF" "BOGUS\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\nEND\r\n",
         {{1, not_a_command("BOGUS")}}},
        {"short lines", "TUNE START TUNES\\start.wav\nEND PRO\nR\n\n \t \nBOGUS\nEND\n", {{6, not_a_command("BOGUS")}}},
    };
    for (const CheckCase& c : cases) EXPECT_EQ(c.problems, found(c.script)) << c.what;

    const std::vector<ScriptProblem> problems = check_script("\xEF\xBB\xBF" "BOGUS\r\n", club_folder);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ("BOGUS", problems.back().shown) << "the mark is not part of the line";
}

// Problems of the script as a whole come first, then the lines in order,
// several on one line in the order of the line.
TEST(ScriptCheck, SeveralProblemsInOneBoxInLineOrder)
{
    const std::string script = "TUNE START TUNES\\start.wav\n"
                               "  # ronden\n"
                               "ROUND 24 5 1 2\n"
                               "END PRO\n"
                               "ROUND 22,5 5 1 2 TUNES\\weg.wav\n"
                               "BOGUS\n";
    const Found expected = {
        {0, NO_END},
        {2, INDENTED_COMMENT},
        {4, "END PRO staat na de eerste ROUND (regel 3): de eerste ronde begint zodra het script geladen is. "
            "Zet END PRO na de instellingen, voor de eerste ROUND."},
        {5, "22,5 is geen tijd; schrijf 22:30."},
        {5, not_in_work_dir("TUNES\\weg.wav")},
        {6, not_a_command("BOGUS")},
    };
    EXPECT_EQ(expected, found(script));

    EXPECT_EQ("Het script is nagekeken. Verbeter dit voordat de avond begint:\n"
              "\n" + NO_END + "\n"
              "Regel 2: " + INDENTED_COMMENT + "\n"
              "    \"  # ronden\"\n"
              "Regel 4: END PRO staat na de eerste ROUND (regel 3): de eerste ronde begint zodra het script geladen is. "
              "Zet END PRO na de instellingen, voor de eerste ROUND.\n"
              "    \"END PRO\"\n"
              "Regel 5: 22,5 is geen tijd; schrijf 22:30.\n"
              "    \"ROUND 22,5 5 1 2 TUNES\\weg.wav\"\n"
              "Regel 5: " + not_in_work_dir("TUNES\\weg.wav") + "\n"
              "    \"ROUND 22,5 5 1 2 TUNES\\weg.wav\"\n"
              "Regel 6: " + not_a_command("BOGUS") + "\n"
              "    \"BOGUS\"",
              compose_check_message(check_script(script, club_folder)));
}

TEST(ScriptCheck, TheBoxListsTwelveAndCountsTheRest)
{
    EXPECT_EQ("", compose_check_message({})) << "a fine script shows nothing";

    std::string script = HEAD;
    for (int i = 1; i <= 20; ++i) script += "FOUT" + std::to_string(i) + "\n";
    script += FOOT;
    const std::string text = compose_check_message(check_script(script, club_folder));
    EXPECT_NE(std::string::npos, text.find("Regel 14: " + not_a_command("FOUT12") + "\n    \"FOUT12\"\n\n"));
    EXPECT_EQ(std::string::npos, text.find("FOUT13"));
    const std::string tail = "\n\n... en nog 8.";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));

    // Exactly twelve: no count.
    script = HEAD;
    for (int i = 1; i <= 12; ++i) script += "FOUT" + std::to_string(i) + "\n";
    script += FOOT;
    EXPECT_EQ(std::string::npos, compose_check_message(check_script(script, club_folder)).find("en nog"));
}

// The box shows what the clock reads: a line's first 259 characters; and
// shows it short, with control characters as blanks.
TEST(ScriptCheck, LongLinesAndOddCharacters)
{
    const std::string long_word = "BOGUS" + std::string(300, 'x');
    std::vector<ScriptProblem> problems = check_script(HEAD + long_word + "\r\n" + FOOT, club_folder);
    ASSERT_EQ(1u, problems.size());
    const std::string sixty = long_word.substr(0, 60) + "...";
    EXPECT_EQ(3, problems[0].line);
    EXPECT_EQ(sixty, problems[0].shown);
    EXPECT_EQ(not_a_command(sixty), problems[0].text);

    // A comment past the 259th character is never read: the round ends on the break signal.
    EXPECT_EQ(Found{}, found(HEAD + "ROUND 20 5 1 2" + std::string(250, ' ') + "# koffie\r\n" + FOOT));
    // A long sound name is named short.
    const std::string long_name = "TUNES\\" + std::string(100, 'a') + ".wav";
    problems = check_script(HEAD + "TUNE EXTRA " + long_name + "\r\n" + FOOT, club_folder);
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ(not_in_work_dir(long_name.substr(0, 60) + "..."), problems[0].text);

    // Tabs, a NUL and other control bytes show as blanks; the clock reads up to the NUL.
    problems = check_script(HEAD + std::string("BOGUS\x01\tx\0ROUND", 14) + "\r\n" + FOOT, club_folder);
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ("BOGUS  x ROUND", problems[0].shown);
    EXPECT_EQ(not_a_command("BOGUS "), problems[0].text);
    EXPECT_EQ(Found{}, found(HEAD + ROUND + std::string("ROUND 20 5 1 2\0 # x", 19) + "\r\n" + FOOT));
}

// Past 4 MB the check reads no further and says so; what it did read it
// still judges, but not the line the bound cuts through.
TEST(ScriptCheck, AHugeScriptIsCheckedUpToTheBound)
{
    const std::string filler = "# " + std::string(1000, '-') + "\n";
    std::string script = HEAD + "BOGUS\n";
    while (script.size() + 2 * filler.size() < MAX_CHECKED_BYTES) script += filler;
    // The bound cuts "ROUND 20 5 1 2 TUNES\\start.wav" after "TUN": not a missing "TUN".
    const std::string cut_part = "ROUND 20 5 1 2 TUN";
    script += std::string(MAX_CHECKED_BYTES - script.size() - cut_part.size() - 1, '#') + "\n";
    script += "ROUND 20 5 1 2 TUNES\\start.wav\nBOGUS2\n";
    ASSERT_EQ(cut_part, script.substr(MAX_CHECKED_BYTES - cut_part.size(), cut_part.size()));
    EXPECT_EQ((Found{{0, TOO_BIG}, {3, not_a_command("BOGUS")}}), found(script));

    // Without END PRO, signal or END in its first 4 MB nothing is said of them.
    std::string bare;
    while (bare.size() <= MAX_CHECKED_BYTES) bare += filler;
    EXPECT_EQ((Found{{0, TOO_BIG}}), found(bare));
    // A first round with no END PRO before it is known all the same.
    EXPECT_EQ((Found{{0, TOO_BIG}, {0, NO_END_PRO}}), found("TUNE START TUNES\\start.wav\n" + ROUND + bare));
}

class LoadCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        write_sound("TUNES\\start.wav");
        write_sound("TUNES\\pauze.wav");
    }
    void TearDown() override { reset_fake_and_state(); }

    WorkFolder folder;
};

// Line 14 of a club's script: the comment a tab away from the first column,
// which stopped the evening after round 1.
const std::string checked_club_script = "# Clubavond\r\n"
                                "COLOR FGDA 254 69 66\r\n"
                                "TUNE START  TUNES\\start.wav\r\n"
                                "TUNE BREAK  TUNES\\pauze.wav\r\n"
                                "END PRO\r\n"
                                "ROUND 22,5 5:00 1:00 2:00\r\n"
                                "#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n"
                                "\t# koffie\r\n"
                                "ROUND 24:00 5:00 1:00 2:00\r\n"
                                "END\r\n";

TEST_F(LoadCheck, ALoadShowsOneBoxAfterTheWindow)
{
    std::vector<std::size_t> shows_at_box;
    fake.on_message_box = [&shows_at_box](const MessageBoxCall&) {
        shows_at_box.push_back(fake.shows.size());
        platform_send_command(IDM_RELOAD); // ignored while the box is open
        return ANSWER_OK;
    };
    load_default_script(checked_club_script);

    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("default.clk", fake.boxes[0].caption);
    EXPECT_EQ(BOX_ICONWARNING, fake.boxes[0].style);
    EXPECT_EQ("Het script is nagekeken. Verbeter dit voordat de avond begint:\n"
              "\n"
              "Regel 6: 22,5 is geen tijd; schrijf 22:30.\n"
              "    \"ROUND 22,5 5:00 1:00 2:00\"\n"
              "Regel 14: " + INDENTED_COMMENT + "\n"
              "    \" # koffie\"",
              fake.boxes[0].text);
    EXPECT_EQ(std::vector<std::size_t>{1}, shows_at_box) << "the window was shown before the box";
    EXPECT_EQ(0, app.script_boxes_open);

    // The session reads the prologue again: no box then; the evening runs as ever.
    platform_send_command(IDM_BEGIN_SESSION);
    EXPECT_EQ(1u, fake.boxes.size());
    EXPECT_EQ(1, app.round_number);
    EXPECT_EQ(22 * 60, app.round_length) << "22,5 still plays as 22:00";
    platform_send_command(IDM_NEXT_ROUND);
    EXPECT_EQ(1u, fake.boxes.size()) << "the clock passes over the line on its way, without a box";
    EXPECT_EQ(14, app.skipped_line);
    EXPECT_EQ(2, app.round_number) << "the evening goes on";
}

TEST_F(LoadCheck, AFineScriptShowsNothing)
{
    load_default_script("TUNE START TUNES\\start.wav\nEND PRO\nROUND 20 5 1 2 TUNES\\pauze.wav\nEND\n");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows);
}

// Without END PRO the first round starts at load, as it always did; the box
// says why, over the running round.
TEST_F(LoadCheck, AScriptWithoutEndProStillStartsItsFirstRound)
{
    load_default_script("TUNE START TUNES\\start.wav\nROUND 20 5 1 2\nEND\n");
    EXPECT_EQ(1, app.round_number);
    EXPECT_EQ(1, app.session_running);
    EXPECT_EQ(1200, app.round_length);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("Het script is nagekeken. Verbeter dit voordat de avond begint:\n\n" + NO_END_PRO, fake.boxes[0].text);
}

// The comment after the times is read as the end sound, as before: the box
// says so at load instead of the title at the end of round 1.
TEST_F(LoadCheck, TheScriptRunsExactlyAsBefore)
{
    load_default_script("TUNE START TUNES\\start.wav\nEND PRO\nROUND 22:30 5:00 1:00 15:00  # koffie\nEND\n");
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_NE(std::string::npos, fake.boxes[0].text.find("Regel 3: " + comment_after_round("# koffie")));
    platform_send_command(IDM_BEGIN_SESSION);
    EXPECT_EQ(1u, fake.boxes.size());
    EXPECT_EQ(1, app.round_number);
    EXPECT_EQ(22 * 60 + 30, app.round_length);
    EXPECT_EQ(15 * 60, app.pause_length);
    EXPECT_STREQ("# koffie", app.round_end_tune);
}

// A script that does not open has its own box from the load; the check adds none.
TEST_F(LoadCheck, AScriptThatDoesNotOpenGetsOnlyItsOwnBox)
{
    platform_send_command(IDM_RELOAD);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("Scriptbestand niet gevonden", fake.boxes[0].text);

    reset_fake_and_state();
    load_default_script(std::string("\xFF\xFE" "B\0O\0G\0U\0S\0\r\0\n\0", 16));
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ(0u, fake.boxes[0].text.find("Dit script is als Unicode (UTF-16) opgeslagen"));
}

// Sounds named relative to the working folder are looked for there, wherever
// a file dialog has moved the current folder.
TEST_F(LoadCheck, SoundsAreLookedForInTheWorkingFolder)
{
    write_file("default.clk", "TUNE START TUNES\\start.wav\nTUNE ALARM1 TUNES\\alarm1.wav\nEND PRO\nROUND 20 5 1 2\nEND\n");
    write_sound("elders/TUNES\\alarm1.wav");
    const std::string work = std::filesystem::current_path().string();
    copy_text(app.work_dir, work.c_str());
    std::filesystem::current_path("elders");
    platform_send_command(IDM_RELOAD);
    std::filesystem::current_path(work);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_NE(std::string::npos, fake.boxes[0].text.find("Regel 2: " + not_in_work_dir("TUNES\\alarm1.wav")));
    EXPECT_EQ(std::string::npos, fake.boxes[0].text.find("start.wav"));
}

} // namespace
