// The shared fixture of the palette, signals and font scenarios.
#include "settings_scenario.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace settings_e2e {

namespace {

// The start button strip in the top-left corner, which the face never paints.
constexpr int STRIP_WIDTH = 90;
constexpr int STRIP_HEIGHT = 30;

const char* const SCRIPT_OPEN_WARNING =
    "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"";
const char* const SESSION_WARNING = "Als u de wijziging opslaat wordt de lopende zitting afgebroken";

// Sound files in every working folder; TUNES\alarm1.wav is left out on purpose.
const char* const SOUNDS[] = {"TUNES\\start.wav", "TUNES\\pauze.wav", "TUNES\\Bus Horn.wav", "TUNES\\nieuw.wav",
                              "TUNES\\extra.wav"};

const std::string ROUND_ONE_TITLE_BEGINS = "TAFELTEMPO     ---   RONDE 1    default.clk    ";

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Counted where a person sees the face: outside the button strip and outside
// the dialogs in front of it (Wine reads a covered part as black).
Look look_of(const ClientImage& image, const std::vector<RECT>& covered)
{
    const RECT strip = {0, 0, STRIP_WIDTH, STRIP_HEIGHT};
    std::map<COLORREF, int> count;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (inside(strip, x, y)) continue;
            if (std::any_of(covered.begin(), covered.end(), [&](const RECT& r) { return inside(r, x, y); }))
                continue;
            ++count[image.at(x, y)];
        }
    Look look;
    int most = 0;
    int second = 0;
    for (const auto& [colour, n] : count) {
        if (n > most) {
            second = most;
            look.digits = look.back;
            most = n;
            look.back = colour;
        } else if (n > second) {
            second = n;
            look.digits = colour;
        }
    }
    return look;
}

} // namespace

bool operator==(const Box& a, const Box& b) { return a.caption == b.caption && a.text == b.text; }

void PrintTo(const Box& box, std::ostream* out)
{
    *out << "[" << box.caption << "] " << ::testing::PrintToString(box.text);
}

Box script_open_warning(const char* caption) { return {caption, SCRIPT_OPEN_WARNING}; }

Box session_box() { return {"Tafeltempo", SESSION_WARNING}; }

Box appended(const std::string& line)
{
    return {"Waarschuwing", line + "\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen"};
}

std::string idle_title(const std::string& status, const std::string& face)
{
    return "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om default.clk te starten      " + status + "   " +
           face;
}

bool operator==(const Look& a, const Look& b) { return a.back == b.back && a.digits == b.digits; }

void PrintTo(const Look& look, std::ostream* out)
{
    char text[96];
    snprintf(text, sizeof text, "back 0x%06lX, digits 0x%06lX (COLORREF 0x00BBGGRR)", look.back, look.digits);
    *out << text;
}

void SettingsScenario::SetUp()
{
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(elsewhere.ok());
    for (const char* sound : SOUNDS)
        ASSERT_TRUE(folder.write_sound(sound)) << sound;
    ASSERT_TRUE(elsewhere.write_sound("gong.wav"));
}

void SettingsScenario::TearDown()
{
    clock.close();
    std::vector<std::string> left;
    wait_until([&] {
        left.clear();
        for (const std::string& name : running_programs())
            if (name == "e2e_player.exe") left.push_back(name);
        return left.empty();
    });
    EXPECT_EQ(left, std::vector<std::string>{}) << "the player still runs after the scenario";
}

void SettingsScenario::launch(const std::string& script, const std::string& face)
{
    script_before = script;
    ASSERT_TRUE(folder.write(SCRIPT, script));
    const std::string exe = program_under_test();
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << exe;
    ASSERT_TRUE(clock.start(exe, folder.path(), folder.full(PLAYER_LOG))) << exe;
    ASSERT_TRUE(clock.wait_for_window()) << "no window of class tafeltempo";
    ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
    ASSERT_TRUE(shows_title(clock, idle_title("", face)));
}

void SettingsScenario::start_session()
{
    clock.post_key_up(VK_RETURN);
    clock.post_tick();
    std::string now;
    ASSERT_TRUE(wait_until([&] {
        now = clock.title();
        return now.rfind(ROUND_ONE_TITLE_BEGINS, 0) == 0;
    })) << "round 1 did not start; the title reads "
        << now;
}

std::string SettingsScenario::expand(std::string text) const
{
    replace_all(text, "{work}", folder.path());
    replace_all(text, "{elsewhere}", elsewhere.path());
    return text;
}


bool SettingsScenario::shows_script(const std::string& expected)
{
    std::string now;
    wait_until([&] {
        now = folder.read(SCRIPT);
        return now == expected;
    });
    EXPECT_EQ(now, expected) << "default.clk byte for byte";
    return now == expected;
}

std::vector<Box> SettingsScenario::answer_boxes(size_t count, int answer)
{
    std::vector<Box> seen;
    for (size_t i = 0; i < count; ++i) {
        BoxView box;
        if (!clock.wait_for_box(&box)) break;
        seen.push_back({box.caption, box.text});
        EXPECT_EQ(box.owner, nullptr) << "the box \"" << box.caption << "\" has no owner";
        const bool question = GetDlgItem(box.window, IDYES) != nullptr;
        if (!press_button(box.window, question ? answer : IDOK)) break;
        if (!wait_until([&] { return !shown(box.window); })) break;
    }
    return seen;
}

std::vector<std::string> SettingsScenario::shown_captions() const
{
    std::vector<std::string> captions;
    for (const BoxView& box : clock.message_boxes())
        captions.push_back(box.caption);
    return captions;
}

bool SettingsScenario::open_dialog(int command, const char* title, BoxView* dialog)
{
    clock.post_command(command);
    if (!clock.wait_for_dialog(title, dialog)) {
        ADD_FAILURE() << "no dialog \"" << title << "\"";
        return false;
    }
    EXPECT_EQ(dialog->owner, clock.window()) << "the dialog belongs to the clock";
    return true;
}

bool SettingsScenario::close_dialog(const BoxView& dialog, int button)
{
    if (!press_button(dialog.window, button)) return false;
    const bool closed = wait_until([&] { return !shown(dialog.window); });
    EXPECT_TRUE(closed) << "the dialog stayed open";
    return closed;
}

void SettingsScenario::expect_no_box_left()
{
    std::vector<std::string> left;
    wait_until([&] {
        left = shown_captions();
        return left.empty();
    });
    EXPECT_EQ(left, std::vector<std::string>{}) << "dialogs or boxes still shown";
}

Look SettingsScenario::seen_look() const
{
    std::vector<RECT> covered;
    for (const BoxView& box : clock.message_boxes()) {
        RECT rect{};
        GetWindowRect(box.window, &rect);
        MapWindowPoints(nullptr, clock.window(), reinterpret_cast<POINT*>(&rect), 2);
        covered.push_back(rect);
    }
    return look_of(clock.capture(), covered);
}

bool SettingsScenario::shows_look(const Look& expected)
{
    Look now;
    wait_until([&] {
        now = seen_look();
        return now == expected;
    });
    EXPECT_EQ(now, expected);
    return now == expected;
}

} // namespace settings_e2e
