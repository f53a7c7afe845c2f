// Tones in a recording: the WAVE header read as a streaming recorder leaves it,
// and per pitch a Goertzel filter over 10 ms Hann windows every 2 ms.
#include "onsets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double WINDOW_SECONDS = 0.010;
constexpr double HOP_SECONDS = 0.002;
// Below this level (about -50 dB of full scale) nothing counts as heard.
constexpr double QUIET_FLOOR = 0.003;
// A tone starts above a tenth of the loudest level and ends below half of that.
constexpr double ON_FRACTION = 0.1;
constexpr double OFF_FRACTION = 0.5;
// The edge of one tone spreads over every pitch for a window or two; a tone lasts longer.
constexpr double SHORTEST_TONE_SECONDS = 0.030;
// A silence this short inside a tone is a dropout (a late buffer somewhere on
// the way to the speaker), not the end of one tone and the onset of another.
constexpr double LONGEST_DROPOUT_SECONDS = 0.150;

std::uint32_t le32(const std::string& b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

bool fail(std::string* why, const std::string& text)
{
    if (why) *why = text;
    return false;
}

// The level of each window at one pitch, as the amplitude of a sine of that
// pitch filling the window (1 = full scale).
std::vector<double> levels_at(const RecordedSound& sound, double hz, const std::vector<double>& window,
                              std::size_t hop)
{
    const double pi = std::acos(-1.0);
    const double coefficient = 2 * std::cos(2 * pi * hz / sound.rate);
    double weight = 0;
    for (double w : window) weight += w;
    std::vector<double> levels;
    const std::size_t n = window.size();
    for (std::size_t start = 0; start + n <= sound.samples.size(); start += hop) {
        double s1 = 0, s2 = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double s0 = window[i] * sound.samples[start + i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        levels.push_back(2 * std::sqrt(std::max(power, 0.0)) / weight);
    }
    return levels;
}

// Where, between window centres a and a + 1, the level passes through level.
double crossing(const std::vector<double>& levels, std::size_t a, double level, double first_centre, double hop)
{
    const double from = levels[a], to = levels[a + 1];
    const double part = to == from ? 0.0 : std::clamp((level - from) / (to - from), 0.0, 1.0);
    return first_centre + (double(a) + part) * hop;
}

} // namespace

bool wav_layout(const std::string& file, WavLayout* layout, std::string* why)
{
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0)
        return fail(why, "no RIFF/WAVE header");
    WavLayout found;
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id = file.substr(at, 4);
        const std::uint32_t size = le32(file, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > file.size()) return fail(why, "a cut-off fmt chunk");
            const std::uint16_t format = le16(file, body);
            found.channels = le16(file, body + 2);
            found.rate = int(le32(file, body + 4));
            const std::uint16_t bits = le16(file, body + 14);
            if ((format != 1 && format != 0xFFFE) || bits != 16 || found.channels < 1 || found.rate <= 0)
                return fail(why, "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) +
                                     " bits, " + std::to_string(found.channels) + " channels)");
            found.bytes_per_frame = 2 * found.channels;
            have_format = true;
        } else if (id == "data") {
            if (!have_format) return fail(why, "data before fmt");
            found.data_offset = body;
            std::size_t available = file.size() - body;
            // Streamed: 0 or a size larger than what is there means "to the end".
            if (size != 0 && size <= available) available = size;
            found.data_size = available - available % std::size_t(found.bytes_per_frame);
            *layout = found;
            return true;
        }
        at = body + size + (size & 1);
    }
    return fail(why, "no data chunk");
}

bool read_recording(const std::string& file, RecordedSound* sound, std::string* why)
{
    WavLayout layout;
    if (!wav_layout(file, &layout, why)) return false;
    RecordedSound out;
    out.rate = layout.rate;
    const std::size_t frames = layout.data_size / std::size_t(layout.bytes_per_frame);
    out.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < layout.channels; ++c)
            sum += std::int16_t(le16(file, layout.data_offset + f * layout.bytes_per_frame + 2 * std::size_t(c)));
        out.samples[f] = float(sum / layout.channels / 32768.0);
    }
    *sound = std::move(out);
    return true;
}

