// The fixture shared by the palette, signals and font scenarios: a scratch
// folder with sound files, the running clock, and how a person reads its
// message boxes, title, face colours and saved script.
#pragma once

#include "driver.h"
#include "title_check.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Named, not anonymous: three test files share it, and GoogleTest finds
// PrintTo and operator== beside the types.
namespace settings_e2e {

const char* const PLAYER_LOG = "player.log";
const char* const SCRIPT = "default.clk";
const char* const SAVE_QUESTION = "Deze instellingen opslaan in default.clk?";

// A message box as a person reads it.
struct Box {
    std::string caption;
    std::string text;
};

bool operator==(const Box& a, const Box& b);
void PrintTo(const Box& box, std::ostream* out);

Box script_open_warning(const char* caption);

// A function, not a global: the case tables of other files copy it while
// statics are still being made.
Box session_box();

// The notice for a line that found no place in the prologue and went to the bottom.
Box appended(const std::string& line);

std::string idle_title(const std::string& status, const std::string& face);

// The two colours that cover most of the face: its background, then the digits.
struct Look {
    COLORREF back = CLR_INVALID;
    COLORREF digits = CLR_INVALID;
};

bool operator==(const Look& a, const Look& b);
void PrintTo(const Look& look, std::ostream* out);

class SettingsScenario : public ::testing::Test {
protected:
    ScratchFolder folder;
    ScratchFolder elsewhere;
    ClockProcess clock;
    std::string script_before;

    void SetUp() override;
    // The player the Test buttons start may not outlive the scenario.
    void TearDown() override;

    // Writes the script, starts the program and waits for its idle clock.
    void launch(const std::string& script, const std::string& face = "Tahoma");
    // Enter and one clock step: round 1 runs, and the script is open.
    void start_session();
    // {work} the working folder, {elsewhere} the folder beside it.
    std::string expand(std::string text) const;
    // Waits until the script holds exactly expected, then compares for the record.
    bool shows_script(const std::string& expected);
    // Answers the next count message boxes one at a time, as they come: a
    // Yes/No question with answer, any other box with OK. What they said, in order.
    std::vector<Box> answer_boxes(size_t count, int answer);
    // The captions of the dialogs and boxes the program shows now.
    std::vector<std::string> shown_captions() const;
    // Idle: the menu command opens its dialog at once, owned by the clock.
    bool open_dialog(int command, const char* title, BoxView* dialog);
    bool close_dialog(const BoxView& dialog, int button);
    // After the last box: nothing else is shown.
    void expect_no_box_left();
    Look seen_look() const;
    // The face is repainted on the clock's own one-second step.
    bool shows_look(const Look& expected);
};

} // namespace settings_e2e
