// The fixture of the dialog and shell scenarios: a working folder with several
// scripts and a help page, "elsewhere" with a script of its own, and how a
// person answers the open-file dialog and the confirmation before it.
#pragma once

#include "e2e_scenario.h"

#include <source_location>
#include <string>
#include <vector>

// The title of round 1 of these scripts, named by their file name.
std::string round_one_title(const std::string& script = "default.clk");

class DialogScenario : public EndToEndScenario {
protected:
    void SetUp() override;

    // Starts the program and waits for the idle clock of start-up.
    void launch_idle(std::source_location where = std::source_location::current());
    // Enter, and one clock step: round 1 runs (there is no countdown noise).
    void start_round_one(const std::string& script_name = "default.clk",
                         std::source_location where = std::source_location::current());
    // Waits until the stand-ins have logged expected (each line expanded), then compares.
    bool shows_launched(const std::vector<std::string>& expected_lines,
                        std::source_location where = std::source_location::current());
    // Answers the open-file dialog: the name typed into its file name box and
    // Open, or Cancel when typed is null. Waits until it has closed.
    void answer_picker(const char* typed, std::source_location where = std::source_location::current());
    // Idle: the menu command, then the choice in the open-file dialog.
    void choose_script(const char* typed, std::source_location where = std::source_location::current());
    // The confirmation a running round asks before the open-file dialog; its
    // caption is the script's whole path.
    void expect_confirmation(BoxView* box, const std::string& script_path = "default.clk",
                             std::source_location where = std::source_location::current());
};
