// The evening composer on a script of 20,000 rounds: it opens at once, shows
// the first and the last round as they are, goes to the last with the End
// key, takes an edit there, and OK rewrites only that round's line. A list
// that held every cell's text took half a minute to open on such a script.
#include "resource.h"
#include "settings_scenario.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ROUNDS = 20000;
const std::string COMPOSER_TITLE = "Avond samenstellen - default.clk";
const Box ROUNDS_QUESTION = {"Avond", "De ronden opslaan in default.clk?"};
const std::string HEAD = "# Een lange avond\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\n";
const std::string FIRST_LINE = "ROUND 20 5 1 2\r\n";
const std::string MIDDLE_LINE = "ROUND 24 5 1 2\r\n";
const std::string LAST_LINE = "ROUND 30 5 1 0 extra\r\n";

// The first round shorter, the last longer and with the fanfare, every
// other one alike.
std::string long_evening(const std::string& last_line, const std::string& begin_line = "")
{
    std::string script = HEAD + FIRST_LINE;
    if (!begin_line.empty()) script.insert(script.find("END PRO\r\n"), begin_line);
    script.reserve(script.size() + ROUNDS * MIDDLE_LINE.size() + 64);
    for (int i = 2; i < ROUNDS; ++i) script += MIDDLE_LINE;
    return script + last_line + "END\r\n";
}

// One cell of the list, read through the list as any program may: the text
// goes into memory inside the clock's process, where the list writes it.
std::string cell(HWND list, int row, int column)
{
    DWORD process_id = 0;
    GetWindowThreadProcessId(list, &process_id);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) return "(the clock's memory could not be reached)";
    constexpr SIZE_T TEXT_AT = 512;
    char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, 1024, MEM_COMMIT, PAGE_READWRITE));
    char text[256] = "";
    if (remote) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = remote + TEXT_AT;
        item.cchTextMax = sizeof text;
        if (WriteProcessMemory(process, remote, &item, sizeof item, nullptr)) {
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(process, remote + TEXT_AT, text, sizeof text - 1, nullptr);
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

// A line of the list: its cells joined by " | ".
std::string line(HWND list, int row)
{
    std::string text;
    for (int column = 0; column < 8; ++column) text += (column ? " | " : "") + cell(list, row, column);
    return text;
}

class EveningMany : public SettingsScenario {
protected:
    BoxView composer;
    HWND list = nullptr;

    void open_composer(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
        launch_idle(long_evening(LAST_LINE));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
        list = GetDlgItem(composer.window, IDC_ROUND_LIST);
        ASSERT_NE(list, nullptr);
    }

    // Types into a round's field character by character, as a hand does.
    void type(int id, const std::string& text)
    {
        HWND edit = GetDlgItem(composer.window, id);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_CHAR, VK_BACK, 0);
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
};

TEST_F(EveningMany, ShowsTheFirstAndLastRoundAndSavesAnEditOfTheLast)
{
    open_composer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(enter_text(composer.window, IDC_EVENING_START, "19:30"));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), ROUNDS);

    // Round 1 from 19:30; the last begins after the first (22 minutes) and
    // every round between (26 minutes each).
    const long long last_begin = 19 * 60 + 30 + 22 + 26LL * (ROUNDS - 2);
    const std::string first = "1 | 20:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:50";
    const std::string last = std::to_string(ROUNDS) + " | 30:00 | 5:00 | 1:00 | 0:00 | extra | " +
                             minute_of_day_text(last_begin) + " | " + minute_of_day_text(last_begin + 30);
    std::string now;
    wait_until([&] { return (now = line(list, 0)) == first; });
    EXPECT_EQ(now, first);
    EXPECT_EQ(line(list, ROUNDS - 1), last);
    EXPECT_EQ(line(list, ROUNDS / 2), std::to_string(ROUNDS / 2 + 1) + " | 24:00 | 5:00 | 1:00 | 2:00 | standaard | " +
                                          minute_of_day_text(19 * 60 + 30 + 22 + 26LL * (ROUNDS / 2 - 1)) + " | " +
                                          minute_of_day_text(19 * 60 + 30 + 22 + 26LL * (ROUNDS / 2 - 1) + 24));

    // The End key in the list: the last round is selected and in the fields.
    SetForegroundWindow(composer.window);
    SendMessageA(list, WM_KEYDOWN, VK_END, 0);
    SendMessageA(list, WM_KEYUP, VK_END, 0);
    ASSERT_TRUE(wait_until([&] {
        return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == ROUNDS - 1;
    })) << "the End key did not select the last round";
    ASSERT_TRUE(wait_until([&] { return field_text(composer.window, IDC_ROW_PLAY) == "30:00"; }))
        << field_text(composer.window, IDC_ROW_PLAY);
    EXPECT_EQ(field_text(composer.window, IDC_ROW_END), "extra");

    type(IDC_ROW_PLAY, "31:00");
    const std::string edited = std::to_string(ROUNDS) + " | 31:00 | 5:00 | 1:00 | 0:00 | extra | " +
                               minute_of_day_text(last_begin) + " | " + minute_of_day_text(last_begin + 31);
    wait_until([&] { return (now = line(list, ROUNDS - 1)) == edited; });
    EXPECT_EQ(now, edited);
    EXPECT_EQ(line(list, 0), first) << "the first round stays as it was";
    EXPECT_EQ(control_text(composer.window, IDC_ROW_PROBLEM), "");

    ASSERT_TRUE(press_button(composer.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); })) << "OK did not close the dialog";
    EXPECT_EQ(answer_boxes(1, IDYES), std::vector<Box>{ROUNDS_QUESTION});
    // The start typed is kept in the script beside the rounds.
    shows_script(long_evening("ROUND 31:00 5:00 1:00 0:00 extra\r\n", "BEGIN 19:30\r\n"));
    expect_no_box_left();
}

} // namespace
