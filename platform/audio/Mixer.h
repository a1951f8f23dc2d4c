// The single place where voices advance: mixes every playing voice into interleaved stereo at one rate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/VoiceSettings.h"

namespace platform {

class AudioClip;
class AudioSource;

// Each voice belongs to an AudioSource: at most one main voice (Play, PlayScheduled) and any number of
// one-shots that end on their own. The audio clock is the count of frames rendered divided by the rate, so
// it moves only when Render runs, whatever the game's time scale.
//
// WARNING: no locks. Render and the voice calls must never run at once. The headless device renders on the
// main thread at the start of each frame, where every voice call is made too, so nothing overlaps. A device
// that renders from its own callback thread must hold one lock around Render and around every voice call
// (sources reach the mixer only through a LockedMixer, which takes the device's lock).
class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;

    explicit Mixer(int sampleRate = kDefaultSampleRate);

    int SampleRate() const { return sample_rate_; }
    std::int64_t FramesRendered() const { return frames_rendered_; }
    // Seconds of audio rendered so far.
    double Time() const { return static_cast<double>(frames_rendered_) / sample_rate_; }

    // Replaces the owner's main voice with `clip` from its start, on the next frame rendered.
    void StartMain(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                   const VoiceSettings& settings);
    // Replaces the owner's main voice with `clip`, starting on the first output frame at or after `audioTime`
    // (at once when that time has passed).
    void ScheduleMain(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                      const VoiceSettings& settings, double audioTime);
    // Adds a voice that plays `clip` once at the owner's volume times `volumeScale`, beside the others.
    void StartOneShot(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                      const VoiceSettings& settings, float volumeScale);
    void StopMain(const AudioSource& owner);
    // The main voice and every one-shot of the owner.
    void StopAll(const AudioSource& owner);
    // A paused main voice keeps its place and its scheduled start; it resumes where it stood.
    void SetMainPaused(const AudioSource& owner, bool paused);
    // Every voice of the owner takes the new settings from the next frame rendered.
    void ApplySettings(const AudioSource& owner, const VoiceSettings& settings);

    // True while the owner has a main voice: playing, paused or waiting for its scheduled start.
    bool HasMain(const AudioSource& owner) const;
    bool IsMainPaused(const AudioSource& owner) const;
    // Seconds into the main voice's clip; 0 without a main voice.
    double MainTime(const AudioSource& owner) const;
    // Moves the main voice to `seconds` into its clip (clamped to the clip); nothing without a main voice.
    void SetMainTime(const AudioSource& owner, double seconds);

    // Renders `frameCount` frames: every voice that is due and not paused advances by its pitch, resampled
    // linearly from its clip's rate to the mixer's. With `interleavedStereoOut` (2 × frameCount floats) the
    // mix is written there, clamped to -1..1; with null the voices and the clock advance all the same.
    void Render(int frameCount, float* interleavedStereoOut);

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        float volume_scale = 1.0f;
        bool main = false;
        bool paused = false;
        std::int64_t start_frame = 0;  // the output frame it begins on
        double position = 0.0;         // in frames of its clip
    };

    template <typename Voices>
    static auto* FindMainIn(Voices& voices, const AudioSource& owner);
    void StartVoice(Voice voice);
    Voice* FindMain(const AudioSource& owner);
    const Voice* FindMain(const AudioSource& owner) const;
    // Mixes one voice into the block (or only advances it); false once it has ended.
    bool RenderVoice(Voice& voice, int frameCount, float* out) const;

    int sample_rate_;
    std::int64_t frames_rendered_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace platform
