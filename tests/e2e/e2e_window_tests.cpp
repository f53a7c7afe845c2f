// The clock's window as a director handles it: full screen and a moved window
// kept through Start, boxes in front of the full screen answered with a real
// Enter, F11 from the taskbar, the window inside the screen at any DPI and font
// size, Windows' question at shutdown, the full-screen label and buttons, Alt+E.
#include "e2e_scenario.h"
#include "face_look.h"
#include "person_steps.h"
#include "rects.h"
#include "ocr.h"
#include "real_input.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr COLORREF ROUND_INK = RGB(250, 240, 10);
constexpr COLORREF PAUSE_TEXT = RGB(255, 255, 255);

// What Tesseract may read in a label: the letters of the words expected and
// any time, so that a 1 cannot be taken for an l.
std::string allowed_for(const std::string& expected_words)
{
    std::string allowed = DIGIT_CHARACTERS;
    for (char c : expected_words)
        if (c != ' ' && allowed.find(c) == std::string::npos) allowed += c;
    return allowed;
}

// The colours and signals of every script here; each scenario adds its own lines.
std::string script(const std::string& prologue, const std::string& rounds = "ROUND 20:00 5:00 1:00 2:00\r\n")
{
    return "# Een avond voor het venster\r\n"
           "COLOR FGDA 250 240 10\r\n"
           "COLOR BKDA 10 120 30\r\n"
           "COLOR FGDB 255 255 255\r\n"
           "COLOR BKDB 120 20 90\r\n"
           "TUNE START  TUNES\\start.wav\r\n"
           "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
           "TUNE ALARM2 TUNES\\alarm2.wav\r\n"
           "TUNE BREAK  TUNES\\pauze.wav\r\n" +
           prologue + "END PRO\r\n" + rounds + "END\r\n";
}

const char* const SOUNDS[] = {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\alarm2.wav", "TUNES\\pauze.wav",
                              "TUNES\\Bus Horn.wav"};
const char* const NOISE = "TUNES\\noise.wav";

const char* const WEB_BOX_TEXT = "WEB poort ongeldig: WEB 99999\nKies een poort van 1 tot 65535, of OFF.";

// The four steps of the countdown, after Enter with the noise present.
const std::vector<Step> COUNTDOWN = {tick(), tick(), tick(), tick()};



// Asked again for a while when it comes back empty: on a loaded machine
// Wine now and then answers with no monitor at all while its display
// settings are read anew, which is no fault of the clock's.
MONITORINFO monitor_info(HWND window)
{
    MONITORINFO info{};
    for (int tries = 0; tries < 100; ++tries) {
        info = {};
        info.cbSize = sizeof info;
        if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info) &&
            info.rcMonitor.right > info.rcMonitor.left && info.rcMonitor.bottom > info.rcMonitor.top)
            break;
        Sleep(50);
    }
    return info;
}

// The visible top-level windows of one process and class, front to back.
std::vector<HWND> shown_top_level(DWORD pid, const char* class_name)
{
    std::vector<HWND> found;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(w, name, sizeof name);
        if (process_of(w) == pid && std::string(name) == class_name && IsWindowVisible(w)) found.push_back(w);
    }
    return found;
}

// Whether front comes before back in the z-order of the top-level windows.
bool in_front_of(HWND front, HWND back)
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == front) return true;
        if (w == back) return false;
    }
    return false;
}

std::string title_of(HWND window)
{
    if (!window) return "no window";
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    std::string quoted = "\"";
    quoted += text;
    return quoted + "\"";
}

// Every scenario family here: the script written with its sounds, the steps
// taken, and the window judged by its rectangle, its title and the foreground.
class WindowScenario : public EndToEndScenario {
protected:
    void write_evening(const std::string& text, bool with_noise,
                       std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(folder.write("default.clk", text));
        for (const char* sound : SOUNDS)
            ASSERT_TRUE(folder.write_sound(sound));
        if (with_noise) {
            ASSERT_TRUE(folder.write_sound(NOISE));
        }
    }

