// Names Windows gives to devices (COM1, AUX) as signals and as the script:
// refused by name, never opened, and the clock's seconds go on.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const DEVICE_SIGNALS = "COLOR FGDA 250 240 10\r\n"
                                   "TUNE START  COM1.wav\r\n"
                                   "TUNE ALARM1 AUX.wav\r\n"
                                   "END PRO\r\n"
                                   "ROUND 0:04 0:03 0:01 0:01\r\n"
                                   "ROUND 0:04 0:03 0:01 0:01\r\n"
                                   "END\r\n";

// The window handles a message within a second: it is not frozen.
bool answers(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

TEST_F(SettingsScenario, DeviceNamesAsSignalsLeaveTheClockRunning)
{
    ASSERT_TRUE(folder.write("default.clk", DEVICE_SIGNALS));
    launch();
    if (HasFatalFailure()) return;
    BoxView check;
    ASSERT_TRUE(clock.wait_for_dialog("default.clk", &check)) << "no box from the check of the script";
    EXPECT_NE(check.text.find("COM1.wav is in Windows de naam van een apparaat"), std::string::npos) << check.text;
    EXPECT_NE(check.text.find("AUX.wav is in Windows de naam van een apparaat"), std::string::npos) << check.text;
    ASSERT_TRUE(clock.press_box_button(check, "OK"));
    ASSERT_TRUE(clock.wait_visible());

    start_session();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(wait_until([&] { return clock.title().find(no_sound("COM1.wav")) != std::string::npos; }))
        << clock.title();
    // Round 2 comes by the clock's own seconds, past the alarm on AUX.wav.
    const std::string round_two = running_title_head(PHASE_ROUND, 2);
    EXPECT_TRUE(wait_until([&] { return clock.title().rfind(round_two, 0) == 0; }, 20000)) << clock.title();
    EXPECT_TRUE(answers(clock.window()));
}

TEST_F(SettingsScenario, DeviceNameChosenAsTheScriptIsRefused)
{
    launch_idle("COLOR FGDA 250 240 10\r\nTUNE START  TUNES\\start.wav\r\nEND PRO\r\nROUND 24 5 1 2\r\nEND\r\n");
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SCRIPT_PICKER_TITLE, &picker)) << "no open-file dialog";
    ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, "COM1"));
    ASSERT_TRUE(press_button(picker.window, IDOK));
    // The picker itself may refuse the name; if it lets it through, the clock says what it is.
    BoxView box;
    if (wait_until([&] { return !shown(picker.window); }, 5000)) {
        ASSERT_TRUE(clock.wait_for_box(&box)) << "no message for COM1";
        EXPECT_EQ(box.text, "Dit is in Windows de naam van een apparaat (zoals COM1 of AUX), geen scriptbestand.");
        ASSERT_TRUE(press_button(box.window, IDOK));
    } else {
        ASSERT_TRUE(press_button(picker.window, IDCANCEL));
    }
    EXPECT_TRUE(wait_until([&] { return clock.message_boxes().empty(); }));
    EXPECT_TRUE(answers(clock.window()));
}

} // namespace
