// The command table: each identifier once, the keys as the director knows
// them, the window's own commands through the seam, and every menu item of the
// resource script answered by a handler.
#include "app/command_dispatch.h"
#include "core/app_state.h"
#include "core/resource.h"
#include "core/signal_slots.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(CommandTable, EachIdentifierOnceWithAHandler)
{
    std::set<int> seen;
    for (int i = 0; i < command_count; ++i) {
        EXPECT_TRUE(seen.insert(commands[i].id).second) << "twice: " << commands[i].id;
        EXPECT_NE(commands[i].run, nullptr) << commands[i].id;
    }
}

struct KeyCase {
    int key;
    bool shift;
    int command;
};

const KeyCase key_cases[] = {
    {KEY_RETURN, false, IDC_START_BUTTON},
    {KEY_RETURN, true, IDC_START_BUTTON}, // Shift changes only F11
    {KEY_LEFT, false, IDM_LONGER},
    {KEY_RIGHT, false, IDM_SHORTER},
    {KEY_F1, false, IDM_FORWARD},
    {KEY_F2, false, IDM_NEXT_ROUND},
    {KEY_F3, true, IDM_ABORT},
    {KEY_F5, false, IDM_TEST_SOUND},
    {KEY_DIVIDE, false, IDM_TEST_SOUND},
    {KEY_DIVIDE, true, IDM_TEST_SOUND},
    {KEY_F11, false, IDM_FULL_SCREEN},
    {KEY_F11, true, IDM_NEXT_SCREEN},
    {KEY_ESCAPE, false, IDM_LEAVE_FULL_SCREEN},
    {'A', false, 0},
    {0x73 /* F4 */, true, 0},
};

TEST(CommandTable, KeysGiveTheirCommands)
{
    for (const KeyCase& c : key_cases)
        EXPECT_EQ(command_for_key(c.key, c.shift), c.command) << "key " << c.key << (c.shift ? " with Shift" : "");
}

TEST(CommandTable, TheWindowsOwnCommandsGoThroughTheSeamAndUnknownOnesNowhere)
{
    WorkFolder folder;
    reset_fake_and_state();
    EXPECT_EQ(dispatch_command(IDM_INFO), 1);
    EXPECT_EQ(dispatch_command(IDM_EXPLORE), 1);
    EXPECT_EQ(dispatch_command(IDM_EXIT), 1);
    EXPECT_EQ(fake.window_side, (std::vector<std::string>{"about", "explore", "close"}));
    EXPECT_EQ(dispatch_command(12345), 0);
    EXPECT_EQ(fake.window_side.size(), 3u);
}

#ifdef TAFELTEMPO_RESOURCE_SCRIPT
// The identifiers' names as the resource script writes them, with their numbers.
std::map<std::string, int> identifiers_of_resource_header()
{
    std::map<std::string, int> numbers;
    const std::string header = std::string(TAFELTEMPO_RESOURCE_SCRIPT).substr(0, std::string(TAFELTEMPO_RESOURCE_SCRIPT).rfind("resources/")) + "core/resource.h";
    std::ifstream in(header);
    const std::regex define(R"(^#define\s+(ID[A-Z_0-9]+)\s+(\d+))");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, define)) numbers[m[1]] = std::stoi(m[2]);
    }
    return numbers;
}

TEST(CommandTable, EveryMenuItemHasAHandler)
{
    const std::map<std::string, int> numbers = identifiers_of_resource_header();
    ASSERT_FALSE(numbers.empty()) << "core/resource.h not read";
    std::ifstream rc(TAFELTEMPO_RESOURCE_SCRIPT);
    ASSERT_TRUE(rc) << TAFELTEMPO_RESOURCE_SCRIPT;
    const std::regex item(R"re(MENUITEM\s+"[^"]*",\s*(ID[A-Z_0-9]+))re");
    int items = 0;
    for (std::string line; std::getline(rc, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, item)) continue;
        ++items;
        ASSERT_TRUE(numbers.count(m[1])) << m[1];
        bool handled = false;
        for (int i = 0; i < command_count; ++i) handled = handled || commands[i].id == numbers.at(m[1]);
        EXPECT_TRUE(handled) << m[1] << " is in a menu but not in the command table";
    }
    EXPECT_GT(items, 20);
}
#endif

// The five signals: the page's names are the script's words in small letters,
// and each word of a TUNE line fills its own slot.
TEST(SignalSlots, PageNamesAreTheScriptWordsAndEachTuneLineFillsItsSlot)
{
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) {
        std::string lower = SIGNAL_SLOTS[slot].keyword;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower, SIGNAL_SLOT_NAMES[slot]);
    }
    WorkFolder folder;
    reset_fake_and_state();
    load_default_script("TUNE start s.wav\r\nTune Alarm1 a1.wav\r\nTUNE ALARM2 a2.wav\r\ntune break b.wav\r\n"
                        "TUNE EXTRA e.wav\r\nEND PRO\r\n");
    EXPECT_STREQ(app.tune_start, "s.wav");
    EXPECT_STREQ(app.tune_alarm1, "a1.wav");
    EXPECT_STREQ(app.tune_alarm2, "a2.wav");
    EXPECT_STREQ(app.tune_break, "b.wav");
    EXPECT_STREQ(app.tune_extra, "e.wav");
    reset_fake_and_state();
}

// A slot holds a path as the clock will open it, from a TUNE line and from
// the signals dialog alike.
TEST(SignalSlots, ASlotHoldsThePathAsTheClockOpensIt)
{
    const std::string long_name(PATH_SIZE + 20, 'a');
    // 258 bytes of "a", then an e acute (two bytes) that does not fit whole.
    const std::string cut_in_a_character = std::string(PATH_SIZE - 2, 'a') + "\xC3\xA9.wav";
    struct Case {
        const char* what;
        std::string path, kept;
    } const cases[] = {
        {"as typed", "TUNES\\gong.wav", "TUNES\\gong.wav"},
        {"a name in any language", "TUNES\\\xE4\xB8\xAD\xE6\x96\x87.wav", "TUNES\\\xE4\xB8\xAD\xE6\x96\x87.wav"},
        {"trailing blanks and dots, as Windows ignores them", "gong.wav . .", "gong.wav"},
        {"nothing", "", ""},
        {"longer than a slot holds", long_name, std::string(PATH_SIZE - 1, 'a')},
        {"cut where a character ends", cut_in_a_character, std::string(PATH_SIZE - 2, 'a')},
    };
    reset_fake_and_state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_slot_file(SLOT_ALARM2, c.path);
        EXPECT_EQ(c.kept, app.tune_alarm2);
        EXPECT_STREQ("", app.tune_alarm1) << "the other slots stay";
    }
    reset_fake_and_state();
}

} // namespace
