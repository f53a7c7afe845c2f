// What the clock face shows, as one immutable record the window side publishes
// after each tick and command, and its JSON form for the network page.
// Portable and self-contained: the page server reads these, never the app state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SIGNAL_SLOT_COUNT = 5;

// The five sound slots in their fixed order: the order of slot_files below.
extern const char* const SIGNAL_SLOT_NAMES[SIGNAL_SLOT_COUNT];

struct WebSnapshot {
    enum class State { idle, running, paused };

    std::uint64_t sequence = 0;        // rises with every publish
    std::string face;                  // the face text as shown, "12:34" or "9:05", no trailing blanks
    std::uint32_t text_color = 0;      // 0x00BBGGRR
    std::uint32_t back_color = 0;
    std::string label;                 // "RONDE 3", "PAUZE na Ronde 3", or "" when idle
    std::string ends_at;               // local time the phase ends, "21:14", or "" when paused or idle
    State state = State::idle;
    std::string signal_slot;           // the last signal launched, one of SIGNAL_SLOT_NAMES, or ""
    std::uint64_t signal_sequence = 0; // rises with every signal launched
    // The file of each slot, in the order of SIGNAL_SLOT_NAMES, already vetted
    // by the window side; "" when the slot has none. Never sent to a browser.
    std::string slot_files[SIGNAL_SLOT_COUNT];

    // Where the evening is, as the room reads it:
    std::string line;        // the words under the digits: "RONDE 3 van 8", "Einde zitting",
                             // "Zitting begint na Enter: dinsdag.clk"
    std::string evening_end; // local time the evening is expected to end, "22:26", or ""
    std::string next_round;  // in a change: "ronde 3 begint om 21:12"; "" otherwise
    int round = 0;           // the round that runs, 1-based; 0 when none
    // Each round's expected end of play, in playing order, "21:14"; "" for a
    // round already played. Empty when no round runs.
    std::vector<std::string> round_ends;
    // The message to the room, UTF-8 ("": none); the page shows it as text.
    std::string bericht;
    // The last Vooruit, Volgende ronde or Afbreken can still be taken back:
    // a paired phone shows "Ongedaan maken". JSON "undo":true, left out when false.
    bool undo = false;
};

// The index of a slot name in SIGNAL_SLOT_NAMES, or -1 for any other text.
int signal_slot_index(const std::string& name);

// The snapshot as compact JSON, pure ASCII whatever bytes its texts hold:
// {"seq":12,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3",
//  "ends":"21:14","state":"running","signal":{"slot":"start","seq":4},
//  "line":"RONDE 3 van 4","evening":"22:26","next":"","round":3,"rounds":["","","21:14","21:40"],
//  "bericht":"Koffie staat klaar","undo":true}
std::string snapshot_json(const WebSnapshot& snapshot);
