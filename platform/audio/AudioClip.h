// A sound held in memory: PCM frames at the rate it was made or recorded at, read as float samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Immutable once made, so sources and the mixer share one clip through shared_ptr<const AudioClip> and a
// voice keeps its clip alive even when the source is given another one.
class AudioClip {
public:
    static constexpr int kMaxChannels = 2;

    // A clip from interleaved samples (left, right, left, ... for stereo). The rate must be positive, the
    // channel count 1 or 2 and the sample count a whole number of frames: callers that read content check
    // these first (see WavFile), so anything else is a programmer's mistake.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved);
    // The same from 16-bit samples, kept as they are (half the memory of floats, the form most sound files
    // have): each reads as value / 32768, as a file's 16-bit sample always did.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> interleaved);
    // Generated clips for tests and placeholders: `seconds` rounded to whole frames.
    static std::shared_ptr<const AudioClip> Silence(std::string name, double seconds, int sampleRate,
                                                    int channels = 1);
    // A sine of `frequency` Hz and peak `amplitude`, the same on every channel.
    static std::shared_ptr<const AudioClip> Tone(std::string name, double seconds, int sampleRate,
                                                 double frequency, float amplitude, int channels = 1);

    const std::string& GetName() const { return name_; }
    int SampleRate() const { return sample_rate_; }
    int Channels() const { return channels_; }
    std::int64_t FrameCount() const { return frame_count_; }
    double Length() const { return static_cast<double>(frame_count_) / sample_rate_; }
    // The sample of `channel` in `frame`; both must be in range.
    float Sample(std::int64_t frame, int channel) const {
        const auto index = static_cast<std::size_t>(frame * channels_ + channel);
        return pcm16_.empty() ? samples_[index] : static_cast<float>(pcm16_[index]) / 32768.0f;
    }
    // Every sample, interleaved, as Sample reads them.
    std::vector<float> Samples() const;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::int64_t frameCount);
    static void CheckShape(int sampleRate, int channels, std::size_t sampleCount);

    std::string name_;
    int sample_rate_;
    int channels_;
    std::int64_t frame_count_;
    // Interleaved by frame, in one of the two forms; the other is empty.
    std::vector<float> samples_;
    std::vector<std::int16_t> pcm16_;
};

}  // namespace platform