    // The script written, the clock started and idle, and the monitor it stands on.
    void launch_idle(const std::string& text, bool with_noise = false,
                     std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        write_evening(text, with_noise);
        if (HasFatalFailure()) return;
        launch_visible();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shows_title(idle_title()));
        monitor = monitor_info(clock.window()).rcMonitor;
    }

    // The monitor the clock stood on at start-up, covered.
    bool covers_the_monitor(std::source_location where = std::source_location::current())
    {
        return covers_monitor(monitor, where);
    }

    // The window inside the work area of its monitor. Windows hangs a
    // maximised window's border off the screen: there what is shown inside it counts.
    void inside_the_work_area(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        const RECT work = monitor_info(clock.window()).rcWork;
        // The state and the rectangle read as one: a SIZE MAXI still being
        // carried out may maximise the window between the two reads.
        bool maximised = false;
        RECT shown{};
        for (int attempt = 0; attempt < 50; ++attempt) {
            maximised = IsZoomed(clock.window()) != 0;
            shown = clock.window_rect();
            if (maximised) {
                shown = clock.client_rect();
                MapWindowPoints(clock.window(), nullptr, reinterpret_cast<POINT*>(&shown), 2);
            }
            if (maximised == (IsZoomed(clock.window()) != 0)) break;
            Sleep(20);
        }
        EXPECT_TRUE(inside(shown, work)) << (maximised ? "the maximised window's client area " : "the window ")
                                         << describe(shown) << " on the work area " << describe(work);
    }

    // Without a window manager X gives the keys to the window under the
    // pointer, and Wine hands them to its own focus window: the pointer rests
    // on the window a person would be looking at.
    void point_at(HWND window, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        RECT r{};
        ASSERT_TRUE(GetWindowRect(window, &r));
        ASSERT_TRUE(move_real_pointer((r.left + r.right) / 2, (r.top + r.bottom) / 2, folder.path()))
            << "xdotool did not run";
    }

    // A real key pressed and let go while the pointer rests on window.
    void press(const char* real_key, HWND window, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        point_at(window);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(press_real_key(real_key, folder.path())) << "xdotool did not run";
    }

    // Waits until window is the foreground window, then compares for the record.
    bool is_foreground(HWND window, const char* what, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        HWND front = nullptr;
        wait_until([&] {
            front = GetForegroundWindow();
            return front == window;
        });
        EXPECT_EQ(front, window) << what << " is not the foreground window; that is " << title_of(front);
        return front == window;
    }

    // Gives the clock the keyboard, as a director's click on it would.
    void bring_to_front(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        SetForegroundWindow(clock.window());
        ASSERT_TRUE(is_foreground(clock.window(), "the clock"));
        point_at(clock.window());
    }

    // The label line under the digits of the full screen, read in ink as far
    // as expected goes (a time of day, or the words then, may follow), waited
    // for until it does.
    std::string label_starting(const std::string& expected, COLORREF ink, const std::string& then = "")
    {
        const std::string head = words(expected);
        std::string seen;
        wait_until(
            [&] {
                const ClientImage image = clock.capture();
                if (image.pixels.empty()) return false;
                seen = label_of(image, ink, expected + " " + then);
                return seen.rfind(head, 0) == 0;
            },
            20000);
        return seen;
    }

    // The digits fill the upper part of the full screen, the label the band
    // below: one line, or two where it does not fit. A line's words without
    // their blanks; "" when there is no such line.
    std::string label_of(const ClientImage& image, COLORREF ink, const std::string& expected, size_t line = 0) const
    {
        const std::vector<RECT> lines = label_lines(image, ink);
        if (line >= lines.size()) return "";
        return words(read_line(image, lines[line], ink, allowed_for(expected).c_str(), folder.path()));
    }

    static RECT label_band(const ClientImage& image)
    {
        return {0, image.height * 70 / 100, image.width, image.height};
    }

    // The label's lines: the runs of rows of the band with ink in them, split
    // where a gap of blank rows falls that no line of letters has inside it.
    static std::vector<RECT> label_lines(const ClientImage& image, COLORREF ink)
    {
        const RECT band = label_band(image);
        const int gap = image.height / 60;
        std::vector<RECT> lines;
        int blank = gap;
        for (int y = band.top; y < band.bottom; ++y) {
            bool inked = false;
            for (int x = 0; x < image.width && !inked; ++x) inked = image.at(x, y) == ink;
            if (!inked) {
                ++blank;
                continue;
            }
            if (blank >= gap) lines.push_back({0, y, image.width, y + 1});
            lines.back().bottom = y + 1;
            blank = 0;
        }
        // Tesseract wants some background round the letters.
        for (RECT& line : lines) line.top = std::max(int(band.top), int(line.top) - gap / 2),
                                 line.bottom = std::min(int(band.bottom), int(line.bottom) + gap / 2);
        return lines;
    }

    // The face's digits above the label, as Tesseract reads them.
    std::string digits_of(const ClientImage& image, COLORREF ink) const
    {
        const RECT above = {0, 0, image.width, label_band(image).top};
        return words(read_line(image, above, ink, DIGIT_CHARACTERS, folder.path()));
    }

    RECT monitor{}; // the monitor the clock stood on at start-up
};

