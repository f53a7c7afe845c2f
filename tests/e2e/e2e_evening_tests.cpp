// Scenarios of the evening composer (Bewerk > "Avond samenstellen..."): the
// quick fill and an edited round saved with OK, only the rounds' lines
// rewritten; "Opslaan als..." making the new script the one that runs;
// every way of cancelling leaving the script and the clock alone; a bad field
// said in the dialog, which OK does not close; the keyboard alone, with real
// keys; and the dialog's size at 96 and 192 dpi.
#include "log_pixels.h"
#include "linux_command.h"
#include "real_input.h"
#include "resource.h"
#include "settings_scenario.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Comments between the rounds and rounds written the club's own way: a save
// must leave every line it does not need to change byte for byte.
const std::string SCRIPT = "# Clubavond\r\n"
                           "COLOR FGDA 250 240 10\r\n"
                           "TUNE START  TUNES\\start.wav\r\n"
                           "TUNE EXTRA  TUNES\\extra.wav\r\n"
                           "END PRO\r\n"
                           "# eerste helft\r\n"
                           "ROUND 24 5 1 2\r\n"
                           "ROUND 24 5 1 2\r\n"
                           "# koffie\r\n"
                           "ROUND 24 5 1 10\r\n"
                           "ROUND 24 5 1 2\r\n"
                           "END\r\n";

const std::string COMPOSER_TITLE = "Avond samenstellen - default.clk";
const Box ROUNDS_QUESTION = {"Avond", "De ronden opslaan in default.clk?"};
constexpr const char* SAVE_AS_TITLE = "Opslaan als";

// A list line as text: its cells joined by " | ".
using Lines = std::vector<std::string>;

// Memory inside the clock's process, for the list view's messages that carry
// a pointer: the list reads and writes there, in its own address space.
class RemoteMemory {
public:
    RemoteMemory(HWND window, SIZE_T size)
    {
        DWORD process_id = 0;
        GetWindowThreadProcessId(window, &process_id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
        if (process_) at_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteMemory()
    {
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool ok() const { return at_ != nullptr; }
    char* at(SIZE_T offset) const { return at_ + offset; }
    bool write(SIZE_T offset, const void* data, SIZE_T size) const
    {
        return WriteProcessMemory(process_, at_ + offset, data, size, nullptr) != 0;
    }
    bool read(SIZE_T offset, void* data, SIZE_T size) const
    {
        return ReadProcessMemory(process_, at_ + offset, data, size, nullptr) != 0;
    }

private:
    HANDLE process_ = nullptr;
    char* at_ = nullptr;
};

constexpr SIZE_T TEXT_AT = 512;
constexpr int TEXT_SIZE = 256;

HWND round_list(HWND composer) { return GetDlgItem(composer, IDC_ROUND_LIST); }

int column_count(HWND list)
{
    return static_cast<int>(SendMessageA(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)),
                                         HDM_GETITEMCOUNT, 0, 0));
}

// What the list shows, line by line.
Lines listed(HWND composer)
{
    HWND list = round_list(composer);
    RemoteMemory memory(list, 1024);
    Lines lines;
    if (!memory.ok()) return {"(the clock's memory could not be reached)"};
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = column_count(list);
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = memory.at(TEXT_AT);
            item.cchTextMax = TEXT_SIZE;
            char text[TEXT_SIZE] = "";
            if (!memory.write(0, &item, sizeof item)) return {"(the list could not be asked)"};
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.at(0)));
            memory.read(TEXT_AT, text, sizeof text - 1);
            line += (column ? " | " : "") + std::string(text);
        }
        lines.push_back(line);
    }
    return lines;
}

// Selects a line of the list as a click would; the dialog hears of it before this returns.
bool select_listed(HWND composer, int row)
{
    HWND list = round_list(composer);
    RemoteMemory memory(list, sizeof(LVITEMA));
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    return memory.ok() && memory.write(0, &item, sizeof item) &&
           SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.at(0)));
}

int selected_line(HWND composer)
{
    return static_cast<int>(
        SendMessageA(round_list(composer), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// How wide the list draws a text in its own font, in pixels.
int text_width(HWND list, const std::string& text)
{
    RemoteMemory memory(list, TEXT_SIZE);
    if (!memory.ok() || !memory.write(0, text.c_str(), text.size() + 1)) return -1;
    return static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(memory.at(0))));
}

// A button clicked and handled before this returns: a dialog that ends on it
// is hidden by then.
// One that opens a dialog of its own (the save dialog) returns when the wait is over.
void click_now(HWND dialog, int id)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL, 3000, &result);
}

// The control that has the keyboard focus in the dialog's thread: its id, a
// combo box's for the edit field inside it.
int focused_control(HWND dialog)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) || !info.hwndFocus) return 0;
    HWND focus = info.hwndFocus;
    char parent_class[32] = "";
    GetClassNameA(GetParent(focus), parent_class, sizeof parent_class);
    if (std::string(parent_class) == "ComboBox") focus = GetParent(focus);
    return GetDlgCtrlID(focus);
}

// "19:45": the next quarter hour after the local time now.
std::string next_quarter_hour_now() { return minute_of_day_text((local_minute_now() / 15 + 1) * 15); }

class Evening : public SettingsScenario {
protected:
    BoxView composer;

    // Idle with SCRIPT, then the composer by its menu command.
    void open_composer(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_idle(SCRIPT);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
    }

