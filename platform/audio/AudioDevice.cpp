/*
 * Ties a device's lifetime to the engine: construction registers it as process device, engine
 * system and audio clock, and destruction withdraws it from each.
 */
#include "platform/audio/AudioDevice.h"

#include <cassert>

#include "platform/audio/Audio.h"

namespace platform {

AudioDevice::AudioDevice(Engine& engine, int sampleRate) : engine_(engine), mixer_(sampleRate) {
    Audio::SetDevice(this);
    engine_.AddSystem(*this);
    engine_.GetClock().SetAudioClock(this);
}

AudioDevice::~AudioDevice() {
    assert(Engine::Exists() && &Engine::Current() == &engine_ &&
           "an audio device must not outlive its engine");
    engine_.GetClock().SetAudioClock(nullptr);
    engine_.RemoveSystem(*this);
    Audio::SetDevice(nullptr);
}

double AudioDevice::AudioTime() const {
    // The time is copied while rendering is held off, since a device's own thread may be advancing
    // the frame count.
    LockRendering();
    const double time = mixer_.Time();
    UnlockRendering();
    return time;
}

}  // namespace platform