// ---- Start reads the prologue again and leaves the window as it stands:
// in full screen after the countdown, and where the director moved it.

struct SizeCase {
    const char* name;
    const char* line;
    bool maximised; // the director does not move a maximised window
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

const SizeCase size_cases[] = {
    {"maxi", "SIZE MAXI\r\n", true},
    // The FONT line makes Start fit the window to the digits again.
    {"auto", "SIZE AUTO\r\n", false},
    {"user", "SIZE USER 800 600\r\n", false},
};

class WindowStart : public WindowScenario, public ::testing::WithParamInterface<SizeCase> {
protected:
    std::string size_script() const { return script(std::string("FONT 10 Tahoma\r\n") + GetParam().line); }
};

TEST_P(WindowStart, FullScreenLastsThroughTheCountdownAndEscGivesTheWindowBack)
{
    launch_idle(size_script(), true);
    if (HasFatalFailure()) return;
    const RECT window_before = clock.window_rect();
    const RECT client_before = clock.client_rect();
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;

    take({key(VK_RETURN)});
    if (!shows_title(idle_title({.status = "noise.wav"}))) return;
    take(COUNTDOWN);
    if (!shows_title(running_title(PHASE_ROUND, 1, {.status = "start.wav"}))) return;
    covers_the_monitor();

    clock.post_key_up(VK_ESCAPE);
    is_back(window_before, client_before);
    // A maximised window's placement may put it on its (same) rectangle a moment
    // before it is marked maximised again.
    EXPECT_TRUE(wait_until([&] { return (IsZoomed(clock.window()) != 0) == GetParam().maximised; }))
        << "maximised: " << (IsZoomed(clock.window()) != 0);
}

TEST_P(WindowStart, WindowStaysWhereItStands)
{
    launch_idle(size_script());
    if (HasFatalFailure()) return;
    if (!GetParam().maximised) {
        // Where a drag would leave it, inside the screen.
        ASSERT_TRUE(SetWindowPos(clock.window(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        ASSERT_TRUE(wait_until([&] {
            const RECT r = clock.window_rect();
            return r.left == 300 && r.top == 200;
        })) << "the window did not move: "
            << describe(clock.window_rect());
    }
    const RECT before = clock.window_rect();

    take({key(VK_RETURN)});
    if (!shows_title(running_title(PHASE_ROUND, 1, {.status = "start.wav"}))) return;
    EXPECT_EQ(describe(clock.window_rect()), describe(before)) << "Start moved the window";
    EXPECT_EQ(IsZoomed(clock.window()) != 0, GetParam().maximised);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowStart, ::testing::ValuesIn(size_cases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// ---- A box or dialog over the clock stands in front of it and has the keys;
// a real Enter answers it, and its key-up leaves the clock as it was. A real
// F5 afterwards shows the clock has the keys again, after the Enter's release.

struct BoxCase {
    const char* name;
    std::string text;          // default.clk
    bool start_up_box;         // the script's box at start-up is answered with OK first
    std::vector<Step> opening; // after F11: what opens the box
    const char* caption;
    const char* box_text; // null: the script picker, where typed goes into its file name box
    const char* typed;
    std::string after; // the title once the real Enter and F5 are handled
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

const BoxCase box_cases[] = {
    {"reload_idle", script("WEB 99999\r\n"), true, {command(IDM_RELOAD)}, "Error", WEB_BOX_TEXT, nullptr,
     idle_title({.status = "Bus Horn.wav"})},
    {"script_picker_idle", script(""), false, {command(IDM_SELECT_SCRIPT)}, SCRIPT_PICKER_TITLE, nullptr, "avond.clk",
     idle_title({.script = "avond.clk", .status = "Bus Horn.wav"})},
};

class WindowBox : public WindowScenario, public ::testing::WithParamInterface<BoxCase> {
protected:
    // In front of the full-screen clock, its own, and with the keys.
    void stands_in_front(const BoxView& box, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        EXPECT_EQ(box.owner, clock.window()) << "the box does not belong to the clock";
        is_foreground(box.window, "the box");
        // Waited for, as is the foreground: a new box takes its place over its owner a moment after it shows.
        EXPECT_TRUE(wait_until([&] { return in_front_of(box.window, clock.window()); })) << "the box is behind the clock";
        covers_the_monitor();
    }
};

TEST_P(WindowBox, StandsInFrontAndARealEnterLeavesTheClockAsItWas)
{
    const BoxCase& c = GetParam();
    ASSERT_TRUE(folder.write("avond.clk", script("")));
    write_evening(c.text, false);
    if (HasFatalFailure()) return;
    launch();
    if (HasFatalFailure()) return;
    if (c.start_up_box) {
        BoxView first;
        ASSERT_TRUE(clock.wait_for_box(&first)) << "no box at start-up";
        ASSERT_TRUE(clock.press_box_button(first, "OK"));
    }
    ASSERT_TRUE(clock.wait_visible());
    ASSERT_TRUE(shows_title(idle_title()));
    monitor = monitor_info(clock.window()).rcMonitor;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;

    take(c.opening);
    BoxView box;
    ASSERT_TRUE(clock.wait_for_dialog(c.caption, &box)) << "no box \"" << c.caption << "\"";
    if (c.box_text) {
        EXPECT_EQ(box.text, c.box_text);
    } else {
        ASSERT_TRUE(enter_text(box.window, FILE_NAME_BOX, c.typed));
    }
    stands_in_front(box);

    press("Return", box.window);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_until([&] { return !shown(box.window); })) << "the real Enter did not close the box";
    is_foreground(clock.window(), "the clock, after the box");
    press("F5", clock.window());
    if (HasFatalFailure()) return;
    shows_title(c.after);
    covers_the_monitor();
    EXPECT_TRUE(clock.message_boxes().empty()) << "another box appeared";
}

INSTANTIATE_TEST_SUITE_P(WindowBoxes, WindowBox, ::testing::ValuesIn(box_cases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// ---- Windows asks before it shuts down: the clock lets it while idle and
// says no while a session runs; either way it goes on as it was.

struct EndCase {
    const char* name;
    std::vector<Step> steps;
    std::string title;
    LRESULT answer;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const EndCase end_cases[] = {
    {"idle", {}, idle_title(), TRUE},
    {"countdown", {key(VK_RETURN)}, idle_title({.status = "noise.wav"}), FALSE},
    {"round", std::vector<Step>{key(VK_RETURN)} + COUNTDOWN, running_title(PHASE_ROUND, 1, {.status = "start.wav"}),
     FALSE},
    {"paused_round", std::vector<Step>{key(VK_RETURN)} + COUNTDOWN + std::vector<Step>{command(IDM_START_PAUSE)},
     paused_title(PHASE_ROUND, 1, {.status = "start.wav"}), FALSE},
    {"change", std::vector<Step>{key(VK_RETURN)} + COUNTDOWN + std::vector<Step>{key(VK_F1), key(VK_F1), key(VK_F1)},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), FALSE},
    {"aborted", std::vector<Step>{key(VK_RETURN)} + COUNTDOWN + std::vector<Step>{key(VK_F3)},
     idle_title({.status = "start.wav"}), TRUE},
};

class WindowEndSession : public WindowScenario, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WindowEndSession, AnswersWindowsAndGoesOn)
{
    const EndCase& c = GetParam();
    launch_idle(script(""), true);
    if (HasFatalFailure()) return;
    take(c.steps);
    if (!shows_title(c.title)) return;

    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(clock.window(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &answer))
        << "no answer";
    EXPECT_EQ(static_cast<LRESULT>(answer) != FALSE, c.answer != FALSE) << "answered " << answer;
    // The session of Windows goes on: the question was only a question.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(clock.window(), WM_ENDSESSION, FALSE, 0, SMTO_NORMAL, 5000, &ignored));
    EXPECT_TRUE(clock.running()) << "the clock ended";
    EXPECT_EQ(clock.title(), c.title) << "the clock changed while Windows asked";
}

INSTANTIATE_TEST_SUITE_P(WindowEnd, WindowEndSession, ::testing::ValuesIn(end_cases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// ---- F11 on the clock in the taskbar: the window first, then full screen;
// Esc gives the window back with its frame and menu.

TEST_F(WindowScenario, F11FromTheTaskbarCoversTheMonitorAndEscGivesTheWindowBack)
{
    launch_idle(script("SIZE USER 800 600\r\n"));
    if (HasFatalFailure()) return;
    const RECT window_before = clock.window_rect();
    const RECT client_before = clock.client_rect();
    clock.post_message(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(wait_until([&] { return IsIconic(clock.window()) != 0; })) << "the clock was not minimised";

    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;
    clock.post_key_up(VK_ESCAPE);
    is_back(window_before, client_before);
    EXPECT_FALSE(IsIconic(clock.window())) << "Esc gave back the minimised clock";
}

// ---- The window inside the work area of its monitor, whatever the DPI, the
// SIZE line or the font: at start-up, after Start, and after the font chooser.

struct FitCase {
    const char* name;
    DWORD dpi;
    const char* prologue;
    const char* chosen_size; // picked in the font chooser after start-up; null: none
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

const FitCase fit_cases[] = {
    // The sample evening's window, twice as large in pixels.
    {"default_at_192_dpi", 192, "FONT 10 Tahoma\r\n", nullptr},
    {"user_larger_than_the_screen_at_192_dpi", 192, "SIZE USER 1600 900\r\n", nullptr},
    {"maxi_at_192_dpi", 192, "SIZE MAXI\r\n", nullptr},
    {"font_36", 96, "FONT 36 Tahoma\r\nSIZE AUTO\r\n", nullptr},
    {"font_36_at_192_dpi", 192, "FONT 36 Tahoma\r\nSIZE AUTO\r\n", nullptr},
    {"font_chooser_36", 96, "SIZE AUTO\r\n", "36"},
};

// Wine takes the DPI of every program from LogPixels, read when a program
// starts; it is set before the launch and put back as it was after.
class WindowFits : public WindowScenario, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        if (HasFatalFailure()) return;
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, DESKTOP_KEY, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        DWORD size = sizeof old_dpi;
        had_dpi = RegQueryValueExA(key, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_dpi), &size) ==
                  ERROR_SUCCESS;
        const DWORD dpi = GetParam().dpi;
        dpi_set = RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
                  ERROR_SUCCESS;
        RegCloseKey(key);
        ASSERT_TRUE(dpi_set);
    }

    void TearDown() override
    {
        WindowScenario::TearDown();
        if (!dpi_set) return;
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, DESKTOP_KEY, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        const LONG restored =
            had_dpi ? RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_dpi),
                                     sizeof old_dpi)
                    : RegDeleteValueA(key, "LogPixels");
        RegCloseKey(key);
        EXPECT_EQ(restored, ERROR_SUCCESS) << "LogPixels was not put back";
    }

    // Picks the size in the font chooser, with a face the prefix has, and
    // keeps it for now only.
    void choose_font_size(const char* size, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        clock.post_command(IDM_FONT);
        BoxView chooser;
        ASSERT_TRUE(clock.wait_for_dialog_with(FONT_CHOOSER_TITLE, FONT_FACES, &chooser)) << "no font chooser";
        ASSERT_TRUE(choose_list_item(chooser.window, FONT_FACES, "DejaVu Sans"))
            << "faces offered: " << ::testing::PrintToString(list_items(chooser.window, FONT_FACES));
        ASSERT_TRUE(choose_list_item(chooser.window, FONT_SIZES, size))
            << "sizes offered: " << ::testing::PrintToString(list_items(chooser.window, FONT_SIZES));
        ASSERT_TRUE(press_button(chooser.window, IDOK));
        ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the font chooser stayed open";
        BoxView question;
        ASSERT_TRUE(clock.wait_for_dialog(FONT_CHOOSER_TITLE, &question)) << "nothing was asked";
        EXPECT_EQ(question.text, font_save_question(size, "DejaVu Sans").text);
        ASSERT_TRUE(press_button(question.window, IDNO));
        ASSERT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "a box stayed open";
    }

    // The idle digits whole inside the client area: some of their colour, and
    // none on its right and bottom edge, where a cut digit would end.
    void shows_whole_digits(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        const ClientImage image = clock.capture();
        ASSERT_FALSE(image.pixels.empty()) << "the client area could not be read";
        const auto ink = std::count(image.pixels.begin(), image.pixels.end(), IDLE_TEXT);
        EXPECT_GT(ink, 0) << "no digits in the window";
        int on_edge = 0;
        for (int y = 0; y < image.height; ++y) on_edge += image.at(image.width - 1, y) == IDLE_TEXT;
        for (int x = 0; x < image.width; ++x) on_edge += image.at(x, image.height - 1) == IDLE_TEXT;
        EXPECT_EQ(on_edge, 0) << "the digits run off the window's right or bottom edge";
    }

    static constexpr const char* DESKTOP_KEY = "Control Panel\\Desktop";
    DWORD old_dpi = 96;
    bool had_dpi = false;
    bool dpi_set = false;
};

TEST_P(WindowFits, InsideTheWorkArea)
{
    const FitCase& c = GetParam();
    launch_idle(script(c.prologue));
    if (HasFatalFailure()) return;
    inside_the_work_area();
    if (!IsZoomed(clock.window())) shows_whole_digits();
    if (c.chosen_size) {
        choose_font_size(c.chosen_size);
        if (HasFatalFailure()) return;
        if (!shows_title(idle_title({.face = "DejaVu Sans"}))) return;
        inside_the_work_area();
        shows_whole_digits();
    }

    take({key(VK_RETURN)});
    std::string now;
    ASSERT_TRUE(wait_until([&] {
        now = clock.title();
        return now.rfind(running_title_head(PHASE_ROUND, 1), 0) == 0;
    })) << "round 1 did not start: "
        << now;
    inside_the_work_area();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowFits, ::testing::ValuesIn(fit_cases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// ---- The label line of the full screen: what it says and that it fits.

TEST_F(WindowScenario, CountdownLabelSaysRoundOneBegins)
{
    launch_idle(script(""), true);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;
    take({key(VK_RETURN)});
    const std::string countdown = idle_title({.status = "noise.wav"});
    if (!shows_title(countdown)) return;
    // The title is written after the face is painted: this face is the countdown's.
    const ClientImage image = clock.capture();
    ASSERT_EQ(clock.title(), countdown) << "the countdown ended before the face was read";
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(label_of(image, IDLE_TEXT, "RONDE 1 begint"), "RONDE1begint");
    // The digits count the countdown's own seconds, not a time of day.
    const std::string digits = digits_of(image, IDLE_TEXT);
    EXPECT_TRUE(digits == "0:04" || digits == "0:03" || digits == "0:02" || digits == "0:01") << digits;
}

// The change made a minute longer stays the change: its label, no alarm as it
// comes back down, and one end-of-play signal only, till round 2 starts.
TEST_F(WindowScenario, LongerInTheChangeStaysTheChange)
{
    launch_idle(script("TUNE PLAYER SHELL\r\n", "ROUND 0:10 0:05 0:02 0:20\r\nROUND 20:00 5:00 1:00 2:00\r\n"));
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;
    // Start, alarm 1, alarm 2 and the end of play, each heard before the next:
    // players started close together may log in either order.
    const int steps[] = {VK_RETURN, VK_F1, VK_F1, VK_F1};
    for (size_t i = 0; i < std::size(steps); ++i) {
        take({key(steps[i])});
        ASSERT_TRUE(wait_until([&] { return sounds_started().size() == i + 1; }))
            << ::testing::PrintToString(sounds_started());
    }
    take({key(VK_LEFT)});

    // The label names the change, and when the next round begins.
    const std::string seen = label_starting("PAUZE na ronde 1 van 2", PAUSE_TEXT);
    EXPECT_EQ(seen, "PAUZEnaronde1van2") << "the label reads " << seen;
    const ClientImage image = clock.capture();
    const std::string next = label_of(image, PAUSE_TEXT, "ronde 2 begint om einde", 1);
    EXPECT_EQ(next.rfind("ronde2begintom", 0), 0u) << "the second line reads " << next;
    shows_title(running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}));

    // Down through the alarms' and the end of play's seconds to the next round:
    // the change was 20 s, a minute longer is 80 steps at most.
    for (int i = 0; i < 80; ++i) clock.post_tick();
    if (!shows_title(running_title(PHASE_ROUND, 2, {.status = "start.wav"}))) return;
    // Every player started by then has logged once it has ended.
    const std::string start = folder.full("TUNES\\start.wav");
    wait_until([&] {
        const std::vector<std::string> heard = sounds_started();
        const auto running = running_programs();
        return std::count(heard.begin(), heard.end(), start) == 2 &&
               std::find(running.begin(), running.end(), "e2e_player.exe") == running.end();
    });
    EXPECT_EQ(sounds_started(), full_paths({"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\alarm2.wav",
                                            "TUNES\\pauze.wav", "TUNES\\start.wav"}));
}

// The longest label a session gives: a paused change of round 5.
TEST_F(WindowScenario, LongLabelFitsTheScreen)
{
    const std::string rounds = "ROUND 20:00 5:00 1:00 2:00\r\n";
    launch_idle(script("", rounds + rounds + rounds + rounds + rounds));
    if (HasFatalFailure()) return;
    take({key(VK_RETURN), key(VK_F2), key(VK_F2), key(VK_F2), key(VK_F2), key(VK_F1), key(VK_F1), key(VK_F1),
          command(IDM_START_PAUSE)});
    if (!shows_title(paused_title(PHASE_PAUSE, 5, {.status = "pauze.wav"}))) return;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;

    EXPECT_EQ(label_starting("PAUZE na ronde 5 van 5   KLOK GESTOPT", PAUSE_TEXT), "PAUZEnaronde5van5KLOKGESTOPT");
    // Its letters keep clear of the screen's edges.
    const ClientImage image = clock.capture();
    ASSERT_FALSE(image.pixels.empty());
    const RECT band = label_band(image);
    int left = image.width, right = -1;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) == PAUSE_TEXT) left = std::min(left, x), right = std::max(right, x);
    const int margin = image.width / 100;
    ASSERT_GE(right, 0) << "no label under the digits";
    EXPECT_GE(left, margin) << "the label reaches the left edge";
    EXPECT_LT(right, image.width - margin) << "the label reaches the right edge";
}

// ---- In full screen the three buttons go with the pointer once the mouse
// rests, and come back when it moves.

// An evening of seven rounds on a 1920 x 1080 projector: the round and when
// its play ends, and under it when the evening ends; the last round says so.
TEST_F(WindowScenario, TheProjectorSaysWhenTheEveningEndsAndWhichRoundIsTheLast)
{
    std::string rounds;
    for (int i = 0; i < 7; ++i) rounds += "ROUND 20:00 5:00 1:00 2:00\r\n";
    launch_idle(script("", rounds));
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;
    take({key(VK_RETURN)});
    if (!shows_title(running_title(PHASE_ROUND, 1, {.status = "start.wav"}))) return;
    const std::string first = label_starting("RONDE 1 van 7   tot", ROUND_INK);
    EXPECT_EQ(first.substr(0, 13), "RONDE1van7tot") << first;
    const ClientImage image = clock.capture();
    const std::string evening = label_of(image, ROUND_INK, "einde", 1);
    EXPECT_EQ(evening.rfind("einde", 0), 0u) << "the evening's end: " << evening;
    EXPECT_EQ(evening.size(), 10u) << "einde and a time hh:mm: " << evening;

    take({key(VK_F2), key(VK_F2), key(VK_F2), key(VK_F2), key(VK_F2), key(VK_F2)});
    if (!shows_title(running_title(PHASE_ROUND, 7, {.status = "start.wav"}))) return;
    // The dot between is the font's to draw; the words around it are read.
    const std::string last = label_starting("RONDE 7 van 7", ROUND_INK, "laatste ronde");
    EXPECT_NE(last.find("laatsteronde"), std::string::npos) << last;
}

// A line the clock cannot read during the session is passed over: at Start,
// as the prologue is read again, and between rounds. The round comes, no box
// covers the full screen, and the title names the line. At start-up the same
// line still gets its box.
struct MistakeCase {
    const char* name;
    std::string text;
    std::vector<Step> steps; // after F11
    int round;
    const char* status;
};

void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.name; }

const MistakeCase mistake_cases[] = {
    {"at_start", script("WEB 99999\r\n"), {key(VK_RETURN)}, 1, "start.wav   regel 10 overgeslagen"},
    {"between_rounds", script("", "ROUND 0:03 0:02 0:01 0:01\r\n  # koffie\r\nROUND 20:00 5:00 1:00 2:00\r\n"),
     {key(VK_RETURN), tick(), tick(), tick(), tick()}, 2, "start.wav   regel 12 overgeslagen"},
    {"between_rounds_after_f2", script("", "ROUND 20:00 5:00 1:00 2:00\r\nWEB 99999\r\nROUND 20:00 5:00 1:00 2:00\r\n"),
     {key(VK_RETURN), tick(), key(VK_F2)}, 2, "start.wav   regel 12 overgeslagen"},
};

class WindowMistake : public WindowScenario, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(WindowMistake, PassedOverWithoutABoxOverTheProjector)
{
    const MistakeCase& c = GetParam();
    write_evening(c.text, false);
    if (HasFatalFailure()) return;
    launch();
    if (HasFatalFailure()) return;
    // The boxes of the load (the line itself, before the window shows; the
    // check, after) are answered first.
    for (int i = 0; i < 3; ++i) {
        std::vector<HWND> boxes;
        if (!wait_until([&] { return !(boxes = shown_top_level(process_of(clock.window()), "#32770")).empty(); },
                        3000))
            break;
        PostMessageA(boxes.front(), WM_COMMAND, IDOK, 0);
        wait_until([&] { return !IsWindowVisible(boxes.front()); });
    }
    ASSERT_TRUE(clock.wait_visible());
    ASSERT_TRUE(shows_title(idle_title()));
    monitor = monitor_info(clock.window()).rcMonitor;
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;
    take(c.steps);
    EXPECT_TRUE(shows_title(running_title(PHASE_ROUND, c.round, {.status = c.status})));
    EXPECT_TRUE(shown_top_level(process_of(clock.window()), "#32770").empty()) << "a box stands over the projector";
}

INSTANTIATE_TEST_SUITE_P(WindowMistakes, WindowMistake, ::testing::ValuesIn(mistake_cases),
                         [](const ::testing::TestParamInfo<MistakeCase>& info) { return info.param.name; });

TEST_F(WindowScenario, ButtonsGoWithThePointerAndComeBackWithTheMouse)
{
    launch_idle(script(""));
    if (HasFatalFailure()) return;
    // The buttons come last in the window's creation.
    std::vector<HWND> buttons;
    wait_until([&] {
        buttons.clear();
        for (const ControlView& control : controls_of(clock.window()))
            if (control.id == IDC_START_BUTTON || control.id == IDC_LONGER_BUTTON || control.id == IDC_SHORTER_BUTTON)
                buttons.push_back(control.window);
        return buttons.size() == 3;
    });
    ASSERT_EQ(buttons.size(), 3u) << describe_controls(clock.window());
    const auto all_shown = [&](bool shown) {
        return std::all_of(buttons.begin(), buttons.end(), [&](HWND b) { return (IsWindowVisible(b) != 0) == shown; });
    };
    clock.post_key_up(VK_F11);
    if (!covers_the_monitor()) return;

    EXPECT_TRUE(wait_until([&] { return all_shown(false); }, 15000)) << "the buttons stayed";
    EXPECT_TRUE(wait_until([&] { return clock.pixel(CIRCLE_X, CIRCLE_Y) == IDLE_BACK; }))
        << "the corner shows " << std::hex << clock.pixel(CIRCLE_X, CIRCLE_Y) << ", not the face";

    ASSERT_TRUE(move_real_pointer(300, 300, folder.path()));
    ASSERT_TRUE(move_real_pointer(320, 310, folder.path()));
    EXPECT_TRUE(wait_until([&] { return all_shown(true); })) << "the buttons did not come back";
    EXPECT_TRUE(wait_until([&] { return clock.pixel(CIRCLE_X, CIRCLE_Y) == CIRCLE_RED; }))
        << "the corner shows " << std::hex << clock.pixel(CIRCLE_X, CIRCLE_Y) << ", not the red start button";
}

// ---- Alt+E drops the menu Beeld down; V there is its Volledig scherm.

TEST_F(WindowScenario, AltEOpensBeeld)
{
    launch_idle(script(""));
    if (HasFatalFailure()) return;
    bring_to_front();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(type_real_keys("alt+e", folder.path())) << "xdotool did not run";
    std::vector<HWND> menus;
    ASSERT_TRUE(wait_until([&] {
        menus = shown_top_level(process_of(clock.window()), "#32768");
        return !menus.empty();
    })) << "no menu dropped down";

    // The pointer rests on the clock already: a move could pick another item.
    ASSERT_TRUE(press_real_key("v", folder.path())) << "xdotool did not run";
    covers_the_monitor();
    EXPECT_TRUE(wait_until([&] { return shown_top_level(process_of(clock.window()), "#32768").empty(); }))
        << "the menu stayed open";
}

} // namespace