    // Waits until the list shows expected, then compares for the record.
    bool lists(const Lines& expected, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        Lines now;
        wait_until([&] {
            now = listed(composer.window);
            return now == expected;
        });
        EXPECT_EQ(now, expected);
        return now == expected;
    }

    // Types into a field. The selected round's fields get their characters
    // one by one, as a hand gives them, so a time half typed is seen too (and
    // the end signal's combo box hears of its text only when it is typed: an
    // edit field inside a combo box says nothing of a text set from outside).
    void type(int id, const std::string& text, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        const bool round_field = id == IDC_ROW_PLAY || id == IDC_ROW_ALARM1 || id == IDC_ROW_ALARM2 ||
                                 id == IDC_ROW_CHANGE || id == IDC_ROW_END;
        if (!round_field) {
            ASSERT_TRUE(enter_text(composer.window, id, text)) << "field " << id;
            return;
        }
        HWND control = GetDlgItem(composer.window, id);
        HWND edit = id == IDC_ROW_END ? FindWindowExA(control, nullptr, "Edit", nullptr) : control;
        ASSERT_NE(edit, nullptr) << "no edit field " << id;
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_CHAR, VK_BACK, 0);
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
        ASSERT_EQ(field_text(composer.window, id), text);
    }

    // The quick fill's fields as given, then "Vullen".
    void quick_fill(const std::vector<std::pair<int, std::string>>& fields,
                    std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        for (const auto& [id, text] : fields) {
            type(id, text);
            if (HasFatalFailure()) return;
        }
        click_now(composer.window, IDC_FILL);
    }

    // The selected round's problem as the dialog shows it: the message, the
    // marked label, the list's first cell of that round.
    std::vector<std::string> shown_problem(int row)
    {
        std::string marked;
        for (int label : {IDC_ROW_PLAY_LABEL, IDC_ROW_ALARM1_LABEL, IDC_ROW_ALARM2_LABEL, IDC_ROW_CHANGE_LABEL,
                          IDC_ROW_END_LABEL}) {
            const std::string text = control_text(composer.window, label);
            if (text.rfind("!", 0) == 0) marked += text;
        }
        const Lines lines = listed(composer.window);
        const std::string first_cell =
            row < static_cast<int>(lines.size()) ? lines[row].substr(0, lines[row].find(" |")) : "(no line)";
        return {control_text(composer.window, IDC_ROW_PROBLEM), marked, first_cell};
    }
};

// ---- OK: the quick fill and one changed round, only the rounds' lines written.

TEST_F(Evening, QuickFillAndAChangedRoundSavedWithOk)
{
    const std::string offered = next_quarter_hour_now();
    open_composer();
    if (HasFatalFailure()) return;
    const std::string start = field_text(composer.window, IDC_EVENING_START);
    EXPECT_TRUE(start == offered || start == next_quarter_hour_now()) << "Aanvang " << start;
    type(IDC_EVENING_START, "19:30");
    if (!lists({"1 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:54",
                "2 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:56 | 20:20",
                "3 | 24:00 | 5:00 | 1:00 | 10:00 | standaard | 20:22 | 20:46",
                "4 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 20:56 | 21:20"}))
        return;
    EXPECT_EQ(control_text(composer.window, IDC_EVENING_END), "Einde avond 21:22 \xE2\x80\x94 4 ronden, 1 uur 52 minuten");

    quick_fill({{IDC_FILL_ROUNDS, "3"}, {IDC_FILL_COFFEE_AFTER, ""}});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(select_listed(composer.window, 1));
    EXPECT_EQ(field_text(composer.window, IDC_ROW_PLAY), "24:00") << "the selected round's playing time";
    type(IDC_ROW_PLAY, "22:30");
    if (!lists({"1 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:54",
                "2 | 22:30 | 5:00 | 1:00 | 2:00 | standaard | 19:56 | 20:18",
                "3 | 24:00 | 5:00 | 1:00 | 0:00 | extra | 20:20 | 20:44"}))
        return;
    EXPECT_EQ(control_text(composer.window, IDC_EVENING_END), "Einde avond 20:44 \xE2\x80\x94 3 ronden, 1 uur 14 minuten");
    EXPECT_EQ(control_text(composer.window, IDC_ROW_PROBLEM), "");

    ASSERT_TRUE(press_button(composer.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); })) << "OK did not close the dialog";
    EXPECT_EQ(answer_boxes(1, IDYES), std::vector<Box>{ROUNDS_QUESTION});
    shows_script("# Clubavond\r\n"
                 "COLOR FGDA 250 240 10\r\n"
                 "TUNE START  TUNES\\start.wav\r\n"
                 "TUNE EXTRA  TUNES\\extra.wav\r\n"
                 "BEGIN 19:30\r\n"
                 "END PRO\r\n"
                 "# eerste helft\r\n"
                 "ROUND 24 5 1 2\r\n"
                 "ROUND 22:30 5:00 1:00 2:00\r\n"
                 "# koffie\r\n"
                 "ROUND 24:00 5:00 1:00 0:00 extra\r\n"
                 "END\r\n");
    expect_no_box_left();
    shows_title(idle_title());
    EXPECT_FALSE(folder.exists("tmp_script.clk"));
}

// ---- "Opslaan als...": a new script, which is then loaded and runs.

