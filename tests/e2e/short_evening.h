// A short evening to listen to: two rounds of seconds, a signal every five
// seconds and the countdown noise four seconds before each, every sound file
// a tone of its own pitch. The by-ear scenarios and the signals benchmark share it.
#pragma once

#include <vector>

// One pitch per signal, 300 Hz or more apart and away from each other's low
// harmonics, so that each is told apart even while another sounds.
constexpr double NOISE_HZ = 470;
constexpr double START_HZ = 770;
constexpr double ALARM1_HZ = 1090;
constexpr double ALARM2_HZ = 1690;
constexpr double BREAK_HZ = 2030;
constexpr double HORN_HZ = 2500;
inline const std::vector<double> SIGNAL_PITCHES = {NOISE_HZ, START_HZ, ALARM1_HZ, ALARM2_HZ, BREAK_HZ, HORN_HZ};

struct SignalFile {
    const char* path;
    double hz;
    int ms;
};

// The countdown noise lasts longer than the four seconds to its signal, so
// the two overlap: each must sound beside the other.
constexpr SignalFile SIGNAL_FILES[] = {
    {"TUNES\\noise.wav", NOISE_HZ, 4400}, {"TUNES\\start.wav", START_HZ, 300},
    {"TUNES\\alarm1.wav", ALARM1_HZ, 300}, {"TUNES\\alarm2.wav", ALARM2_HZ, 300},
    {"TUNES\\pauze.wav", BREAK_HZ, 300},  {"TUNES\\Bus Horn.wav", HORN_HZ, 300},
};

// Two rounds of 15 s playing and 5 s pause. No TUNE PLAYER line: the clock
// plays them itself. Round 2 ends with the file on its own line instead of the
// break tune.
constexpr const char* EVENING_SCRIPT = "# A short evening, heard\r\n"
                                       "TUNE START  TUNES\\start.wav\r\n"
                                       "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
                                       "TUNE ALARM2 TUNES\\alarm2.wav\r\n"
                                       "TUNE BREAK  TUNES\\pauze.wav\r\n"
                                       "TUNE EXTRA  TUNES\\Bus Horn.wav\r\n"
                                       "END PRO\r\n"
                                       "ROUND 0:15 0:10 0:05 0:05\r\n"
                                       "ROUND 0:15 0:10 0:05 0:05 TUNES\\Bus Horn.wav\r\n"
                                       "END\r\n";

// What is heard, in seconds after Enter: the noise at once and round 1 after
// the countdown; in each round alarm 1 at 5 s, alarm 2 at 10 s, the end of play
// at 15 s and the next round at 20 s, the noise 4 s before each of them, the
// last one before the end of the last pause, which ends the session in silence.
struct DueSignal {
    int second;
    double hz;
};

constexpr DueSignal EVENING[] = {
    {0, NOISE_HZ},  {4, START_HZ},   // the countdown, round 1
    {5, NOISE_HZ},  {9, ALARM1_HZ},  //
    {10, NOISE_HZ}, {14, ALARM2_HZ}, //
    {15, NOISE_HZ}, {19, BREAK_HZ},  // end of play: the break tune
    {20, NOISE_HZ}, {24, START_HZ},  // round 2
    {25, NOISE_HZ}, {29, ALARM1_HZ}, //
    {30, NOISE_HZ}, {34, ALARM2_HZ}, //
    {35, NOISE_HZ}, {39, HORN_HZ},   // end of play: the round's own tune
    {40, NOISE_HZ},                  // 4 s before the end of the session
};
constexpr int EVENING_END_SECOND = 44;
