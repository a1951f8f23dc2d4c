/*
 * Builds immutable audio clips from given samples or from generated silence and tones. FromSamples
 * keeps floats and FromPcm16 keeps 16-bit integers, each in its own member, after CheckShape has
 * tested the layout. Silence and Tone fill a float buffer and go through FromSamples. Samples are
 * interleaved: all channels of one frame come before the next frame.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Rounds to the nearest whole frame: 0.5 s at 44100 Hz gives 22050 frames, while 0.00001 s comes
// to 0.441 and gives none.
std::size_t FramesIn(double seconds, int sampleRate) {
    assert(seconds >= 0.0 && sampleRate > 0 && "a generated clip needs a length >= 0 and a positive rate");
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::int64_t frameCount)
    : name_(std::move(name)), sample_rate_(sampleRate), channels_(channels), frame_count_(frameCount) {}

// The parameters are used only inside asserts, which vanish when NDEBUG is defined; the attributes
// keep such builds free of unused-parameter warnings.
void AudioClip::CheckShape([[maybe_unused]] int sampleRate, [[maybe_unused]] int channels,
                           [[maybe_unused]] std::size_t sampleCount) {
    assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "an audio clip is mono or stereo");
    // Five samples in stereo would leave half a frame, which the division into a frame count would
    // drop.
    assert(sampleCount % static_cast<std::size_t>(channels) == 0 &&
           "an audio clip's samples must fill whole frames");
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved) {
    CheckShape(sampleRate, channels, interleaved.size());
    // The frame count is taken from the vector before it is moved away below; 6 stereo samples
    // make 3 frames.
    auto* clip = new AudioClip(std::move(name), sampleRate, channels,
                               static_cast<std::int64_t>(interleaved.size()) / channels);
    clip->samples_ = std::move(interleaved);
    return std::shared_ptr<const AudioClip>(clip);
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> interleaved) {
    CheckShape(sampleRate, channels, interleaved.size());
    auto* clip = new AudioClip(std::move(name), sampleRate, channels,
                               static_cast<std::int64_t>(interleaved.size()) / channels);
    clip->pcm16_ = std::move(interleaved);
    return std::shared_ptr<const AudioClip>(clip);
}

// Copies the clip out through Sample, one value at a time, in the same interleaved order the
// factories take.
std::vector<float> AudioClip::Samples() const {
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frame_count_ * channels_));
    for (std::int64_t frame = 0; frame < frame_count_; ++frame) {
        for (int channel = 0; channel < channels_; ++channel) {
            samples.push_back(Sample(frame, channel));
        }
    }
    return samples;
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, double seconds, int sampleRate,
                                                    int channels) {
    std::vector<float> samples(FramesIn(seconds, sampleRate) * static_cast<std::size_t>(channels), 0.0f);
    return FromSamples(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, double seconds, int sampleRate,
                                                 double frequency, float amplitude, int channels) {
    const std::size_t frames = FramesIn(seconds, sampleRate);
    std::vector<float> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    // The phase advance per frame in radians. At 12000 Hz and a rate of 48000 it is a quarter
    // turn, so the frames run 0, 1, 0, -1 times the amplitude.
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // The phase comes from the frame number rather than a running sum, so rounding errors do
        // not pile up over a long tone.
        const float value = amplitude * static_cast<float>(std::sin(step * static_cast<double>(frame)));
        samples.insert(samples.end(), static_cast<std::size_t>(channels), value);
    }
    return FromSamples(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace platform
