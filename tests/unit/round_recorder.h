// Runs the clock step by step and writes down what a person would notice at
// each step: the sounds launched, the colour pair that came on, the commands
// sent. Shared by the round timer and the stepping tests.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct RoundValues {
    int length, alarm1, alarm2, pause;
};

// A step where something happened, with T and D after it.
struct Happening {
    int tick;
    int total;
    int display;
    std::string what; // e.g. "alarm2.wav swapped", "end.wav pause next"

    bool operator==(const Happening&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Happening& h);

// Puts a working folder's sound files in place and the round values in the
// state: tunes start.wav, alarm1.wav, alarm2.wav, end.wav; noise when asked.
void prepare_round(const RoundValues& round, bool noise_available);

// What changed since the last call: sounds, the colour pair now on, commands.
class ChangeWatcher {
public:
    ChangeWatcher();
    std::string changes();

private:
    size_t sounds_seen_, commands_seen_;
    unsigned text_, back_;
};

// Calls step() ticks times and returns each step at which something happened.
std::vector<Happening> record_steps(int ticks, const std::function<void()>& step);
