// What a person reads on the clock, written once for every end-to-end scenario
// and for the download probe: the title in its three forms, the texts of the
// boxes and dialogs, the stand-ins' log names and the ids of Windows' own dialogs.
#pragma once

#include "version.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// Only literals and functions here, no std::string globals: the case tables of
// the scenario files are made from these while statics are still being made.

// ---- Times of day.

// A minute of the day, wrapped into one day, as the label, the page and the
// composer write it: "21:14", "09:05", "00:15".
inline std::string minute_of_day_text(long long minute)
{
    minute = ((minute % (24 * 60)) + 24 * 60) % (24 * 60);
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minute / 60, minute % 60);
    return text;
}

// ---- The title bar.

// What the title names besides the phase, by default as for the sample evening.
struct TitleParts {
    std::string script = "default.clk"; // the script's file name, without its folder
    std::string status{};               // the last signal, or what became of it
    std::string face = "Tahoma";
};

// The phase words, before the round number.
constexpr const char* PHASE_ROUND = "RONDE";
constexpr const char* PHASE_PAUSE = "PAUZE na Ronde";

// Idle: the local time, and how to start the script.
inline std::string idle_title(const TitleParts& parts = {})
{
    return "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om " + parts.script + " te starten      " +
           parts.status + "   " + parts.face;
}

// A running round or pause as far as the script's name: what stays while the status changes.
inline std::string running_title_head(const char* phase, int round, const std::string& script = "default.clk")
{
    return std::string("TAFELTEMPO     ---   ") + phase + " " + std::to_string(round) + "    " + script + "    ";
}

inline std::string running_title(const char* phase, int round, const TitleParts& parts = {})
{
    return running_title_head(phase, round, parts.script) + parts.status + "     " + parts.face;
}

inline std::string paused_title(const char* phase, int round, const TitleParts& parts = {})
{
    return running_title(phase, round, parts) + "   KLOK GESTOPT";
}

// The status when a signal's file could not be played.
inline std::string not_found(const std::string& file) { return file + " niet gevonden"; }
inline std::string no_sound(const std::string& file) { return file + " geen geluidsbestand"; }
// Audio by name and content, but the clock could not play it (a broken file, no sound device).
inline std::string not_playing(const std::string& file) { return file + " speelt niet"; }

// ---- Message boxes: caption and text, as a person reads them.

struct Box {
    std::string caption;
    std::string text;
};

inline bool operator==(const Box& a, const Box& b) { return a.caption == b.caption && a.text == b.text; }

// How GoogleTest shows a box in a failure: line ends written as \n.
inline void PrintTo(const Box& box, std::ostream* out)
{
    *out << "[" << box.caption << "] \"";
    for (char c : box.text)
        *out << (c == '\n' ? std::string("\\n") : std::string(1, c));
    *out << "\"";
}

// At start-up without a script; the caption is the script's path.
constexpr const char* SCRIPT_NOT_FOUND = "Scriptbestand niet gevonden";
// The check of the whole script at a load; the caption is the script's path.
// After its first line the problems, one a line: those of the script as a
// whole, then each on a line of the script, with that line shown indented.
constexpr const char* SCRIPT_CHECKED = "Het script is nagekeken. Verbeter dit voordat de avond begint:\n";
constexpr const char* CHECK_NO_END_PRO = "Het script heeft geen END PRO: de eerste ronde begint zodra het script "
                                         "geladen is. Zet END PRO na de instellingen, voor de eerste ROUND.";
constexpr const char* CHECK_NO_SIGNAL = "Het script noemt geen enkel geluid: de klok geeft dan geen signalen. Zet "
                                        "TUNE-regels met een geluidsbestand voor END PRO, zoals TUNE START "
                                        "TUNES\\start.wav.";
