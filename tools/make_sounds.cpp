// Generates every sound the clock ships with (countdown noise, test horn and
// the five tunes of the sample script) as 16-bit mono PCM WAV files, so that
// no audio has to be kept in the repository. Usage: make_sounds OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "wave_file.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double PEAK = 0.891;  // -1 dBFS leaves headroom for the player's resampler
constexpr double FADE_IN = 0.005;
constexpr double FADE_OUT = 0.060;

using Buffer = std::vector<double>;

double note_hz(int midi_note) {
    return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0);
}

std::size_t to_samples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

Buffer silence(double seconds) {
    return Buffer(to_samples(seconds), 0.0);
}

// Linear attack and release: a tone that starts or stops abruptly clicks.
double gate(double t, double length, double attack, double release) {
    if (t < 0.0 || t >= length) return 0.0;
    double g = 1.0;
    if (t < attack) g = t / attack;
    if (length - t < release) g = std::min(g, (length - t) / release);
    return g;
}

// A plain sine beep, the clearest signal for a countdown.
void add_beep(Buffer& out, double at, double length, double hz) {
    std::size_t first = to_samples(at);
    std::size_t count = to_samples(length);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double tone = std::sin(TWO_PI * hz * t) + 0.15 * std::sin(TWO_PI * 2.0 * hz * t);
        out[first + i] += gate(t, length, 0.004, 0.020) * tone;
    }
}

struct Partial {
    double ratio;  // frequency relative to the struck note
    double level;
    double decay;  // per second; upper partials die first, as on a real bell
};

// A struck bell: a few partials, some inharmonic, each with its own decay.
// brightness scales the upper partials, so one routine gives soft and bright chimes.
void add_bell(Buffer& out, double at, double hz, double level, double brightness) {
    const Partial partials[] = {
        {1.00, 1.00, 1.6}, {2.00, 0.45, 2.6}, {2.76, 0.30 * brightness, 3.8},
        {4.07, 0.16 * brightness, 5.0}, {5.40, 0.10 * brightness, 6.5},
    };
    std::size_t first = to_samples(at);
    for (std::size_t i = first; i < out.size(); ++i) {
        double t = static_cast<double>(i - first) / SAMPLE_RATE;
        double strike = std::min(1.0, t / 0.002);
        double sum = 0.0;
        for (const Partial& p : partials) {
            if (p.ratio * hz > 16000.0) continue;
            sum += p.level * std::exp(-p.decay * t) * std::sin(TWO_PI * p.ratio * hz * t);
        }
        out[i] += level * strike * sum;
    }
}

// A brass-like note: harmonics falling off as 1/k, brighter at the attack,
// with a slow vibrato on long notes. The phase is integrated for the vibrato.
void add_brass(Buffer& out, double at, double length, double hz, double level) {
    std::size_t first = to_samples(at);
    std::size_t count = to_samples(length);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double vibrato = t > 0.25 ? 0.004 * std::sin(TWO_PI * 5.5 * t) : 0.0;
        phase += TWO_PI * hz * (1.0 + vibrato) / SAMPLE_RATE;
        double bright = 0.65 + 0.35 * std::exp(-t / 0.06);
        double sum = 0.0;
        for (int k = 1; k <= 12 && k * hz < 9000.0; ++k) {
            double weight = k <= 2 ? 1.0 : std::pow(bright, k - 2);
            sum += weight / k * std::sin(k * phase);
        }
        double swell = 0.85 + 0.15 * std::exp(-t / 0.1);
        out[first + i] += level * gate(t, length, 0.025, 0.08) * swell * sum;
    }
}

// One horn voice: a band-limited sawtooth pair, slightly detuned so they beat.
void add_horn_voice(Buffer& out, double length, double hz) {
    std::size_t count = std::min(to_samples(length), out.size());
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double sum = 0.0;
        for (int k = 1; k <= 20 && k * hz < 8000.0; ++k) {
            double odd_boost = (k % 2 == 1) ? 1.0 : 0.6;  // leans towards a square
            sum += odd_boost / k * (std::sin(TWO_PI * k * hz * t) +
                                    std::sin(TWO_PI * k * (hz * 1.006) * t));
        }
        out[i] += gate(t, length, 0.015, 0.06) * sum;
    }
}

