// A component that plays clips: a main voice (pause, loop, scheduled start) and overlapping one-shots.
#pragma once

#include <memory>

#include "platform/audio/VoiceSettings.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;
class LockedMixer;

// The voices live in the running audio device's mixer (Audio::Device()); without a device a source plays
// nothing. Every setting applies at once to the voices already playing. Disabling the source, deactivating
// its object or destroying it (which disables it first) stops all its voices, and a source that is not
// active and enabled refuses to start one, with a warning.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip_; }
    // A different clip stops the main voice (one-shots play on); the next Play starts the new one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float GetVolume() const { return settings_.volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float GetPitch() const { return settings_.pitch; }
    void SetPitch(float pitch);  // below 0 counts as 0, which holds the voices where they are
    bool IsLoop() const { return settings_.loop; }
    void SetLoop(bool loop);
    bool IsMute() const { return settings_.mute; }
    void SetMute(bool mute);
    float GetStereoPan() const { return settings_.stereo_pan; }
    void SetStereoPan(float pan);  // clamped to -1..1
    // 0 plays flat, 1 fully positioned in the world. Kept for the scene's values: with no listener in the
    // world yet, every voice is mixed flat.
    float GetSpatialBlend() const { return spatial_blend_; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    // Starts the clip each time the source becomes enabled, the first time right after it is created.
    bool GetPlayOnEnable() const { return play_on_enable_; }
    void SetPlayOnEnable(bool play) { play_on_enable_ = play; }

    // Plays the clip from its start; a source already playing (or paused, or scheduled) restarts.
    void Play();
    // As Play, but the clip starts on the output sample of `audioTime` on the audio clock (Time::AudioNow);
    // a time already past starts at once.
    void PlayScheduled(double audioTime);
    // Stops the main voice and every one-shot.
    void Stop();
    // Pausing holds the main voice where it is; UnPause resumes it from there. One-shots play on.
    void Pause();
    void UnPause();
    // Plays `clip` once beside the main voice and the other one-shots, at the source's volume times
    // `volumeScale`, following the source's pitch, pan and mute.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // True while the main voice plays or waits for its scheduled start; false when paused or stopped.
    bool IsPlaying() const;
    // Seconds into the main voice's clip; 0 without a main voice. Setting it moves a playing or paused main
    // voice and does nothing otherwise (Play always starts from the beginning).
    double GetTime() const;
    void SetTime(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The running device's mixer under its render lock, or empty without a device.
    static LockedMixer CurrentMixer();
    // The locked mixer when this source may start a voice of `clip`; otherwise empty, with the reason logged.
    LockedMixer MixerToStart(const AudioClip* clip, const char* operation) const;
    void ApplySettings();

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    float spatial_blend_ = 0.0f;
    bool play_on_enable_ = false;
};

}  // namespace platform