TEST_F(Evening, SaveAsMakesTheNewScriptTheOneThatRuns)
{
    open_composer();
    if (HasFatalFailure()) return;
    quick_fill({{IDC_FILL_ROUNDS, "2"},
                {IDC_FILL_PLAY, "1:00"},
                {IDC_FILL_ALARM1, "0:40"},
                {IDC_FILL_ALARM2, "0:20"},
                {IDC_FILL_CHANGE, "0:30"},
                {IDC_FILL_COFFEE_AFTER, "0"}});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(composer.window, IDC_SAVE_AS));
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SAVE_AS_TITLE, &picker)) << "no save dialog";
    EXPECT_EQ(picker.owner, composer.window) << "the save dialog belongs to the composer";
    ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, "kort")) << "no file name box";
    ASSERT_TRUE(press_button(picker.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window) && !shown(composer.window); }))
        << "the save dialog or the composer stayed open";

    if (!shows_title(idle_title({.script = "kort.clk"}))) return;
    const std::string saved = folder.read("kort.clk");
    EXPECT_EQ(saved.rfind("# Tafeltempo - avond samengesteld\r\n# 2 ronden, begin ", 0), 0u) << saved;
    EXPECT_NE(saved.find("\r\nCOLOR FGDA 250 240 10\r\nCOLOR BKDA "), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nTUNE START  TUNES\\start.wav\r\n"), std::string::npos) << saved;
    const std::string rounds = "END PRO\r\nROUND 1:00 0:40 0:20 0:30\r\nROUND 1:00 0:40 0:20 0:00 extra\r\nEND\r\n";
    EXPECT_EQ(saved.substr(saved.size() - std::min(saved.size(), rounds.size())), rounds);
    shows_script(SCRIPT);
    expect_no_box_left();

    clock.post_key_up(VK_RETURN);
    clock.post_tick();
    const std::string round_one = running_title_head(PHASE_ROUND, 1, "kort.clk");
    std::string now;
    EXPECT_TRUE(wait_until([&] {
        now = clock.title();
        return now.rfind(round_one, 0) == 0;
    })) << "round 1 of kort.clk did not start; the title reads "
        << now;
}

// ---- Annuleren, Esc and the close box: nothing at all, during a session too.

struct CancelCase {
    const char* name;
    bool session;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class EveningCancel : public Evening, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(EveningCancel, LeavesTheScriptAndTheClock)
{
    const CancelCase& c = GetParam();
    launch_idle(SCRIPT);
    if (HasFatalFailure()) return;
    if (c.session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
    quick_fill({{IDC_FILL_ROUNDS, "5"}});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(select_listed(composer.window, 2));
    type(IDC_ROW_ALARM2, "2:00");
    click_now(composer.window, IDC_ROW_REMOVE);
    click_now(composer.window, IDC_ROW_ADD);
    ASSERT_EQ(listed(composer.window).size(), 5u);

    const std::string how = c.name;
    if (how.find("annuleren") != std::string::npos) {
        ASSERT_TRUE(press_button(composer.window, IDCANCEL));
    } else if (how.find("escape") != std::string::npos) {
        ASSERT_TRUE(press_real_key("Escape", folder.path()));
    } else {
        PostMessageA(composer.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); })) << "the dialog stayed open";
    expect_no_box_left();
    shows_script(script_before);
    EXPECT_FALSE(folder.exists("tmp_script.clk"));
    if (c.session) {
        const std::string round_one = running_title_head(PHASE_ROUND, 1);
        EXPECT_EQ(clock.title().rfind(round_one, 0), 0u) << "the round goes on: " << clock.title();
    } else {
        shows_title(idle_title());
    }
}

const CancelCase cancel_cases[] = {
    {"annuleren", false},
    {"escape_key", false},
    {"close_box", false},
    {"annuleren_during_a_round", true},
    {"escape_key_during_a_round", true},
};

INSTANTIATE_TEST_SUITE_P(Evening, EveningCancel, ::testing::ValuesIn(cancel_cases),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// ---- A bad field: said in the dialog, marked, and OK stays.

// The rounds of SCRIPT from 19:30.
const Lines SCRIPT_LINES = {"1 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:54",
                            "2 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:56 | 20:20",
                            "3 | 24:00 | 5:00 | 1:00 | 10:00 | standaard | 20:22 | 20:46",
                            "4 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 20:56 | 21:20"};

struct BadFieldCase {
    const char* name;
    int field;
    const char* typed;
    std::vector<std::string> problem; // message, marked label, the list's first cell
    bool readable; // a time, but a wrong one: the round holds it
};

void PrintTo(const BadFieldCase& c, std::ostream* out) { *out << c.name; }

const BadFieldCase bad_field_cases[] = {
    {"alarm_after_the_end_of_play", IDC_ROW_ALARM1, "30:00",
     {"Alarm 1 moet voor het einde van de speeltijd (24:00) klinken.", "! Alarm 1", "! 2"}, true},
    {"end_signal_as_a_comment", IDC_ROW_END, "#gong.wav",
     {"Het eindsignaal mag niet met # beginnen.", "! Eindsignaal", "! 2"}, true},
    {"letters_for_the_playing_time", IDC_ROW_PLAY, "lang",
     {"Speeltijd: Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.", "! Speeltijd", "! 2"}, false},
    {"decimal_minutes", IDC_ROW_CHANGE, "2,5", {"Wisseltijd: 2,5 is geen tijd; schrijf 2:30.", "! Wisseltijd", "! 2"},
     false},
    {"half_typed_time", IDC_ROW_ALARM2, "1:30x",
     {"Alarm 2: Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.", "! Alarm 2", "! 2"}, false},
};

class EveningBadField : public Evening, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(EveningBadField, IsSaidAndOkDoesNotClose)
{
    const BadFieldCase& c = GetParam();
    open_composer();
    if (HasFatalFailure()) return;
    type(IDC_EVENING_START, "19:30");
    ASSERT_TRUE(select_listed(composer.window, 1));
    type(c.field, c.typed);
    if (HasFatalFailure()) return;
    EXPECT_EQ(shown_problem(1), c.problem);

    // OK and "Opslaan als..." stay, the bad field gets the focus.
    for (int button : {IDOK, IDC_SAVE_AS}) {
        click_now(composer.window, button);
        ASSERT_TRUE(shown(composer.window)) << button << " closed the dialog";
        EXPECT_EQ(shown_captions(), std::vector<std::string>{COMPOSER_TITLE}) << "nothing else opened";
        EXPECT_EQ(focused_control(composer.window), c.field) << "the bad field has the focus";
        EXPECT_EQ(shown_problem(1), c.problem);
    }

    ASSERT_TRUE(select_listed(composer.window, 3));
    if (c.readable) {
        // The round holds the bad time: OK selects it again and says it.
        click_now(composer.window, IDOK);
        ASSERT_TRUE(shown(composer.window)) << "OK closed the dialog";
        EXPECT_EQ(selected_line(composer.window), 1);
        EXPECT_EQ(focused_control(composer.window), c.field);
        EXPECT_EQ(shown_problem(1), c.problem);
    } else {
        // What could not be read never reached the round: it is as it was.
        lists(SCRIPT_LINES);
    }
    ASSERT_TRUE(press_button(composer.window, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); }));
    expect_no_box_left();
    shows_script(SCRIPT);
}

