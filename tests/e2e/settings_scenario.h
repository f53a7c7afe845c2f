// The fixture of the palette, signals and font scenarios: a working folder with
// sound files, default.clk as written and as saved, the message boxes answered
// one at a time as they come, and the look of the face.
#pragma once

#include "e2e_scenario.h"
#include "face_look.h"

#include <source_location>
#include <string>
#include <vector>

class SettingsScenario : public EndToEndScenario {
protected:
    std::string script_before;

    void SetUp() override;

    // Writes the script, starts the program and waits for its idle clock, which names face.
    // A script that names a sound that is not there on purpose first shows the
    // load check's box: checked is its text ("": none), answered with OK.
    void launch_idle(const std::string& script, const std::string& face = "Tahoma", const std::string& checked = "",
                     std::source_location where = std::source_location::current());
    // Enter and one clock step: round 1 runs, and the script is open.
    void start_session(std::source_location where = std::source_location::current());
    // Waits until the script holds exactly expected, then compares for the record.
    bool shows_script(const std::string& expected, std::source_location where = std::source_location::current());
    // Answers the next count message boxes one at a time, as they come: a
    // Yes/No question with answer, any other box with OK. What they said, in order.
    std::vector<Box> answer_boxes(size_t count, int answer,
                                  std::source_location where = std::source_location::current());
    // The captions of the dialogs and boxes the program shows now.
    std::vector<std::string> shown_captions() const;
    // Idle: the menu command opens its dialog at once, owned by the clock.
    bool open_dialog(int command, const char* title, BoxView* dialog,
                     std::source_location where = std::source_location::current());
    bool close_dialog(const BoxView& dialog, int button,
                      std::source_location where = std::source_location::current());
    // After the last box: nothing else is shown.
    void expect_no_box_left(std::source_location where = std::source_location::current());
    // After a dialog's OK that has nothing to save: once the clock has handled
    // a message sent after it, no box is shown (a question would stand by then).
    void expect_nothing_asked(std::source_location where = std::source_location::current());
    // In the open palette: a choose button, then red, green and blue typed into
    // the system colour chooser and OK.
    void choose_colour(const BoxView& palette, int button, const char* red, const char* green, const char* blue,
                       std::source_location where = std::source_location::current());
    // The face is repainted on the clock's own one-second step.
    bool shows_look(const Look& expected, std::source_location where = std::source_location::current());
};
