// The menus and dialog templates inside the exe that clubs get, read from the
// file itself (menus are per process under Wine): every text, separator and
// command as a director sees them in the menu bar.
#include "driver.h"
#include "expected_texts.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// One line per item: its text and command, "---" for a separator, a popup's
// items indented under it.
void describe_menu(HMENU menu, const std::string& indent, std::vector<std::string>& lines)
{
    // A failed count comes back as -1, and then the loop adds no lines. Otherwise items are read
    // by position, so the lines keep the order of the menu itself.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        // MIIM_FTYPE is needed to tell a separator, MIIM_SUBMENU to find a popup. A field whose
        // flag is left out of the mask is not filled in.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
        info.dwTypeData = text;
        // On the way in cch is the size of the buffer, the closing zero included, so up to 255
        // characters of a text are kept. The call overwrites it, which is why info is made anew
        // for each item.
        info.cch = sizeof text;
        // A failed assertion ends only this call. The lines gathered so far stay, and the callers
        // carry on in a test that has already failed.
        ASSERT_TRUE(GetMenuItemInfoA(menu, i, TRUE, &info));
        if (info.fType & MFT_SEPARATOR) {
            lines.push_back(indent + "---");
            continue;
        }
        std::string line = indent + text;
        if (info.hSubMenu) {
            // The popup's own line goes in before its items, without a number. Each level adds two
            // spaces: "&Help" is followed by "  &Info = 40020".
            lines.push_back(line);
            describe_menu(info.hSubMenu, indent + "  ", lines);
            continue;
        }
        line += " = " + std::to_string(info.wID);
        // The expected lists hold no such mark, so a command that is greyed or checked in the file
        // makes the comparison fail.
        if (info.fState & (MFS_GRAYED | MFS_CHECKED)) line += " (greyed or checked)";
        lines.push_back(line);
    }
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as data the exe is only mapped: none of its code runs, and the handle serves for
        // reading resources. A failed assertion here skips the test's body.
        module = LoadLibraryExA(program_under_test().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module) << program_under_test();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there is no module to free.
        if (module) FreeLibrary(module);
    }

    // Returns the described menu, or an empty list if it cannot be loaded. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::vector<std::string> menu_lines(int id)
    {
        std::vector<std::string> lines;
        HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(id));
        EXPECT_NE(nullptr, menu) << "menu " << id;
        if (!menu) return lines;
        describe_menu(menu, "", lines);
        // The menu belongs to no window, so nothing else destroys it. Its popups go with it.
        DestroyMenu(menu);
        return lines;
    }

    HMODULE module = nullptr;
};

// The commands stay written as numbers, not names: a renumbered command shows here.
TEST_F(Resources, MainMenuAsTheDirectorSeesIt)
{
    const std::vector<std::string> expected = {
        "Best&and",
        "  Selecteer &Script = 40001",
        "  ---",
        "  Werkmap &Verkennen = 40039",
        "  ---",
        "  &Exit = 40018",
        "&KLOK",
        "  &Start/Pause/Continue\t(ENTER) = 39998",
        "  &Langer\t(LEFT) = 40044",
        "  &Korter\t(RIGHT) = 40043",
        "  &Vooruit\t(F1) = 40051",
        "  Volgende &Ronde\t(F2) = 40000",
        "  &Afbreken\t(F3) = 40003",
        "&Bewerk",
        "  Selecteer &Script = 40001",
        "  ---",
        "  &Lettertype = 40033",
        "  &Kleurenschema = 40031",
        "  &Muziek = 40032",
        "  &Edit = 40034",
        "  &Avond samenstellen... = 40035",
        "  &Ongedaan maken\tCtrl+Z = 40081",
        "&Test",
        "  &Test Sound (Numpad /) = 40060",
        "B&eeld",
        "  &Volledig scherm\t(F11) = 40070",
        "  Volgend &scherm\t(Shift+F11) = 40071",
        "  ---",
        "  Klok op het &netwerk... = 40073",
        "  &Bericht aan de zaal...\tCtrl+B = 40074",
        "&Help",
        "  &Info = 40020",
        "  &Help = 40022",
    };
    EXPECT_EQ(expected, menu_lines(IDR_MAIN_MENU));
}