INSTANTIATE_TEST_SUITE_P(Evening, EveningBadField, ::testing::ValuesIn(bad_field_cases),
                         [](const ::testing::TestParamInfo<BadFieldCase>& info) { return info.param.name; });

// The quick fill's bad field changes nothing; an empty evening cannot be saved.
TEST_F(Evening, BadQuickFillAndAnEmptyEveningStayInTheDialog)
{
    open_composer();
    if (HasFatalFailure()) return;
    const Lines before = listed(composer.window);
    ASSERT_EQ(before.size(), 4u);
    struct Case {
        int field;
        const char* typed;
        const char* message;
    } const cases[] = {
        {IDC_FILL_ROUNDS, "0", "Ronden: schrijf een aantal van 1 tot 99."},
        {IDC_FILL_PLAY, "24,5", "Speeltijd: 24,5 is geen tijd; schrijf 24:30."},
        {IDC_FILL_ALARM1, "25:00", "Alarm 1 moet voor het einde van de speeltijd (24:00) klinken."},
        {IDC_FILL_COFFEE_AFTER, "7", "Koffiepauze na ronde 7: de avond heeft 7 ronden; kies 1 tot 6, of 0 voor geen."},
    };
    for (const Case& c : cases) {
        const std::string was = field_text(composer.window, c.field);
        type(c.field, c.typed);
        click_now(composer.window, IDC_FILL);
        EXPECT_EQ(control_text(composer.window, IDC_FILL_PROBLEM), c.message) << c.typed;
        EXPECT_EQ(listed(composer.window), before) << c.typed << ": nothing changes";
        type(c.field, was);
    }
    click_now(composer.window, IDC_FILL);
    EXPECT_EQ(control_text(composer.window, IDC_FILL_PROBLEM), "") << "read now";
    EXPECT_EQ(listed(composer.window).size(), 7u);

    for (int i = 0; i < 7; ++i) click_now(composer.window, IDC_ROW_REMOVE);
    EXPECT_TRUE(listed(composer.window).empty());
    click_now(composer.window, IDOK);
    ASSERT_TRUE(shown(composer.window)) << "OK closed the dialog on an empty evening";
    EXPECT_EQ(control_text(composer.window, IDC_ROW_PROBLEM), "Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde.");
    EXPECT_EQ(control_text(composer.window, IDC_EVENING_END), "");
    ASSERT_TRUE(press_button(composer.window, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); }));
    shows_script(SCRIPT);
}

// ---- The keyboard alone, with real keys.

