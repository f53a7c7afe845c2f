// Scenarios of the signals dialog: the five sound slots of the script, the
// Test buttons with what the player is handed, and the file picked through the
// open-file dialog, shown and saved. What OK writes otherwise: the table of saves.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The signals dialog's file fields: Start, Alarm1, Alarm2, Break, Extra.
constexpr int SLOT_FIELDS[5] = {IDC_EDIT_START, IDC_EDIT_ALARM1, IDC_EDIT_ALARM2, IDC_EDIT_BREAK, IDC_EDIT_EXTRA};

// Alarm 1 names a file that is not there; Extra is not set.
const char* const SIGNALS_SCRIPT =
    "# Signalen\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "TUNE ALARM2 TUNES\\Bus Horn.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    // The stand-in player's log shows which signal the clock chose; the
    // clock's own playing is judged by ear in e2e_by_ear_tests.cpp.
    "TUNE PLAYER SHELL\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// What the check of the script says of it at start-up.
std::string signals_checked()
{
    return checked_box({checked_line(3, sound_not_in_work_dir("TUNES\\alarm1.wav"), "TUNE ALARM1 TUNES\\alarm1.wav")});
}

const std::vector<std::string> SIGNALS_FIELDS = {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav",
                                                 "TUNES\\pauze.wav", ""};

class SignalsScenario : public SettingsScenario {
protected:
    std::vector<std::string> fields(const BoxView& dialog) const
    {
        std::vector<std::string> texts;
        for (int id : SLOT_FIELDS)
            texts.push_back(field_text(dialog.window, id));
        return texts;
    }
};

TEST_F(SignalsScenario, FieldsShowTheFiveSlotsOfTheScript)
{
    launch_idle(SIGNALS_SCRIPT, "Tahoma", signals_checked());
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    EXPECT_EQ(fields(dialog), SIGNALS_FIELDS);
    if (!close_dialog(dialog, IDCANCEL)) return;
    expect_no_box_left();
    shows_script(SIGNALS_SCRIPT);
}

struct SoundTestCase {
    const char* name;
    int field;         // typed into first; 0: none
    const char* typed;
    int test;
    std::string status;                // in the title afterwards
    std::vector<std::string> sounds;   // handed to the player, relative to the working folder
};

void PrintTo(const SoundTestCase& c, std::ostream* out) { *out << c.name; }

const SoundTestCase sound_test_cases[] = {
    {"missing_file_only_changes_the_status", 0, nullptr, IDC_TEST_ALARM1, not_found("alarm1.wav"), {}},
    {"file_of_the_slot_sounds", 0, nullptr, IDC_TEST_START, "start.wav", {"TUNES\\start.wav"}},
    {"typed_file_sounds", IDC_EDIT_EXTRA, "TUNES\\nieuw.wav", IDC_TEST_EXTRA, "nieuw.wav", {"TUNES\\nieuw.wav"}},
    {"typed_missing_file", IDC_EDIT_BREAK, "TUNES\\weg.mp3", IDC_TEST_BREAK, not_found("weg.mp3"), {}},
    {"empty_slot", 0, nullptr, IDC_TEST_EXTRA, ".", {}},
    {"script_is_no_sound", IDC_EDIT_START, "default.clk", IDC_TEST_START, no_sound("default.clk"), {}},
};

class SoundTest : public SignalsScenario, public ::testing::WithParamInterface<SoundTestCase> {};

TEST_P(SoundTest, ShowsInTheTitleWithoutABox)
{
    const SoundTestCase& c = GetParam();
    launch_idle(SIGNALS_SCRIPT, "Tahoma", signals_checked());
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    if (c.field) {
        ASSERT_TRUE(enter_text(dialog.window, c.field, c.typed));
    }
    ASSERT_TRUE(press_button(dialog.window, c.test));

    std::vector<std::string> expected_sounds;
    for (const std::string& sound : c.sounds)
        expected_sounds.push_back(folder.full(sound));
    const std::string expected_title = idle_title({.status = c.status});
    std::string title;
    std::vector<std::string> sounds;
    wait_until([&] {
        title = clock.title();
        sounds = sounds_started();
        return title == expected_title && sounds == expected_sounds;
    });
    EXPECT_EQ(title, expected_title);
    EXPECT_EQ(sounds, expected_sounds);
    EXPECT_EQ(shown_captions(), std::vector<std::string>{SIGNALS_TITLE}) << "only the dialog is shown";

    if (!close_dialog(dialog, IDCANCEL)) return;
    expect_no_box_left();
    shows_script(SIGNALS_SCRIPT);
}

