// Listening to a recording of what the clock played: the WAVE file as parec
// writes it, and the tones heard in it at given pitches, each with its onset,
// told apart by pitch even while two of them sound at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the samples of a recorded WAVE file lie. parec streams its file, so
// the data size in its header may be 0 or larger than the file: the samples
// then run to the end of the file.
struct WavLayout {
    std::size_t data_offset = 0; // of the first sample, in bytes
    std::size_t data_size = 0;   // bytes of whole frames there are
    int rate = 0;                // frames per second
    int channels = 0;
    int bytes_per_frame = 0;
};

// 16-bit PCM only (what the recorder is asked for); false, with why, otherwise.
bool wav_layout(const std::string& file, WavLayout* layout, std::string* why = nullptr);

// The recording as one channel (the channels averaged), -1 to 1.
struct RecordedSound {
    int rate = 0;
    std::vector<float> samples;

    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

bool read_recording(const std::string& file, RecordedSound* sound, std::string* why = nullptr);

// One tone heard: its pitch (one of those asked for) and when it began and
// ended, in seconds from the first sample of the recording.
struct HeardTone {
    double hz = 0;
    double onset = 0;
    double end = 0;
    int dropouts = 0; // moments of silence inside it, too short to end it
};

// The tones heard at these pitches, by onset. Each pitch's level is measured
// in short windows; a tone begins in the first window above a threshold (a
// tenth of the loudest level heard at any of the pitches) after silence at
// its pitch, and counts only when it lasts longer than a click; it ends at the
// first silence longer than a dropout. Its onset is placed, to the
// millisecond, where its level reaches half of its full level.
// Pitches meant to be told apart lie at least 300 Hz from each other.
std::vector<HeardTone> tones_heard(const RecordedSound& sound, const std::vector<double>& pitches);

// The loudest sample, 0 (silence) to 1 (full scale): whatever was played, at any pitch.
double peak_level(const RecordedSound& sound);

// "1090 Hz at 4.012 s (0.300 s)", one tone a line, for failure messages and reports.
std::string describe(const std::vector<HeardTone>& tones);