Buffer make_noise() {
    Buffer out = silence(3.85);
    add_beep(out, 0.0, 0.16, 880.0);
    add_beep(out, 1.0, 0.16, 880.0);
    add_beep(out, 2.0, 0.16, 880.0);
    add_beep(out, 3.0, 0.80, 1320.0);
    return out;
}

Buffer make_horn() {
    Buffer out = silence(1.1);
    add_horn_voice(out, 1.05, 277.18);  // two horns a major third apart, as on a bus
    add_horn_voice(out, 1.05, 349.23);
    for (double& s : out) s = std::tanh(0.6 * s);  // gentle overdrive gives the blare
    return out;
}

Buffer make_start() {
    Buffer out = silence(2.6);
    add_bell(out, 0.00, note_hz(72), 1.0, 0.8);  // C5 E5 G5, rising
    add_bell(out, 0.30, note_hz(76), 1.0, 0.8);
    add_bell(out, 0.60, note_hz(79), 1.0, 0.8);
    return out;
}

Buffer make_alarm1() {
    Buffer out = silence(2.4);
    add_bell(out, 0.00, note_hz(76), 1.0, 0.3);  // soft: upper partials held back
    add_bell(out, 0.60, note_hz(72), 1.0, 0.3);
    return out;
}

Buffer make_alarm2() {
    Buffer out = silence(2.7);
    add_bell(out, 0.00, note_hz(84), 1.0, 1.4);  // brighter and higher: time is short
    add_bell(out, 0.40, note_hz(84), 1.0, 1.4);
    add_bell(out, 0.80, note_hz(84), 1.0, 1.4);
    return out;
}

Buffer make_pauze() {
    Buffer out = silence(3.2);
    add_bell(out, 0.00, note_hz(79), 1.0, 0.8);  // G5 E5 C5 G4, falling
    add_bell(out, 0.35, note_hz(76), 1.0, 0.8);
    add_bell(out, 0.70, note_hz(72), 1.0, 0.8);
    add_bell(out, 1.05, note_hz(67), 1.0, 0.8);
    return out;
}

Buffer make_extra() {
    Buffer out = silence(3.4);
    const int notes[] = {67, 72, 76, 79, 76, 79};
    for (int i = 0; i < 6; ++i) {
        double length = i == 3 ? 0.36 : 0.18;
        double at = i < 4 ? 0.2 * i : 0.8 + 0.2 * (i - 3);
        add_brass(out, at, length, note_hz(notes[i]), 1.0);
    }
    add_brass(out, 1.4, 1.9, note_hz(84), 1.0);  // the held top C closes the evening
    add_bell(out, 1.4, note_hz(84), 0.6, 1.0);
    return out;
}

// Fades the ends against clicks, then scales the loudest sample to PEAK.
void finish(Buffer& out) {
    double length = static_cast<double>(out.size()) / SAMPLE_RATE;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] *= gate(t, length, FADE_IN, FADE_OUT);
    }
    double loudest = 0.0;
    for (double s : out) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0) return;
    for (double& s : out) s *= PEAK / loudest;
}



// 16-bit mono PCM at SAMPLE_RATE.
std::vector<unsigned char> encode_wav(const Buffer& samples) {
    std::uint32_t data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(WAV_HEADER_SIZE + data_size);
    put_wav_header(bytes, {.channels = 1, .rate = SAMPLE_RATE, .bits = 16}, data_size);
    for (double s : samples) put_sample16(bytes, s);
    return bytes;
}


struct Sound {
    const char* name;
    Buffer (*make)();
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTDIR\n");
        return 2;
    }
    const Sound sounds[] = {
        {"noise.wav", make_noise},   {"Bus Horn.wav", make_horn}, {"start.wav", make_start},
        {"alarm1.wav", make_alarm1}, {"alarm2.wav", make_alarm2}, {"pauze.wav", make_pauze},
        {"extra.wav", make_extra},
    };
    int failures = 0;
    for (const Sound& sound : sounds) {
        Buffer samples = sound.make();
        finish(samples);
        std::string path = std::string(argv[1]) + "/" + sound.name;
        if (!write_file(path, encode_wav(samples))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
