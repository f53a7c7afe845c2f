// The step recorder of the round timer tests.
#include "round_recorder.h"

#include "core/app_state.h"
#include "core/paths.h"
#include "clock/sound.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"


// gtest prints a Happening with this when two lists differ. It has to stay in the namespace of
// Happening to be found.
std::ostream& operator<<(std::ostream& os, const Happening& h)
{
    return os << "{tick " << h.tick << ", T " << h.total << ", D " << h.display << ", " << h.what << "}";
}

// Fills in files and state only; the caller starts the round itself.
void prepare_round(const RoundValues& round, bool noise_available)
{
    // noise.wav is written even when noise_available is false, so the flag alone decides whether
    // the noises sound.
    for (const char* f : {"start.wav", "alarm1.wav", "alarm2.wav", "end.wav", "TUNES\\noise.wav"})
        write_sound(f);
    copy_text(app.tune_start, "start.wav");
    copy_text(app.tune_alarm1, "alarm1.wav");
    copy_text(app.tune_alarm2, "alarm2.wav");
    copy_text(app.round_end_tune, "end.wav");
    app.round_length = round.length;
    app.alarm1_lead = round.alarm1;
    app.alarm2_lead = round.alarm2;
    app.pause_length = round.pause;
    app.noise_available = noise_available;
}

// Starts from the logs and colours as they are now, so what came before, such as the start signal
// of start_round, is not reported.
ChangeWatcher::ChangeWatcher()
    : sounds_seen_(fake.sounds_played.size()), commands_seen_(fake.commands.size()),
      text_(app.current_text_color), back_(app.current_back_color)
{
}

namespace {

// The first match wins, which matters when two pairs are set to the same colours.
std::string pair_name(unsigned text, unsigned back)
{
    if (text == app.color_round_text && back == app.color_round_back) return "round";
    if (text == app.color_round_back && back == app.color_round_text) return "swapped";
    if (text == app.color_pause_text && back == app.color_pause_back) return "pause";
    if (text == IDLE_TEXT_COLOR && back == IDLE_BACK_COLOR) return "idle";
    return "other";
}

std::string command_name(int id)
{
    switch (id) {
    case IDM_NEXT_ROUND: return "next";
    case IDM_BEGIN_SESSION: return "begin";
    default: return "command " + std::to_string(id);
    }
}

void add(std::string& out, const std::string& word)
{
    if (!out.empty()) out += ' ';
    out += word;
}

} // namespace

// Sounds and commands in the order they happened cannot be interleaved from
// two logs, so sounds come first, then the colour pair, then commands; the
// tests that need a finer order look at the logs themselves.
std::string ChangeWatcher::changes()
{
    std::string out;
    // The counters move on with the logs, so each entry is reported once. The logs may only grow
    // during a watcher's life: after a reset, new entries below the old count would be missed.
    for (; sounds_seen_ < fake.sounds_played.size(); ++sounds_seen_) {
        char name[PATH_SIZE];
        file_name_part(fake.sounds_played[sounds_seen_].c_str(), name, sizeof name);
        add(out, name);
    }
    // Compares with the colours at the last call, so a pair that comes and goes within one step is
    // not seen.
    if (app.current_text_color != text_ || app.current_back_color != back_) {
        text_ = app.current_text_color;
        back_ = app.current_back_color;
        add(out, pair_name(text_, back_));
    }
    for (; commands_seen_ < fake.commands.size(); ++commands_seen_)
        add(out, command_name(fake.commands[commands_seen_]));
    return out;
}

std::vector<Happening> record_steps(int ticks, const std::function<void()>& step)
{
    std::vector<Happening> seen;
    ChangeWatcher watch;
    // Counts from 1, so tick 4 is the state after four steps.
    for (int tick = 1; tick <= ticks; ++tick) {
        step();
        std::string what = watch.changes();
        // Quiet steps leave no entry; the tick numbers show the gaps.
        if (!what.empty()) seen.push_back({tick, app.total_remaining, app.display_seconds, what});
    }
    return seen;
}
