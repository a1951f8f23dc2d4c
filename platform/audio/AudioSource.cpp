/*
 * Keeps a source's clip and settings and passes each voice operation to the running device's
 * mixer. A call that starts a voice goes through MixerToStart, which checks the clip and the
 * enabled state; the others go through CurrentMixer. Both return a LockedMixer that tests false
 * when there is nothing to do, so each call acts inside an if or falls back to a default. The
 * mixer identifies a source's voices by its address.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/LockedMixer.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Setting the same clip again returns early, so the main voice plays on undisturbed. Null is
// accepted and simply leaves Play with nothing to start.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    clip_ = std::move(clip);
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->StopMain(*this);
    }
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    settings_.pitch = std::max(pitch, 0.0f);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    ApplySettings();
}

void AudioSource::SetStereoPan(float pan) {
    settings_.stereo_pan = std::clamp(pan, -1.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetSpatialBlend(float blend) {
    // The blend is held outside settings_, so there is nothing to send to the mixer.
    spatial_blend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (const LockedMixer mixer = MixerToStart(clip_.get(), "Play")) {
        mixer->StartMain(*this, clip_, settings_);
    }
}

void AudioSource::PlayScheduled(double audioTime) {
    if (const LockedMixer mixer = MixerToStart(clip_.get(), "PlayScheduled")) {
        mixer->ScheduleMain(*this, clip_, settings_, audioTime);
    }
}

void AudioSource::Stop() {
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->StopAll(*this);
    }
}

void AudioSource::Pause() {
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->SetMainPaused(*this, true);
    }
}

void AudioSource::UnPause() {
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->SetMainPaused(*this, false);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // The raw pointer is only for the check; ownership moves to the mixer once the start is
    // allowed.
    if (const LockedMixer mixer = MixerToStart(clip.get(), "PlayOneShot")) {
        mixer->StartOneShot(*this, std::move(clip), settings_, std::max(volumeScale, 0.0f));
    }
}

bool AudioSource::IsPlaying() const {
    const LockedMixer mixer = CurrentMixer();
    // One lock spans both queries, so a render on another thread cannot end the voice between
    // them.
    return mixer && mixer->HasMain(*this) && !mixer->IsMainPaused(*this);
}

double AudioSource::GetTime() const {
    const LockedMixer mixer = CurrentMixer();
    return mixer ? mixer->MainTime(*this) : 0.0;
}

void AudioSource::SetTime(double seconds) {
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->SetMainTime(*this, seconds);
    }
}

void AudioSource::OnEnable() {
    if (play_on_enable_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Voices hold their owner as a raw pointer, so none may remain once the source is gone.
    Stop();
}

LockedMixer AudioSource::CurrentMixer() {
    return LockedMixer(Audio::Device());
}

LockedMixer AudioSource::MixerToStart(const AudioClip* clip, const char* operation) const {
    if (clip == nullptr) {
        Log::Warning(std::string("AudioSource on '") + GetSceneObject().GetPath() + "': " + operation +
                     " without a clip; nothing plays");
        return LockedMixer(nullptr);
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource on '") + GetSceneObject().GetPath() + "': " + operation +
                     " while disabled or inactive; nothing plays");
        return LockedMixer(nullptr);
    }
    // The lock is taken only after the checks pass, so the warnings above are logged without
    // holding up rendering.
    return CurrentMixer();
}

void AudioSource::ApplySettings() {
    // Without a device the values stay in settings_ and go along with the next voice started.
    if (const LockedMixer mixer = CurrentMixer()) {
        mixer->ApplySettings(*this, settings_);
    }
}

}  // namespace platform