inline std::string checked_line(int line, const std::string& problem, const std::string& text)
{
    return "Regel " + std::to_string(line) + ": " + problem + "\n    \"" + text + "\"";
}
// A sound named relative to the working folder, or by a full path, that is not there.
inline std::string sound_not_in_work_dir(const std::string& file)
{
    return "het geluid " + file + " is niet gevonden in de werkmap. Zet het bestand daar neer of verbeter de naam.";
}
inline std::string sound_not_there(const std::string& file)
{
    return "het geluid " + file + " is niet gevonden. Zet het bestand daar neer of verbeter de naam.";
}
inline std::string checked_box(const std::vector<std::string>& problems)
{
    std::string text = SCRIPT_CHECKED;
    for (const std::string& problem : problems) text += "\n" + problem;
    return text;
}
// Choosing another script during a session; the caption is the script's path.
constexpr const char* SELECT_SCRIPT_CONFIRMATION = "Hierdoor wordt de lopende zitting afgebroken\ndoorgaan?";
// Editing or changing a setting while the script is open; the caption names the command.
constexpr const char* SCRIPT_OPEN_WARNING =
    "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"";
constexpr const char* SESSION_WARNING = "De lopende zitting gaat verder met de opgeslagen wijziging.";
constexpr const char* SAVE_SETTINGS_QUESTION = "Deze instellingen opslaan in default.clk?";

inline Box script_open_warning(const char* caption) { return {caption, SCRIPT_OPEN_WARNING}; }
inline Box session_warning() { return {"Tafeltempo", SESSION_WARNING}; }
inline Box palette_save_question() { return {"Palet", SAVE_SETTINGS_QUESTION}; }
inline Box signals_save_question() { return {"Muziek", SAVE_SETTINGS_QUESTION}; }
// size and face as the font chooser left them: "12", "DejaVu Sans".
inline Box font_save_question(const std::string& size, const std::string& face)
{
    return {"Font", size + " p " + face + "\nDeze instelling opslaan in default.clk?"};
}
// A saved line that went to the bottom: the script has no prologue (its first command is END).
inline Box appended(const std::string& line)
{
    return {"Waarschuwing", line + "\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen"};
}
// The help page's file is no web page; relative to the working folder.
inline Box not_a_help_page(const std::string& file)
{
    return {"Tafeltempo", file + " is geen helppagina en wordt niet geopend."};
}

// ---- The clock's dialogs and what they show.

constexpr const char* ABOUT_TITLE = "Tafeltempo";
constexpr const char* ABOUT_VERSION = "Tafeltempo V" TAFELTEMPO_VERSION " " TAFELTEMPO_RELEASE_DATE;
constexpr const char* ABOUT_WEBSITE_BUTTON = "website";
constexpr const char* WEBSITE = "https://www.tafeltempo.nl/";
constexpr const char* PALETTE_TITLE = "Kies kleurenpalet";
constexpr const char* SIGNALS_TITLE = "Signalen";
constexpr const char* NETWORK_TITLE = "Klok op het netwerk";
constexpr const char* ROOM_MESSAGE_TITLE = "Bericht aan de zaal";
constexpr const char* SCRIPT_PICKER_TITLE = "Selecteer Script";
constexpr const char* TUNE_PICKER_TITLE = "Selecteer de muziekfile";

// ---- Windows' own dialogs, as Wine makes them (ids of dlgs.h and colordlg.h).

constexpr const char* COLOUR_CHOOSER_TITLE = "Color";
constexpr const char* FONT_CHOOSER_TITLE = "Font";
// Open-file dialog: the file name box (cmb13) and the list of file types (cmb1).
constexpr int FILE_NAME_BOX = 1148;
constexpr int FILE_TYPE_LIST = 1136;
// Colour chooser: the red, green and blue fields of its full view.
constexpr int COLOUR_RED = 706;
constexpr int COLOUR_GREEN = 707;
constexpr int COLOUR_BLUE = 708;
// Font chooser: the list of faces (cmb1) and of sizes (cmb3).
constexpr int FONT_FACES = 1136;
constexpr int FONT_SIZES = 1138;

// ---- The stand-ins' logs in a scenario's working folder: one line per start.

constexpr const char* PLAYER_LOG = "player.log"; // each sound file handed to the player
constexpr const char* SHELL_LOG = "shell.log";   // "VERB target" from the shell, and Notepad's starts

// ---- The running session's record in the working folder, beside default.clk.

constexpr const char* SESSION_RECORD = "default.sessie";
