// One round of an evening as the composer edits it: the four times of its
// ROUND line and its end word. Plain data, so the dialog behind the seam can
// carry it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EveningRow {
    std::int32_t play = 0;   // playing time, seconds
    std::int32_t alarm1 = 0; // alarm 1, seconds before the end of play
    std::int32_t alarm2 = 0; // alarm 2, seconds before the end of play
    std::int32_t change = 0; // change time (pause) after the round, seconds
    std::string end_word;    // "" (TUNE BREAK), "extra" or a sound file, as on the line
    int source = -1;         // which ROUND line of the script (0-based), -1 for a new row
    bool changed = false;    // true once edited: the line is written anew
    // A time of its line the clock reads otherwise than written ("22,5" plays
    // 22:00): the field (a RowField) and the load check's message; -1 for none.
    int misread_field = -1;
    std::string misread;
};

// The composer dialog's in and out. start_second: "Aanvang", seconds since
// midnight. script: the loaded script's name, for the caption.
struct EveningChoice {
    std::vector<EveningRow> rows;
    int start_second = 0;
    std::string script;
    std::string save_as; // out: the new script's path after "Opslaan als..."
    std::vector<EveningRow> original; // the rows as the script holds them, when not rows: what edits compare with
    int running = -1;    // the source of the round that runs, -1 for none: rows before it are played
    bool start_automatic = false; // "Automatisch beginnen": BEGIN hh:mm AUTO
};
enum class ComposeResult { cancel, ok, save_as };