INSTANTIATE_TEST_SUITE_P(Signals, SoundTest, ::testing::ValuesIn(sound_test_cases),
                         [](const ::testing::TestParamInfo<SoundTestCase>& info) { return info.param.name; });

// A choose button: the open-file dialog starts in TUNES of the working folder;
// a file inside the working folder is shown and saved relative to it.

const char* const FIVE_TUNES_SCRIPT =
    "Tune Start  TUNES\\start.wav\r\n"
    "Tune Alarm1 TUNES\\alarm1.wav\r\n"
    "Tune Alarm2 TUNES\\Bus Horn.wav\r\n"
    "Tune Break  TUNES\\pauze.wav\r\n"
    "Tune Extra  TUNES\\extra.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// The script as saved with these five slots.
std::string five_tunes_written(const std::vector<std::string>& slots)
{
    return "Tune Start  " + slots[0] + "\r\nTune Alarm1 " + slots[1] + "\r\nTune Alarm2 " + slots[2] +
           "\r\nTune Break  " + slots[3] + "\r\nTune Extra  " + slots[4] +
           "\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n";
}

struct PickCase {
    const char* name;
    int choose;
    const char* typed; // in the open-file dialog's file name box, then Open; null: Cancel
    std::vector<std::string> fields; // afterwards, and as saved; {work} and {elsewhere} filled in
    bool asked = true;               // false: the fields are the script's, and OK has nothing to save
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

const PickCase pick_cases[] = {
    {"name_alone_is_found_in_tunes", IDC_CHOOSE_EXTRA, "Bus Horn.wav",
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\Bus Horn.wav"}},
    {"full_path_inside_the_working_folder_is_relative", IDC_CHOOSE_START, "{work}\\TUNES\\nieuw.wav",
     {"TUNES\\nieuw.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\extra.wav"}},
    {"outside_the_working_folder_stays_whole", IDC_CHOOSE_BREAK, "{elsewhere}\\gong.wav",
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "{elsewhere}\\gong.wav", "TUNES\\extra.wav"}},
    {"cancel_keeps_the_field", IDC_CHOOSE_START, nullptr,
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\extra.wav"}, false},
};

class PickTune : public SignalsScenario, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTune, ShowsAndSavesThePickedFile)
{
    const PickCase& c = GetParam();
    launch_idle(FIVE_TUNES_SCRIPT, "Tahoma",
                checked_box({checked_line(2, sound_not_in_work_dir("TUNES\\alarm1.wav"), "Tune Alarm1 TUNES\\alarm1.wav")}));
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    ASSERT_TRUE(press_button(dialog.window, c.choose));
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(TUNE_PICKER_TITLE, &picker)) << "no open-file dialog";
    EXPECT_EQ(picker.owner, dialog.window) << "the open-file dialog belongs to the signals dialog";
    if (c.typed) {
        ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, expand(c.typed))) << "no file name box";
    }
    ASSERT_TRUE(press_button(picker.window, c.typed ? IDOK : IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";

    std::vector<std::string> expected;
    for (const std::string& field : c.fields)
        expected.push_back(expand(field));
    std::vector<std::string> now;
    wait_until([&] {
        now = fields(dialog);
        return now == expected;
    });
    EXPECT_EQ(now, expected);

    if (!close_dialog(dialog, IDOK)) return;
    if (c.asked)
        EXPECT_EQ(answer_boxes(1, IDYES), std::vector<Box>{signals_save_question()});
    else
        expect_nothing_asked();
    shows_script(five_tunes_written(expected));
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Signals, PickTune, ::testing::ValuesIn(pick_cases),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// A path longer than its field is shown shortened while the field has no
// focus, but the field still holds it whole: read back, and OK finds the
// script saying just that, so it asks nothing (a shortened path would differ).
TEST_F(SignalsScenario, LongPathStaysWholeInTheFieldAndTheScript)
{
    const std::string long_path =
        "TUNES\\Bridgeclub De Troefkaart\\Seizoen 2026-2027\\Signalen voor de zomerdrive\\start.wav";
    ASSERT_TRUE(folder.write_sound(long_path));
    std::vector<std::string> slots = {long_path, "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav",
                                      "TUNES\\extra.wav"};
    launch_idle(five_tunes_written(slots), "Tahoma",
                checked_box({checked_line(2, sound_not_in_work_dir("TUNES\\alarm1.wav"), "Tune Alarm1 TUNES\\alarm1.wav")}));
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    EXPECT_EQ(fields(dialog), slots);
    if (!close_dialog(dialog, IDOK)) return;
    expect_nothing_asked();
    shows_script(five_tunes_written(slots));
    expect_no_box_left();
}

} // namespace
