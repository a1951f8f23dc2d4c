// Synthesises the game's effects and music tracks as WAV files: the sounds in content/sounds are its output.
//
// Usage: sound_synth OUTPUT_DIR. Everything is computed from fixed formulas and a fixed noise seed, so the
// output is the same on every run and the committed files can be checked against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Samples per second for all buffers and for the WAV header. Sweep divides its phase step by it,
// so pitch survives a change here, but Burst filters per sample, so its noise would change colour.
constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<double>;

// A small deterministic noise source (a linear congruential generator), so runs match byte for byte.
class Noise {
public:
    double Next() {
        // The unsigned state wraps modulo 2^32, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits become a fraction in 0..1, then stretch to -1 up to just below 1; the
        // low bits of such a generator repeat too soon to use.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_ = 0x5eed1234u;
};

Samples Silence(double seconds) {
    // The cast drops any part sample: 0.25 s is 5512.5, so 5512 samples.
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Attack, then exponential decay with the given time constant.
double Envelope(double t, double attack, double decay) {
    // With an attack of 0 this branch is never taken for t >= 0, so there is no division by zero.
    if (t < attack) {
        return t / attack;
    }
    // Starts at 1 where the attack ends, so the two parts join without a step; one `decay` later
    // the level is about 0.37.
    return std::exp(-(t - attack) / decay);
}

// A tone whose frequency glides from `from` to `to` over the sound, shaped by the envelope.
Samples Sweep(double seconds, double from, double to, double attack, double decay, double square = 0.0) {
    Samples out = Silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = from + (to - from) * (t / seconds);
        // Summing small steps keeps the pitch true while the frequency moves. Taking the sine of
        // frequency times t instead would glide twice as far: 600 to 900 would end near 1200.
        phase += kTwoPi * frequency / kRate;
        const double sine = std::sin(phase);
        // Blends sine with a square of the same phase. The weights add up to 1, so the peak stays
        // at 1: with 0.3 it is 0.7 + 0.3.
        const double tone = sine * (1.0 - square) + (sine >= 0 ? 1.0 : -1.0) * square;
        out[i] = tone * Envelope(t, attack, decay);
    }
    return out;
}

// Noise through a one-pole low-pass filter (`smoothing` near 1 is darker), shaped by the envelope.
Samples Burst(double seconds, double smoothing, double attack, double decay, Noise& noise) {
    Samples out = Silence(seconds);
    double filtered = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A weighted mean of the last output and new noise, so it stays within -1..1 but gets
        // quieter as `smoothing` rises.
        filtered = filtered * smoothing + noise.Next() * (1.0 - smoothing);
        // Makes up for the level the filter takes away: 0.85 gives a gain of 0.5 / 0.15, about
        // 3.3. The floor of 0.05 caps the gain at 10. Peaks may pass 1; WriteWav clamps them.
        out[i] = filtered * Envelope(t, attack, decay) / std::max(0.05, 1.0 - smoothing) * 0.5;
    }
    return out;
}

// Adds `source` to `target` from `at` seconds on, growing `target` with silence where needed and
// never shortening it. `at` must not be negative, and `source` must be a different buffer, because
// growing `target` would change it too.
void MixInto(Samples& target, const Samples& source, double at, double gain) {
    const std::size_t offset = static_cast<std::size_t>(at * kRate);
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

// Equal temperament: 12 semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 and -12
// gives 220.
double NoteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A looping track: a bass line and arpeggiated chords over `bars` bars of four beats.
Samples Track(const std::vector<std::vector<int>>& chords, double beatSeconds, double level) {
    Samples out;
    double at = 0.0;
    for (const std::vector<int>& chord : chords) {
        // The bass holds the chord's first note two octaves down for the whole bar: note 0 sounds
        // at 110 Hz. A chord must therefore have at least one note.
        MixInto(out,
                Sweep(beatSeconds * 4, NoteFrequency(chord[0] - 24), NoteFrequency(chord[0] - 24), 0.01, 1.2),
                at, 0.5);
        // Eight half-beat steps fill the four beats; a chord of four notes is played through
        // twice.
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(step) % chord.size()];
            MixInto(out, Sweep(beatSeconds * 0.5, NoteFrequency(note), NoteFrequency(note), 0.005, 0.18, 0.3),
                    at + step * beatSeconds * 0.5, 0.35);
        }
        at += beatSeconds * 4;
    }
    out.resize(static_cast<std::size_t>(at * kRate));  // an exact loop: tails beyond the last bar are cut
    // Bass and arpeggio peak at 0.5 + 0.35 together, so a level of 0.6 leaves about 0.51, well
    // clear of clipping.
    for (double& sample : out) {
        sample *= level;
    }
    return out;
}

void WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    // Mixed sounds can exceed 1, so the clamp comes before the conversion; without it a loud peak
    // would not fit 16 bits. Full scale is 32767 both ways.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](double sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
    });
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian; shifting the bytes out gives that order on any host:
    // 0x12345678 is written as 78 56 34 12.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's head, then the samples.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // Bytes per second: one channel of two bytes a sample. It must change together with the
    // channel count and sample size below.
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (std::int16_t sample : pcm) {
        put16(static_cast<std::uint16_t>(sample));
    }
}

// One output file: `name` becomes the file name without its extension, and `make` computes the
// samples, drawing on the generator it is handed if it needs noise.
struct Sound {
    const char* name;
    std::function<Samples(Noise&)> make;
};

