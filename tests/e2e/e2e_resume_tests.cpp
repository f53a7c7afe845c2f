// An evening that survives the clock: the program ended from outside in round
// 2 and started again goes on where the room is (title and digits by OCR), in
// full screen where it was, or not, as the director answers; a normal end
// leaves no record; a damaged record is said once and the clock runs; a save
// during the session keeps the record fitting; a working folder that cannot be
// written is said.
#include "e2e_scenario.h"
#include "linux_command.h"
#include "ocr.h"
#include "rects.h"
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const EVENING =
    "# Drie ronden\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "END PRO\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "END\r\n";

constexpr COLORREF ROUND_TEXT = RGB(250, 240, 10);
const char* const QUESTION_START = "Er liep een zitting: ronde 2, nog 9:";
constexpr DWORD AWAY_MS = 3000;
const char* const FULL_SCREEN_LINE = "screen full 0 0 1920 1080\r\n";

class Resume : public EndToEndScenario {
protected:
    // Round 2 running (in full screen, if asked), then the program ended from
    // outside and gone a while.
    void run_into_round_two_and_kill(bool full_screen = false,
                                     std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_into_round_two(EVENING);
        if (HasFatalFailure()) return;
        if (full_screen) {
            clock.post_key_up(VK_F11);
            ASSERT_TRUE(covers_the_screen());
            ASSERT_TRUE(wait_until(
                [&] { return folder.read(SESSION_RECORD).find(FULL_SCREEN_LINE) != std::string::npos; }))
                << "F11 is on record:\n"
                << folder.read(SESSION_RECORD);
        }
        clock.kill();
        Sleep(AWAY_MS);
    }

    // Starts the clock again and waits for its first box.
    BoxView restart_and_wait_for_box(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        BoxView box;
        launch();
        if (HasFatalFailure()) return box;
        EXPECT_TRUE(clock.wait_for_box(&box)) << "no box at start-up";
        return box;
    }

    // The digits in the window's top part, read as a person would.
    std::string digits_seen() { return digits_in_top(clock.capture(), 80, ROUND_TEXT, folder.path()); }
};

TEST_F(Resume, YesGoesOnInRoundTwoWithTheTimeAwayCounted)
{
    run_into_round_two_and_kill();
    if (HasFatalFailure()) return;
    const BoxView box = restart_and_wait_for_box();
    if (HasFatalFailure()) return;
    EXPECT_EQ("Tafeltempo", box.caption);
    EXPECT_EQ(0u, box.text.find(QUESTION_START)) << box.text;
    EXPECT_NE(std::string::npos, box.text.find(" speeltijd. Doorgaan?")) << box.text;
    ASSERT_TRUE(press_button(box.window, IDYES));

    ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 2") != std::string::npos; })) << clock.title();
    // Round 2 began a few seconds before the kill, then the clock was away
    // AWAY_MS: 9:5x or 9:4x is left, never the 10:00 of a fresh round.
    std::string seen;
    wait_until([&] {
        seen = digits_seen();
        return seen.size() == 4 && seen.compare(0, 3, "9:5") == 0 && seen != "9:59";
    });
    EXPECT_TRUE(seen.size() == 4 && (seen.compare(0, 3, "9:5") == 0 || seen.compare(0, 3, "9:4") == 0)) << seen;
    EXPECT_NE("9:59", seen) << "the time away is counted";
    EXPECT_TRUE(folder.exists(SESSION_RECORD)) << "still on record while it runs";
    clock.post_key_up(VK_F3);
    EXPECT_TRUE(wait_until([&] { return !folder.exists(SESSION_RECORD); })) << "Afbreken removes it";
}

