// The fixture of the palette, signals and font scenarios: their sound files,
// the script they start from, and the boxes and dialogs answered as a person would.
#include "settings_scenario.h"

namespace {

const char* const SCRIPT = "default.clk";

// Sound files in every working folder; TUNES\alarm1.wav is left out on purpose.
const char* const SOUNDS[] = {"TUNES\\start.wav", "TUNES\\pauze.wav", "TUNES\\Bus Horn.wav", "TUNES\\nieuw.wav",
                              "TUNES\\extra.wav"};

} // namespace

void SettingsScenario::SetUp()
{
    EndToEndScenario::SetUp();
    if (HasFatalFailure()) return;
    for (const char* sound : SOUNDS)
        ASSERT_TRUE(folder.write_sound(sound)) << sound;
    ASSERT_TRUE(elsewhere.write_sound("gong.wav"));
}

void SettingsScenario::launch_idle(const std::string& script, const std::string& face, const std::string& checked,
                                   std::source_location where)
{
    const auto trace = called_from(where);
    script_before = script;
    ASSERT_TRUE(folder.write(SCRIPT, script));
    if (checked.empty()) {
        launch_visible();
        if (HasFatalFailure()) return;
    } else {
        // A script without a prologue shows the window only once the box is answered.
        launch();
        if (HasFatalFailure()) return;
        BoxView box;
        ASSERT_TRUE(clock.wait_for_dialog(SCRIPT, &box)) << "no box from the check of the script";
        EXPECT_EQ(box.text, checked);
        ASSERT_TRUE(clock.press_box_button(box, "OK"));
        ASSERT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "the check's box stayed";
        ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
    }
    ASSERT_TRUE(shows_title(idle_title({.face = face})));
}

void SettingsScenario::start_session(std::source_location where)
{
    const auto trace = called_from(where);
    const std::string round_one = running_title_head(PHASE_ROUND, 1);
    clock.post_key_up(VK_RETURN);
    clock.post_tick();
    std::string now;
    ASSERT_TRUE(wait_until([&] {
        now = clock.title();
        return now.rfind(round_one, 0) == 0;
    })) << "round 1 did not start; the title reads "
        << now;
}

bool SettingsScenario::shows_script(const std::string& expected, std::source_location where)
{
    const auto trace = called_from(where);
    std::string now;
    wait_until([&] {
        now = folder.read(SCRIPT);
        return now == expected;
    });
    EXPECT_EQ(now, expected) << "default.clk byte for byte";
    return now == expected;
}

std::vector<Box> SettingsScenario::answer_boxes(size_t count, int answer, std::source_location where)
{
    const auto trace = called_from(where);
    std::vector<Box> seen;
    for (size_t i = 0; i < count; ++i) {
        BoxView box;
        if (!clock.wait_for_box(&box)) break;
        seen.push_back({box.caption, box.text});
        // Every box belongs to the clock: it stands in front of it, also in full screen.
        EXPECT_EQ(box.owner, clock.window()) << "the box \"" << box.caption << "\" belongs to the clock";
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

bool SettingsScenario::open_dialog(int command, const char* title, BoxView* dialog, std::source_location where)
{
    const auto trace = called_from(where);
    clock.post_command(command);
    if (!clock.wait_for_dialog(title, dialog)) {
        ADD_FAILURE() << "no dialog \"" << title << "\"";
        return false;
    }
    EXPECT_EQ(dialog->owner, clock.window()) << "the dialog belongs to the clock";
    return true;
}

bool SettingsScenario::close_dialog(const BoxView& dialog, int button, std::source_location where)
{
    const auto trace = called_from(where);
    if (!press_button(dialog.window, button)) return false;
    const bool closed = wait_until([&] { return !shown(dialog.window); });
    EXPECT_TRUE(closed) << "the dialog stayed open";
    return closed;
}

void SettingsScenario::expect_no_box_left(std::source_location where)
{
    const auto trace = called_from(where);
    std::vector<std::string> left;
    wait_until([&] {
        left = shown_captions();
        return left.empty();
    });
    if (left.empty()) return;
    // What they say, so that a box that comes once in many runs tells its cause.
    std::string said;
    for (const BoxView& box : clock.message_boxes()) said += "\n[" + box.caption + "] " + box.text;
    EXPECT_EQ(left, std::vector<std::string>{}) << "dialogs or boxes still shown:" << said;
}

bool SettingsScenario::shows_look(const Look& expected, std::source_location where)
{
    const auto trace = called_from(where);
    Look now;
    wait_until([&] {
        now = face_look(clock);
        return now == expected;
    });
    EXPECT_EQ(now, expected);
    return now == expected;
}

void SettingsScenario::expect_nothing_asked(std::source_location where)
{
    const auto trace = called_from(where);
    // A sent message is handled inside a message box's own loop too, so once
    // it returns, a question that followed the OK is on the screen.
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutA(clock.window(), WM_NULL, 0, 0, SMTO_NORMAL, DEFAULT_WAIT_MS, &result), 0)
        << "the clock did not answer";
    std::string said;
    for (const BoxView& box : clock.message_boxes()) said += "\n[" + box.caption + "] " + box.text;
    EXPECT_EQ(said, "") << "nothing was to be asked";
}

void SettingsScenario::choose_colour(const BoxView& palette, int button, const char* red, const char* green,
                                     const char* blue, std::source_location where)
{
    const auto trace = called_from(where);
    ASSERT_TRUE(press_button(palette.window, button));
    BoxView chooser;
    ASSERT_TRUE(clock.wait_for_dialog_with(COLOUR_CHOOSER_TITLE, COLOUR_RED, &chooser)) << "no colour chooser";
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_RED, red));
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_GREEN, green));
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_BLUE, blue));
    ASSERT_TRUE(press_button(chooser.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the colour chooser stayed open";
}