std::vector<HeardTone> tones_heard(const RecordedSound& sound, const std::vector<double>& pitches)
{
    std::vector<HeardTone> heard;
    const std::size_t n = std::size_t(std::lround(sound.rate * WINDOW_SECONDS));
    const std::size_t hop = std::max<std::size_t>(1, std::size_t(std::lround(sound.rate * HOP_SECONDS)));
    if (n < 2 || sound.samples.size() < n) return heard;
    const double pi = std::acos(-1.0);
    std::vector<double> window(n);
    for (std::size_t i = 0; i < n; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * pi * double(i) / double(n - 1));
    const double hop_s = double(hop) / sound.rate;
    const double first_centre = double(n) / 2 / sound.rate;

    std::vector<std::vector<double>> levels;
    double loudest = 0;
    for (double hz : pitches) {
        levels.push_back(levels_at(sound, hz, window, hop));
        for (double level : levels.back()) loudest = std::max(loudest, level);
    }
    if (loudest < QUIET_FLOOR) return heard;
    const double on = std::max(loudest * ON_FRACTION, QUIET_FLOOR);
    const double off = on * OFF_FRACTION;
    const std::size_t shortest = std::size_t(SHORTEST_TONE_SECONDS / hop_s);
    const std::size_t longest_dropout = std::size_t(LONGEST_DROPOUT_SECONDS / hop_s);

    for (std::size_t p = 0; p < pitches.size(); ++p) {
        const std::vector<double>& level = levels[p];
        // A tone already sounding when the recording began has no onset in it.
        std::size_t i = 0;
        while (i < level.size() && level[i] >= off) ++i;
        std::size_t last_quiet = i;
        for (; i < level.size(); ++i) {
            if (level[i] < off) last_quiet = i;
            if (level[i] < on) continue;
            std::size_t end = i;
            double full = 0;
            int dropouts = 0;
            for (;;) {
                while (end < level.size() && level[end] >= off) full = std::max(full, level[end++]);
                // A tone that comes back within a moment, for longer than a
                // click, went on: a dropout, no new onset.
                std::size_t back = end;
                while (back < level.size() && back < end + longest_dropout && level[back] < on) ++back;
                if (back >= level.size() || back >= end + longest_dropout) break;
                std::size_t held = back;
                while (held < level.size() && level[held] >= off) ++held;
                if (held - back < shortest) break;
                ++dropouts;
                end = back;
            }
            if (end - i >= shortest) {
                HeardTone tone{pitches[p], 0, 0, dropouts};
                std::size_t a = last_quiet;
                while (a + 1 < end && level[a + 1] < full / 2) ++a;
                tone.onset = crossing(level, a, full / 2, first_centre, hop_s);
                std::size_t b = end - 1;
                while (b > a + 1 && level[b] < full / 2) --b;
                tone.end = b + 1 < level.size() ? crossing(level, b, full / 2, first_centre, hop_s)
                                                : first_centre + double(b) * hop_s;
                heard.push_back(tone);
            }
            i = end;
            last_quiet = end;
        }
    }
    std::sort(heard.begin(), heard.end(), [](const HeardTone& a, const HeardTone& b) { return a.onset < b.onset; });
    return heard;
}

double peak_level(const RecordedSound& sound)
{
    double peak = 0;
    for (float s : sound.samples) peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

std::string describe(const std::vector<HeardTone>& tones)
{
    std::string text;
    char line[96];
    for (const HeardTone& t : tones) {
        std::snprintf(line, sizeof line, "%.0f Hz at %.3f s (%.3f s", t.hz, t.onset, t.end - t.onset);
        text += line;
        text += t.dropouts ? ", " + std::to_string(t.dropouts) + " dropouts)\n" : ")\n";
    }
    return text.empty() ? "nothing\n" : text;
}
