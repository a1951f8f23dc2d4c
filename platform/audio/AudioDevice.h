// The audio output the engine runs with: it owns the mixer, paces it and is the engine's audio clock.
#pragma once

#include "platform/audio/Mixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace platform {

// A device joins the engine's frame and becomes its audio clock and the process's device (Audio::Device())
// when constructed, and leaves all three when destroyed; it must be destroyed before its engine. Concrete
// devices decide when the mixer renders: the headless one on each frame, a sound card from its callback
// (see the threading warning on Mixer). Main-thread code reaches the mixer of a running device through a
// LockedMixer, which takes the device's render lock.
class AudioDevice : public EngineSystem, public AudioClockSource {
public:
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mixer without the render lock: for the device's own rendering and for tests of the headless one.
    Mixer& GetMixer() { return mixer_; }
    const Mixer& GetMixer() const { return mixer_; }
    // Seconds of audio the device has rendered, read under the render lock.
    double AudioTime() const override;

protected:
    AudioDevice(Engine& engine, int sampleRate);

    Engine& GetEngine() const { return engine_; }

private:
    friend class LockedMixer;
    // A device that renders on its own thread holds that thread off between these; the headless one needs
    // nothing, rendering where the voice calls are made.
    virtual void LockRendering() const {}
    virtual void UnlockRendering() const {}

    Engine& engine_;
    Mixer mixer_;
};

}  // namespace platform