TEST_F(Resources, SpareMenuAndNoAcceleratorTable)
{
    // Both items sit at the top level with no popup around them, so their lines have a command but
    // no indent.
    EXPECT_EQ((std::vector<std::string>{"Dummy = 39999", "&Vertraagde Start\t(PGUP) = 39998"}),
              menu_lines(IDR_SPARE_MENU));
    EXPECT_EQ(nullptr, FindResourceA(module, "tafeltempo", MAKEINTRESOURCEA(9))) << "no accelerator table";
}

// The dialogs by their captions and the controls the code addresses.
TEST_F(Resources, DialogTemplatesCarryTheirControls)
{
    // Only the listed controls are looked up. One that is added to a template goes unnoticed until
    // its id is put here.
    struct Case {
        int id;
        const char* caption;
        std::vector<int> controls;
    } const cases[] = {
        {IDD_ABOUT, ABOUT_TITLE, {IDOK, IDC_WEBSITE, IDC_VERSION_TEXT, IDC_ABOUT_ICON, IDC_WORK_DIR}},
        {IDD_PALETTE,
         PALETTE_TITLE,
         {IDC_SWATCH_ROUND_TEXT, IDC_SWATCH_ROUND_BACK, IDC_SWATCH_PAUSE_TEXT, IDC_SWATCH_PAUSE_BACK,
          IDC_CHOOSE_ROUND_TEXT, IDC_CHOOSE_ROUND_BACK, IDC_CHOOSE_PAUSE_TEXT, IDC_CHOOSE_PAUSE_BACK, IDOK, IDCANCEL,
          IDC_TEST_ROUND, IDC_TEST_ROUND_SWAPPED, IDC_TEST_PAUSE, IDC_TEST_PAUSE_SWAPPED}},
        {IDD_SIGNALS,
         SIGNALS_TITLE,
         {IDOK, IDCANCEL, IDC_CHOOSE_START, IDC_CHOOSE_ALARM1, IDC_CHOOSE_ALARM2, IDC_CHOOSE_BREAK, IDC_CHOOSE_EXTRA,
          IDC_TEST_START, IDC_TEST_ALARM1, IDC_TEST_ALARM2, IDC_TEST_BREAK, IDC_TEST_EXTRA, IDC_EDIT_START,
          IDC_EDIT_ALARM1, IDC_EDIT_ALARM2, IDC_EDIT_BREAK, IDC_EDIT_EXTRA}},
        {IDD_NETWORK, NETWORK_TITLE,
         {IDC_WEB_ON, IDC_WEB_PORT, IDC_WEB_ADDRESSES, IDC_WEB_REMOTE, IDC_WEB_REMOTE_LINK, IDC_WEB_NEW_CODE, IDC_WEB_QR_PAGE,
          IDC_WEB_QR_REMOTE, IDOK, IDCANCEL}},
        {IDD_ROOM_MESSAGE, ROOM_MESSAGE_TITLE, {IDC_ROOM_MESSAGE, IDOK, IDC_ROOM_MESSAGE_CLEAR, IDCANCEL}},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(5)); // RT_DIALOG
        // The template is looked for first, so a missing one is told apart from one that is there
        // but gives no dialog. Either failure ends the whole loop.
        ASSERT_NE(nullptr, found) << c.id;
        // An instance of the dialog, made from the file and destroyed at once, answers
        // for its caption and controls.
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(c.id), nullptr,
                                         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        ASSERT_NE(nullptr, dialog) << c.id;
        char caption[128] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        // The std::string makes this compare the letters; two char pointers would be compared as
        // addresses. From here on the checks are EXPECTs, so the dialog is always destroyed below.
        EXPECT_EQ(std::string(c.caption), caption) << c.id;
        for (int control : c.controls)
            EXPECT_NE(nullptr, GetDlgItem(dialog, control)) << c.id << " control " << control;
        DestroyWindow(dialog);
    }
}

} // namespace
