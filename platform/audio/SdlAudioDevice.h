// The sound-card audio device: SDL2 pulls the mix from its own thread; the audio clock is what it took.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Opens the system's default output as float stereo at the mixer's rate; SDL converts to whatever the
// hardware takes, so the mixer's rate holds whatever the card runs at. SDL's callback renders exactly the
// frames it asks for, under SDL's device lock, which LockedMixer takes on the main thread too.
class SdlAudioDevice : public AudioDevice {
public:
    // The running device, or null with a warning naming SDL's reason when no output can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(Engine& engine, int sampleRate = Mixer::kDefaultSampleRate);

    ~SdlAudioDevice() override;

private:
    SdlAudioDevice(Engine& engine, int sampleRate);

    // False, with the reason logged, when SDL has no output to give.
    bool Start();
    void LockRendering() const override;
    void UnlockRendering() const override;

    bool audio_initialised_ = false;  // SDL's audio subsystem, counted per user, is ours to quit
    std::uint32_t device_id_ = 0;     // SDL's device, 0 until opened
};

}  // namespace platform