TEST_F(Evening, KeyboardAlone)
{
    open_composer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_until([&] { return focused_control(composer.window) == IDC_ROUND_LIST; }))
        << "the list has no focus; " << focused_control(composer.window) << " has";
    type(IDC_EVENING_START, "19:30");

    // Tab visits every control once, in the order they stand, back to the list.
    const std::vector<int> tab_order = {IDC_ROW_ADD,     IDC_ROW_REMOVE,        IDC_ROW_UP,        IDC_ROW_DOWN,
                                        IDC_ROW_PLAY,    IDC_ROW_ALARM1,        IDC_ROW_ALARM2,    IDC_ROW_CHANGE,
                                        IDC_ROW_END,     IDOK,                  IDC_SAVE_AS,       IDCANCEL,
                                        IDC_FILL_ROUNDS, IDC_FILL_BOARDS,       IDC_FILL_BOARD_MINUTES, IDC_FILL_PLAY,
                                        IDC_FILL_ALARM1, IDC_FILL_ALARM2,       IDC_FILL_CHANGE,   IDC_FILL_FANFARE,
                                        IDC_FILL_COFFEE_AFTER, IDC_FILL_COFFEE, IDC_FILL,          IDC_EVENING_START,
                                        IDC_EVENING_AUTO, IDC_ROUND_LIST};
    std::vector<int> visited;
    for (std::size_t i = 0; i < tab_order.size(); ++i) {
        const int before = focused_control(composer.window);
        ASSERT_TRUE(press_real_key("Tab", folder.path()));
        wait_until([&] { return focused_control(composer.window) != before; });
        visited.push_back(focused_control(composer.window));
    }
    EXPECT_EQ(visited, tab_order);

    // Down twice to the coffee round, Alt+Up twice: it opens the evening.
    for (const char* key : {"Down", "Down"}) ASSERT_TRUE(press_real_key(key, folder.path()));
    ASSERT_TRUE(wait_until([&] { return selected_line(composer.window) == 2; }));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(type_real_keys("alt+Up", folder.path()));
    if (!lists({"1 | 24:00 | 5:00 | 1:00 | 10:00 | standaard | 19:30 | 19:54",
                "2 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 20:04 | 20:28",
                "3 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 20:30 | 20:54",
                "4 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 20:56 | 21:20"}))
        return;
    EXPECT_EQ(selected_line(composer.window), 0);
    EXPECT_EQ(focused_control(composer.window), IDC_ROUND_LIST) << "letting Alt go opened no menu";
    // Alt+Down and back, then End and Delete: the last round goes.
    ASSERT_TRUE(type_real_keys("alt+Down", folder.path()));
    ASSERT_TRUE(wait_until([&] { return selected_line(composer.window) == 1; }));
    ASSERT_TRUE(type_real_keys("alt+Up", folder.path()));
    ASSERT_TRUE(wait_until([&] { return selected_line(composer.window) == 0; }));
    ASSERT_TRUE(press_real_key("End", folder.path()));
    ASSERT_TRUE(wait_until([&] { return selected_line(composer.window) == 3; }));
    ASSERT_TRUE(press_real_key("Delete", folder.path()));
    ASSERT_TRUE(wait_until([&] { return listed(composer.window).size() == 3; }));
    EXPECT_EQ(selected_line(composer.window), 2);

    // Enter is OK; the question is answered with a real Enter too (Ja is its default).
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); })) << "Enter did not close the dialog";
    BoxView question;
    ASSERT_TRUE(clock.wait_for_box(&question));
    EXPECT_EQ((Box{question.caption, question.text}), ROUNDS_QUESTION);
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    shows_script("# Clubavond\r\n"
                 "COLOR FGDA 250 240 10\r\n"
                 "TUNE START  TUNES\\start.wav\r\n"
                 "TUNE EXTRA  TUNES\\extra.wav\r\n"
                 "BEGIN 19:30\r\n"
                 "END PRO\r\n"
                 "# eerste helft\r\n"
                 "ROUND 24:00 5:00 1:00 10:00\r\n"
                 "ROUND 24 5 1 2\r\n"
                 "ROUND 24 5 1 2\r\n"
                 "# koffie\r\n"
                 "END\r\n");
    expect_no_box_left();
    // The Enter let go after the box closed starts nothing.
    shows_title(idle_title());
}

// ---- Its size: in dialog units, so at 192 dpi twice as large, columns and all.

struct DpiCase {
    const char* name;
    DWORD dpi;
};

void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.name; }

// Wine takes the DPI of every program from LogPixels, read when a program
// starts; it is set before the launch and put back after.
class EveningDpi : public Evening, public ::testing::WithParamInterface<DpiCase> {
protected:
    void SetUp() override
    {
        Evening::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(set_log_pixels(GetParam().dpi));
    }
    void TearDown() override
    {
        Evening::TearDown();
        EXPECT_TRUE(set_log_pixels(96)) << "LogPixels was not put back";
    }

    // A column's title as the header holds it.
    static std::string column_title(HWND header, int column)
    {
        RemoteMemory memory(header, 1024);
        HDITEMA item{};
        item.mask = HDI_TEXT;
        item.pszText = memory.at(TEXT_AT);
        item.cchTextMax = TEXT_SIZE;
        char title[TEXT_SIZE] = "";
        if (!memory.ok() || !memory.write(0, &item, sizeof item)) return "";
        SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(memory.at(0)));
        memory.read(TEXT_AT, title, sizeof title - 1);
        return title;
    }
};

TEST_P(EveningDpi, ScalesLikeItsFontAndFits)
{
    const DWORD dpi = GetParam().dpi;
    open_composer();
    if (HasFatalFailure()) return;
    RECT outer, client;
    GetWindowRect(composer.window, &outer);
    GetClientRect(composer.window, &client);
    // 420 dialog units across: about 630 pixels of the dialog's font at 96 dpi.
    const double across = client.right * 96.0 / dpi;
    EXPECT_GT(across, 560) << "client width " << client.right << " at " << dpi << " dpi";
    EXPECT_LT(across, 720) << "client width " << client.right << " at " << dpi << " dpi";
    if (dpi == 96) {
        // A laptop of 1366 x 768, less its task bar.
        EXPECT_LE(outer.right - outer.left, 1366);
        EXPECT_LE(outer.bottom - outer.top, 768 - 48);
    }

    // An evening of 40 rounds: the list scrolls, its columns beside the scroll bar.
    quick_fill({{IDC_FILL_ROUNDS, "40"}});
    ASSERT_EQ(listed(composer.window).size(), 40u);
    HWND list = round_list(composer.window);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    EXPECT_GE(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), 12) << "rounds seen at once";
    const std::vector<int> units = {30, 40, 34, 34, 44, 78, 32, 32}; // as the dialog gives them
    ASSERT_EQ(column_count(list), static_cast<int>(units.size()));
    int total = 0;
    for (int column = 0; column < column_count(list); ++column) {
        const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        total += width;
        // In proportion to the dialog, so not a fixed number of pixels.
        const double expected = client.right * units[column] / 420.0;
        EXPECT_NEAR(width, expected, expected * 0.1) << "column " << column;
        const std::string title = column_title(header, column);
        EXPECT_LE(text_width(list, title) + 12 * int(dpi) / 96, width) << "\"" << title << "\" is cut off";
    }
    RECT inside;
    GetClientRect(list, &inside);
    EXPECT_LE(total, inside.right) << "the columns fit the list beside its scroll bar";
}