// Killed in full screen on the projector: Ja brings the room's clock back in
// full screen, not as a window with its menu waiting for F11.
TEST_F(Resume, AKillInFullScreenComesBackInFullScreen)
{
    run_into_round_two_and_kill(true);
    if (HasFatalFailure()) return;
    const BoxView box = restart_and_wait_for_box();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0u, box.text.find(QUESTION_START)) << box.text;
    ASSERT_TRUE(press_button(box.window, IDYES));

    ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 2") != std::string::npos; })) << clock.title();
    if (!covers_the_screen()) return;
    // The fitted digits in the upper part, the label line below them.
    std::string seen;
    wait_until([&] {
        seen = digits_in_top(clock.capture(), 70, ROUND_TEXT, folder.path());
        return seen.size() == 4 && (seen.compare(0, 3, "9:5") == 0 || seen.compare(0, 3, "9:4") == 0);
    });
    EXPECT_TRUE(seen.size() == 4 && (seen.compare(0, 3, "9:5") == 0 || seen.compare(0, 3, "9:4") == 0)) << seen;
    EXPECT_NE(std::string::npos, folder.read(SESSION_RECORD).find(FULL_SCREEN_LINE))
        << "still on record as full screen";

    clock.post_key_up(VK_ESCAPE);
    EXPECT_TRUE(wait_until([&] { return folder.read(SESSION_RECORD).find("screen ") == std::string::npos; }))
        << "back to a window, on record at once:\n"
        << folder.read(SESSION_RECORD);
}

TEST_F(Resume, NoShowsTheTimeOfDayAndRemovesTheRecord)
{
    run_into_round_two_and_kill();
    if (HasFatalFailure()) return;
    const BoxView box = restart_and_wait_for_box();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0u, box.text.find(QUESTION_START)) << box.text;
    ASSERT_TRUE(press_button(box.window, IDNO));
    EXPECT_TRUE(wait_until([&] { return !folder.exists(SESSION_RECORD); }));
    EXPECT_TRUE(wait_until([&] { return clock.title().find("Lokale tijd") != std::string::npos; })) << clock.title();
}

TEST_F(Resume, ANormalEndLeavesNoRecord)
{
    launch_with_script("TUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 0:02 0 0 0:01\r\nEND\r\n");
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    ASSERT_TRUE(wait_until([&] { return folder.exists(SESSION_RECORD); })) << "round 1 is on record";
    EXPECT_TRUE(wait_until([&] { return clock.title().find("Lokale tijd") != std::string::npos; }, 15000));
    EXPECT_TRUE(wait_until([&] { return !folder.exists(SESSION_RECORD); })) << "END removes it";
}

TEST_F(Resume, ADamagedRecordIsSaidOnceAndTheClockRuns)
{
    ASSERT_TRUE(folder.write("default.clk", EVENING));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    ASSERT_TRUE(folder.write(SESSION_RECORD, std::string("Tafeltempo-zitting 1\r\nscript \x01\x02", 26)));
    const BoxView box = restart_and_wait_for_box();
    if (HasFatalFailure()) return;
    EXPECT_EQ("De opgeslagen zitting kon niet worden gelezen en is verwijderd.", box.text);
    EXPECT_EQ("Tafeltempo", box.caption);
    ASSERT_TRUE(press_button(box.window, IDOK));
    EXPECT_FALSE(folder.exists(SESSION_RECORD));
    EXPECT_TRUE(clock.wait_visible());
    EXPECT_NE(std::string::npos, clock.title().find("Lokale tijd")) << clock.title();
    Sleep(500);
    EXPECT_TRUE(clock.message_boxes().empty()) << "said once";
}

// Every colour in place and ten-minute rounds: the palette's save (of a colour
// chosen) replaces lines, and nothing but the save moves the record meanwhile.
const char* const COLOURED_EVENING =
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 46 54 57\r\n"
    "COLOR FGDB 0 255 0\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "END\r\n";

using ResumeAfterSave = SettingsScenario;

