// The fixture every end-to-end scenario derives from: two scratch folders, the
// clock started in the first with the stand-ins' logs there, and at the end the
// check that nothing it launched still runs. Its helpers report the caller's line.
#pragma once

#include "driver.h"
#include "expected_texts.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

// Puts the scenario line that called a helper, and the helper's name, on
// GoogleTest's trace for as long as the result lives, so a failure inside the
// helper names that line too. helper is where this is called: the helper itself.
[[nodiscard]] inline ::testing::ScopedTrace called_from(const std::source_location& where,
                                                        const std::source_location& helper =
                                                            std::source_location::current())
{
    return ::testing::ScopedTrace(where.file_name(), static_cast<int>(where.line()),
                                  std::string("calls ") + helper.function_name());
}

// Whether run.sh runs this scenario in the named batch ("plain": a prefix as a
// new user has it, "stand-ins", "two-monitors"), as it says in
// TAFELTEMPO_E2E_BATCH when it makes the batch's prefix. A scenario outside its
// batch skips itself; run.sh fails a skip inside it.
bool in_batch(const char* batch);

struct Step; // person_steps.h

// The virtual screen run.sh gives Wine in the plain and stand-ins batches: one monitor.
inline constexpr RECT XVFB_SCREEN = {0, 0, 1920, 1080};

class EndToEndScenario : public ::testing::Test {
protected:
    TempFolder folder;    // the working folder: the clock's current directory and its logs
    TempFolder elsewhere; // beside it: files picked outside the working folder
    ClockProcess clock;

    void SetUp() override;
    // Closes the clock; no stand-in it launched may outlive the scenario.
    void TearDown() override;

    // Starts the clock in folder and waits for its window, which may still be hidden.
    void launch(std::source_location where = std::source_location::current());
    void launch_visible(std::source_location where = std::source_location::current());

    // Writes script as default.clk beside TUNES\start.wav and starts the clock, visible.
    void launch_with_script(const std::string& script,
                            std::source_location where = std::source_location::current());
    // Writes script as default.clk beside TUNES\start.wav, starts the clock and
    // presses Enter (no noise file: round 1 at once): round 1 runs, on record.
    void launch_into_round_one(const std::string& script,
                               std::source_location where = std::source_location::current());
    // Then F2: round 2 runs, on record.
    void launch_into_round_two(const std::string& script,
                               std::source_location where = std::source_location::current());

    // Waits until the window has the rectangle and client area it had before
    // (after full screen: its frame and menu back), then compares them.
    void is_back(const RECT& window_before, const RECT& client_before,
                 std::source_location where = std::source_location::current());

    // Waits until the title reads expected, then compares it for the record; says
    // whether it did, so a scenario can stop when its start is wrong.
    bool shows_title(const std::string& expected, std::source_location where = std::source_location::current()) const;
    // Waits until the window covers exactly monitor, client area and all: no
    // frame and no menu bar left, and not minimised.
    bool covers_monitor(const RECT& monitor, std::source_location where = std::source_location::current()) const;
    // The same for XVFB_SCREEN.
    bool covers_the_screen(std::source_location where = std::source_location::current()) const
    {
        return covers_monitor(XVFB_SCREEN, where);
    }

    // Takes the steps in order: keys and commands posted, pauses slept, and
    // waits for the player as they say.
    void take(const std::vector<Step>& steps);

    // The full paths the player was handed, in order.
    std::vector<std::string> sounds_started() const { return folder.lines(PLAYER_LOG); }
    // What the shell and Notepad stand-ins logged, in order.
    std::vector<std::string> launched() const { return folder.lines(SHELL_LOG); }
    // The full paths of files given relative to folder.
    std::vector<std::string> full_paths(const std::vector<std::string>& relatives) const;
    // Fills in the places a case names: {work} the working folder, {elsewhere}
    // the folder beside it, {notepad} the quoted Notepad program.
    std::string expand(std::string text) const;
};