const DpiCase dpi_cases[] = {{"at_96_dpi", 96}, {"at_192_dpi", 192}};

INSTANTIATE_TEST_SUITE_P(Evening, EveningDpi, ::testing::ValuesIn(dpi_cases),
                         [](const ::testing::TestParamInfo<DpiCase>& info) { return info.param.name; });

// ---- A save while the evening runs goes on by the rounds' places in the list.

const std::string FIVE_ROUNDS = "# Clubavond\r\n"
                                "COLOR FGDA 250 240 10\r\n"
                                "TUNE START  TUNES\\start.wav\r\n"
                                "TUNE EXTRA  TUNES\\extra.wav\r\n"
                                "END PRO\r\n"
                                "ROUND 1:10 0:10 0:05 0:05\r\n"
                                "ROUND 2:20 0:10 0:05 0:05\r\n"
                                "ROUND 3:30 0:10 0:05 0:05\r\n"
                                "ROUND 4:40 0:10 0:05 0:05\r\n"
                                "ROUND 5:50 0:10 0:05 0:05\r\n"
                                "END\r\n";

// OK on the rounds the script holds, one of them typed over and back, while
// the evening runs: nothing is asked, nothing written, and round 1 runs on.
TEST_F(Evening, OkOnTheScriptsOwnRoundsAsksNothing)
{
    launch_idle(FIVE_ROUNDS);
    if (HasFatalFailure()) return;
    start_session();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
    ASSERT_TRUE(select_listed(composer.window, 2));
    type(IDC_ROW_PLAY, "9:00");
    type(IDC_ROW_PLAY, "3:30");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(composer.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); })) << "OK did not close the dialog";
    expect_nothing_asked();
    shows_script(FIVE_ROUNDS);
    EXPECT_EQ(clock.title().rfind(running_title_head(PHASE_ROUND, 1), 0), 0u) << clock.title();
}

TEST_F(Evening, RemovingAPlayedRoundMidEveningPlaysEveryRoundToCome)
{
    launch_idle(FIVE_ROUNDS);
    if (HasFatalFailure()) return;
    start_session();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F2);
    clock.post_key_up(VK_F2);
    ASSERT_TRUE(wait_until([&] { return clock.title().rfind(running_title_head(PHASE_ROUND, 3), 0) == 0; }))
        << clock.title();
    ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
    ASSERT_TRUE(select_listed(composer.window, 0));
    click_now(composer.window, IDC_ROW_REMOVE);
    ASSERT_TRUE(press_button(composer.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); }));
    // The question first; that the session goes on is said once it is saved.
    const std::vector<Box> asked = answer_boxes(2, IDYES);
    EXPECT_EQ(asked, (std::vector<Box>{ROUNDS_QUESTION, session_warning()}));
    ASSERT_TRUE(wait_until([&] { return folder.read("default.clk").find("ROUND 1:10") == std::string::npos; }))
        << folder.read("default.clk");

    // The round that runs is the second of the saved list; after it come the
    // old fourth and fifth rounds, then the end of the evening.
    std::vector<std::string> heads;
    for (int round : {2, 3, 4}) {
        const std::string head = running_title_head(PHASE_ROUND, round);
        if (round > 2) clock.post_key_up(VK_F2);
        EXPECT_TRUE(wait_until([&] { return clock.title().rfind(head, 0) == 0; })) << clock.title();
    }
    clock.post_key_up(VK_F2);
    EXPECT_TRUE(wait_until([&] { return clock.title().rfind("TAFELTEMPO     ---   Lokale tijd", 0) == 0; }))
        << "the evening did not end after the last round: " << clock.title();
}

// ---- "Opslaan als" keeps the work and leaves nothing behind.

// A folder made immutable, as a read-only share is to the clock: the test
// runs as root, for whom the permission bits mean nothing.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& windows_path) : path_(unix_path(windows_path))
    {
        ok_ = linux_output("chattr +i '" + path_ + "' && echo locked", scratch()).find("locked") != std::string::npos;
    }
    ~ImmutableFolder() { linux_output("chattr -i '" + path_ + "'", scratch()); }
    bool ok() const { return ok_; }

private:
    // Outside the folders a scenario locks.
    static std::string scratch()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        return temp;
    }
    std::string path_;
    bool ok_ = false;
};

struct SaveAsCase {
    const char* name;
    bool work_folder_read_only;
    bool target_read_only;
    const char* typed;  // in the save dialog's name box (ANSI), or null for wide
    const wchar_t* wide; // typed as Unicode: characters outside the code page
    bool saved;
    const char* script;     // when saved: the name in the title, UTF-8
    const char* saved_file; // and the file, relative to the working folder
};