std::vector<Sound> Sounds() {
    return {
        {"click", [](Noise&) { return Sweep(0.06, 1800, 900, 0.001, 0.015); }},
        {"dialog_box", [](Noise&) { return Sweep(0.25, 600, 900, 0.01, 0.08, 0.2); }},
        {"stamp",
         [](Noise& n) {
             Samples s = Burst(0.35, 0.85, 0.002, 0.06, n);
             MixInto(s, Sweep(0.3, 120, 60, 0.002, 0.08), 0, 0.8);
             return s;
         }},
        {"level_complete",
         [](Noise&) {
             Samples s;
             // Semitones from A4, here a rising C major chord. Starts are 0.15 s apart and each
             // note lasts 0.5 s, so they overlap and the buffer grows to about 0.95 s.
             const int notes[] = {3, 7, 10, 15};
             for (int i = 0; i < 4; ++i) {
                 MixInto(s, Sweep(0.5, NoteFrequency(notes[i]), NoteFrequency(notes[i]), 0.01, 0.25, 0.2),
                         i * 0.15, 0.5);
             }
             return s;
         }},
        {"level_fail",
         [](Noise&) {
             Samples s;
             const int notes[] = {0, -2, -5, -9};
             for (int i = 0; i < 4; ++i) {
                 // Each note sags by one semitone while it sounds.
                 MixInto(s, Sweep(0.55, NoteFrequency(notes[i]), NoteFrequency(notes[i] - 1), 0.01, 0.3, 0.4),
                         i * 0.22, 0.5);
             }
             return s;
         }},
        {"alert",
         [](Noise&) {
             Samples s;
             for (int i = 0; i < 3; ++i) {
                 // Beeps of 0.18 s start every 0.22 s, which leaves short gaps of silence.
                 MixInto(s, Sweep(0.18, 880, 1320, 0.005, 0.1, 0.6), i * 0.22, 0.5);
             }
             return s;
         }},
        {"fire",
         [](Noise& n) {
             Samples s = Burst(0.6, 0.55, 0.001, 0.09, n);
             MixInto(s, Sweep(0.4, 180, 40, 0.001, 0.07), 0, 0.9);
             return s;
         }},
        {"headshot",
         [](Noise& n) {
             Samples s = Burst(0.3, 0.4, 0.001, 0.04, n);
             MixInto(s, Sweep(0.25, 900, 300, 0.001, 0.05, 0.3), 0, 0.5);
             return s;
         }},
        {"bodyshot", [](Noise& n) { return Burst(0.3, 0.9, 0.001, 0.06, n); }},
        {"human_hit_1", [](Noise&) { return Sweep(0.35, 320, 180, 0.01, 0.1, 0.5); }},
        {"human_hit_2", [](Noise&) { return Sweep(0.4, 260, 140, 0.01, 0.12, 0.5); }},
        {"human_hit_3", [](Noise&) { return Sweep(0.3, 380, 220, 0.01, 0.08, 0.5); }},
        {"glass_break",
         [](Noise& n) {
             Samples s = Burst(0.8, 0.1, 0.001, 0.2, n);
             for (int i = 0; i < 6; ++i) {
                 // The pings climb from 3000 Hz to 5500 Hz at their starts, below the 11025 Hz
                 // that this sample rate can carry.
                 MixInto(s, Sweep(0.2, 3000 + 500 * i, 2500 + 400 * i, 0.001, 0.05), 0.05 * i, 0.15);
             }
             return s;
         }},
        {"scratch", [](Noise& n) { return Burst(0.5, 0.3, 0.02, 0.4, n); }},
        {"slow_motion", [](Noise&) { return Sweep(1.5, 300, 60, 0.05, 0.8, 0.3); }},
        {"siren",
         [](Noise&) {
             Samples s;
             for (int i = 0; i < 2; ++i) {
                 // A decay of 10 s keeps the one-second glides almost level; the rise to 950 Hz is
                 // followed by the fall from it.
                 MixInto(s, Sweep(1.0, 650, 950, 0.02, 10.0, 0.3), i * 2.0, 0.35);
                 MixInto(s, Sweep(1.0, 950, 650, 0.0001, 10.0, 0.3), i * 2.0 + 1.0, 0.35);
             }
             s.resize(4 * kRate);
             return s;
         }},
        {"helicopter",
         [](Noise& n) {
             Samples s;
             for (int i = 0; i < 16; ++i) {
                 MixInto(s, Burst(0.125, 0.95, 0.005, 0.04, n), i * 0.125, 0.9);
             }
             // Rounding down leaves the last burst ending at 41343 + 2756 = 44099 samples; this
             // makes it exactly two seconds, 44100.
             s.resize(2 * kRate);
             return s;
         }},
        {"music_menu",
         [](Noise&) {
             // Each inner list is one bar, in semitones from A4, with the bass note first. Four
             // bars of four 0.4 s beats last 6.4 s.
             return Track({{0, 3, 7, 12}, {-4, 0, 3, 8}, {-7, -3, 0, 5}, {-5, -1, 2, 7}}, 0.4, 0.6);
         }},
        {"music_gameplay",
         [](Noise&) {
             return Track({{-12, -9, -5, 0}, {-12, -9, -5, 0}, {-14, -10, -7, -2}, {-16, -12, -9, -4}}, 0.3,
                          0.6);
         }},
        {"music_loading",
         [](Noise&) {
             return Track({{0, 4, 7, 11}, {-3, 0, 4, 7}}, 0.45, 0.5);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code failed;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::fprintf(stderr, "sound_synth: cannot make %s: %s\n", folder.c_str(), failed.message().c_str());
        return 1;
    }
    for (const Sound& sound : Sounds()) {
        Noise noise;  // each sound starts from the same seed, so one sound's change leaves the others alone
        WriteWav(folder / (std::string(sound.name) + ".wav"), sound.make(noise));
    }
    return 0;
}
