// Saving the settings dialogs' choices into the script: the lines each dialog
// writes, and the warning and question that come before the rewrite.
#pragma once

#include "core/app_state.h"
#include "core/web_snapshot.h"

#include <string>

// A line the program writes, cut to what a script line holds, between characters.
void cut_written_line(char (&line)[PATH_SIZE]);

// "Color FgdA r g b" and the other three, from the palette in memory.
void color_save_lines(char (&lines)[4][PATH_SIZE]);

// "Tune Start  path" and the other four, every path in the thirteenth column.
void tune_save_lines(char (&lines)[SIGNAL_SLOT_COUNT][PATH_SIZE]);

// "Font size face", the size in whole points.
void font_save_line(char (&line)[PATH_SIZE]);

// After a settings dialog's OK: asks the question, on Yes writes the lines
// into the script the question named, whatever happens while its boxes are
// open, and then says that a running session goes on. Nothing is asked when
// the script already holds these values.
void save_colors_if_wanted();
void save_tunes_if_wanted();
void save_font_if_wanted();
// The network setting: "WEB port", "WEB port BEDIENING" when control from a
// phone is allowed, or "WEB OFF" for port 0. The secret is never written.
void web_save_line(char (&line)[PATH_SIZE], int port, bool remote);
void save_web_if_wanted(int port, bool remote);

// Before every save into the script: the question; true on Yes. The caller
// holds app.saving around it.
bool confirm_save(const char* caption, const std::string& question);

// After a save that happened, while a session runs: the message that the
// session goes on with the saved change. Nothing when no session runs.
void say_session_goes_on();

// While a save is in progress nothing else may change or replace the script:
// shows a short message and returns true then; false otherwise.
bool refused_while_saving();