void PrintTo(const SaveAsCase& c, std::ostream* out) { *out << c.name; }

const SaveAsCase save_as_cases[] = {
    {"elsewhere_while_the_working_folder_is_read_only", true, false, "elders\\kort", nullptr, true, "kort.clk",
     "elders\\kort.clk"},
    {"into_a_read_only_folder", false, true, "elders\\kort", nullptr, false, nullptr, nullptr},
    // Saved under its own name and loaded: avond_中文.clk.
    {"a_name_outside_the_code_page", false, false, nullptr, L"avond_\x4E2D\x6587", true,
     "avond_\xE4\xB8\xAD\xE6\x96\x87.clk", "avond_\xE4\xB8\xAD\xE6\x96\x87.clk"},
};

class EveningSaveAs : public Evening, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(EveningSaveAs, KeepsTheWorkAndLeavesNothingBehind)
{
    const SaveAsCase& c = GetParam();
    ASSERT_TRUE(CreateDirectoryA((folder.path() + "\\elders").c_str(), nullptr));
    open_composer();
    if (HasFatalFailure()) return;
    std::optional<ImmutableFolder> locked_work, locked_target;
    if (c.work_folder_read_only) locked_work.emplace(folder.path());
    if (c.target_read_only) locked_target.emplace(folder.path() + "\\elders");
    ASSERT_TRUE((!locked_work || locked_work->ok()) && (!locked_target || locked_target->ok())) << "no chattr";
    ASSERT_TRUE(select_listed(composer.window, 1));
    type(IDC_ROW_PLAY, "22:30");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(composer.window, IDC_SAVE_AS));
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SAVE_AS_TITLE, &picker)) << "no save dialog";
    if (c.typed) {
        ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, c.typed));
    } else {
        HWND name_box = GetDlgItem(picker.window, FILE_NAME_BOX);
        if (!name_box) name_box = FindWindowExA(GetDlgItem(picker.window, 1148), nullptr, "Edit", nullptr);
        ASSERT_NE(name_box, nullptr);
        SendMessageW(name_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.wide));
    }
    ASSERT_TRUE(press_button(picker.window, IDOK));

    if (c.saved) {
        ASSERT_TRUE(shows_title(idle_title({.script = c.script})));
        EXPECT_NE(folder.read(c.saved_file).find("ROUND 22:30"), std::string::npos);
    } else {
        // Refused by the save dialog itself (it tries the folder first), or by
        // the clock after it closed: either way one message says why, and the
        // composer stands with the evening as edited.
        auto message = [&](BoxView* found) {
            for (const BoxView& box : clock.message_boxes())
                if (box.window != picker.window && box.window != composer.window && shown(box.window)) {
                    *found = box;
                    return true;
                }
            return false;
        };
        BoxView box;
        ASSERT_TRUE(wait_until([&] { return message(&box); })) << "no message";
        const bool ours = !shown(picker.window);
        if (ours) {
            const bool named = box.text.find("De naam bevat een teken") == 0;
            const bool refused = box.text.find("mislukt") != std::string::npos;
            EXPECT_TRUE(named || refused) << box.text;
        }
        ASSERT_TRUE(press_button(box.window, IDOK));
        if (ours) {
            BoxView again;
            ASSERT_TRUE(wait_until([&] { return clock.wait_for_dialog(COMPOSER_TITLE, &again, 200) &&
                                                again.window != composer.window; }))
                << "the composer did not come back";
            composer = again;
        } else {
            ASSERT_TRUE(wait_until([&] { return !shown(box.window); }));
            ASSERT_TRUE(press_button(picker.window, IDCANCEL));
            ASSERT_TRUE(wait_until([&] { return !shown(picker.window); }));
        }
        const Lines now = listed(composer.window);
        ASSERT_GE(now.size(), 2u);
        EXPECT_EQ(now[1].rfind("2 | 22:30", 0), 0u) << now[1];
        ASSERT_TRUE(press_button(composer.window, IDCANCEL));
        ASSERT_TRUE(wait_until([&] { return !shown(composer.window); }));
        shows_title(idle_title());
    }
    shows_script(script_before);
    for (const char* left : {"tmp_script.clk", "tmp_script1.clk", "elders\\tmp_script.clk", "elders\\tmp_script1.clk"})
        EXPECT_FALSE(folder.exists(left)) << left;
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Evening, EveningSaveAs, ::testing::ValuesIn(save_as_cases),
                         [](const ::testing::TestParamInfo<SaveAsCase>& info) { return info.param.name; });

// ---- Planning as a director does.