// The palette saved in round 1, then the program ended from outside: the
// record was written again with the save, so the next start asks to go on.
TEST_F(ResumeAfterSave, APaletteSavedThenAKillStillAsksToGoOn)
{
    launch_idle(COLOURED_EVENING);
    if (HasFatalFailure()) return;
    start_session();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_until([&] { return folder.exists(SESSION_RECORD); })) << "round 1 is on record";
    const std::string before = folder.read(SESSION_RECORD);

    clock.post_command(IDM_COLORS);
    EXPECT_EQ(answer_boxes(1, IDOK), std::vector<Box>{script_open_warning("Color")});
    BoxView dialog;
    ASSERT_TRUE(clock.wait_for_dialog(PALETTE_TITLE, &dialog)) << "no palette dialog";
    choose_colour(dialog, IDC_CHOOSE_ROUND_BACK, "10", "120", "30");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(close_dialog(dialog, IDOK));
    EXPECT_EQ(answer_boxes(2, IDYES), (std::vector<Box>{palette_save_question(), session_warning()}));
    // Written again with the save, before any key or phase moves it.
    std::string after;
    EXPECT_TRUE(wait_until([&] {
        after = folder.read(SESSION_RECORD);
        return !after.empty() && after != before;
    })) << "the record still names the script as it was:\n"
        << after;
    clock.kill();

    launch();
    if (HasFatalFailure()) return;
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no question at start-up";
    EXPECT_EQ(0u, box.text.find("Er liep een zitting: ronde 1, nog 9:")) << box.text;
    ASSERT_TRUE(press_button(box.window, IDNO));
    EXPECT_TRUE(wait_until([&] { return !folder.exists(SESSION_RECORD); }));
}

// The working folder write-protected: Unix permissions, which Wine maps to
// Windows' own refusal; root writes through them, so for root the folder is
// made immutable as well.
class UnwritableWorkFolder : public EndToEndScenario {
protected:
    std::string linux_folder;

    void TearDown() override
    {
        if (!linux_folder.empty())
            linux_output("chattr -i '" + linux_folder + "' 2>/dev/null; chmod u+w '" + linux_folder + "'; echo done",
                         elsewhere.path());
        EndToEndScenario::TearDown();
    }

    void write_protect(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        linux_folder = unix_path(folder.path());
        ASSERT_FALSE(linux_folder.empty());
        const std::string quoted = "'" + linux_folder + "'";
        const std::string said = linux_output(
            "chmod a-w " + quoted + " && if [ \"$(id -u)\" = 0 ]; then chattr +i " + quoted + "; fi; echo done",
            elsewhere.path());
        const std::string probe = folder.full("probe.tmp");
        const HANDLE made =
            CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made != INVALID_HANDLE_VALUE) {
            CloseHandle(made);
            DeleteFileA(probe.c_str());
        }
        ASSERT_EQ(INVALID_HANDLE_VALUE, made) << "the working folder could still be written: " << said;
    }
};

TEST_F(UnwritableWorkFolder, ABoxAtStartAndTheTitleOfTheEveningSayNoRecordIsKept)
{
    ASSERT_TRUE(folder.write("default.clk", EVENING));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    write_protect();
    if (HasFatalFailure()) return;
    launch();
    if (HasFatalFailure()) return;
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no box at start-up";
    EXPECT_EQ("Een zitting kan niet worden bewaard voor een herstart: map niet beschrijfbaar.", box.text);
    EXPECT_EQ("Tafeltempo", box.caption);
    ASSERT_TRUE(press_button(box.window, IDOK));
    ASSERT_TRUE(clock.wait_visible());

    clock.post_key_up(VK_RETURN); // no noise file: round 1 at once
    std::string title;
    EXPECT_TRUE(wait_until([&] {
        title = clock.title();
        return title.find("RONDE 1") != std::string::npos &&
               title.find("Zitting niet bewaard voor herstart: map niet beschrijfbaar") != std::string::npos;
    })) << title;
    EXPECT_FALSE(folder.exists(SESSION_RECORD));
    EXPECT_TRUE(clock.message_boxes().empty()) << "no box over the running clock";
}

} // namespace