// Boards and minutes per board fill the playing time; Enter in the quick fill
// runs Vullen and leaves the dialog open, with the coffee break read back.
TEST_F(Evening, EnterInTheQuickFillFillsTheRows)
{
    open_composer();
    if (HasFatalFailure()) return;
    EXPECT_EQ(field_text(composer.window, IDC_FILL_COFFEE_AFTER), "3") << "SCRIPT's coffee after round 3";
    EXPECT_EQ(field_text(composer.window, IDC_FILL_COFFEE), "10");
    type(IDC_EVENING_START, "19:30");
    // Real keys, as a director types: Alt+E to the boards, Alt+N to the minutes, Alt+R to the rounds.
    const struct {
        const char* jump;
        int field;
        const char* key;
        const char* play;
        const char* alarm1;
    } steps[] = {
        {"alt+e", IDC_FILL_BOARDS, "4", "32:00", "8:00"},
        {"alt+n", IDC_FILL_BOARD_MINUTES, "7", "28:00", "7:00"},
        {"alt+r", IDC_FILL_ROUNDS, "5", "28:00", "7:00"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(type_real_keys(step.jump, folder.path()));
        ASSERT_TRUE(wait_until([&] { return focused_control(composer.window) == step.field; })) << step.jump;
        ASSERT_TRUE(press_real_key(step.key, folder.path()));
        ASSERT_TRUE(wait_until([&] { return field_text(composer.window, step.field) == step.key; })) << step.jump;
        EXPECT_TRUE(wait_until([&] { return field_text(composer.window, IDC_FILL_PLAY) == step.play; }))
            << step.jump << ": Speeltijd " << field_text(composer.window, IDC_FILL_PLAY);
        EXPECT_EQ(field_text(composer.window, IDC_FILL_ALARM1), step.alarm1) << step.jump;
    }
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    if (!lists({"1 | 28:00 | 7:00 | 1:00 | 2:00 | standaard | 19:30 | 19:58",
                "2 | 28:00 | 7:00 | 1:00 | 2:00 | standaard | 20:00 | 20:28",
                "3 | 28:00 | 7:00 | 1:00 | 10:00 | standaard | 20:30 | 20:58",
                "4 | 28:00 | 7:00 | 1:00 | 2:00 | standaard | 21:08 | 21:36",
                "5 | 28:00 | 7:00 | 1:00 | 0:00 | extra | 21:38 | 22:06"}))
        return;
    EXPECT_TRUE(shown(composer.window)) << "Enter in the quick fill closed the dialog";
    EXPECT_EQ(shown_captions(), std::vector<std::string>{COMPOSER_TITLE}) << "Enter in the quick fill asked to save";
    EXPECT_EQ(focused_control(composer.window), IDC_FILL_ROUNDS);
    ASSERT_TRUE(press_button(composer.window, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(composer.window); }));
    shows_script(SCRIPT);
}

// "22,5" plays 22:00: the composer marks the round and says what to write.
TEST_F(Evening, ATimeReadOtherwiseIsMarkedInTheList)
{
    const std::string script =
        "TUNE START  TUNES\\start.wav\r\nEND PRO\r\nROUND 24 5 1 2\r\nROUND 22,5 5 1 2\r\nEND\r\n";
    launch_idle(script, "Tahoma",
                "Het script is nagekeken. Verbeter dit voordat de avond begint:\n\nRegel 4: 22,5 is geen tijd; "
                "schrijf 22:30.\n    \"ROUND 22,5 5 1 2\"");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(open_dialog(IDM_COMPOSE_EVENING, COMPOSER_TITLE.c_str(), &composer));
    type(IDC_EVENING_START, "19:30");
    if (!lists({"1 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:54",
                "! 2 | 22:00 | 5:00 | 1:00 | 2:00 | standaard | 19:56 | 20:18"}))
        return;
    ASSERT_TRUE(select_listed(composer.window, 1));
    EXPECT_EQ(shown_problem(1),
              (std::vector<std::string>{"22,5 is geen tijd; schrijf 22:30.", "! Speeltijd", "! 2"}));
    type(IDC_ROW_PLAY, "22:30");
    EXPECT_TRUE(lists({"1 | 24:00 | 5:00 | 1:00 | 2:00 | standaard | 19:30 | 19:54",
                       "2 | 22:30 | 5:00 | 1:00 | 2:00 | standaard | 19:56 | 20:18"}));
    ASSERT_TRUE(press_button(composer.window, IDCANCEL));
}

// The local minute now, and the one a number of minutes on, as BEGIN writes them.
std::string minute_from_now(int minutes) { return minute_of_day_text(local_minute_now() + minutes); }

// BEGIN hh:mm AUTO: before its minute the title says when.
TEST_F(Evening, BeginAutoSaysWhenTheEveningBegins)
{
    const std::string later = minute_from_now(5);
    ASSERT_TRUE(folder.write("default.clk", "TUNE START  TUNES\\start.wav\r\nBEGIN " + later +
                                                " AUTO\r\nEND PRO\r\nROUND 24 5 1 2\r\nROUND 24 5 1 2\r\nEND\r\n"));
    launch_visible();
    if (HasFatalFailure()) return;
    shows_title(idle_title({.status = "begint om " + later}));
}

// At its minute the clock starts the evening by itself, with no key pressed.
TEST_F(Evening, BeginAutoStartsTheEveningAtItsMinute)
{
    // Its minute, with time in it to start: the clock starts at its first step.
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond > 50) Sleep(DWORD(61 - now.wSecond) * 1000);
    const std::string minute = minute_from_now(0);
    ASSERT_TRUE(folder.write("default.clk", "TUNE START  TUNES\\start.wav\r\nBEGIN " + minute +
                                                " AUTO\r\nEND PRO\r\nROUND 24 5 1 2\r\nROUND 24 5 1 2\r\nEND\r\n"));
    launch_visible();
    if (HasFatalFailure()) return;
    const std::string round_one = running_title_head(PHASE_ROUND, 1);
    std::string title;
    EXPECT_TRUE(wait_until([&] {
        title = clock.title();
        return title.rfind(round_one, 0) == 0;
    }, 10000)) << "the evening did not start itself at "
        << minute << "; the title reads " << title;
}

} // namespace

