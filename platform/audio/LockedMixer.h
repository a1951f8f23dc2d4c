// A main-thread hold on the running device's mixer, so voice calls never overlap a render on another thread.
#pragma once

namespace platform {

class AudioDevice;
class Mixer;

// Holds the device's render lock from construction to destruction (none on the headless device, which
// renders on the main thread). Empty without a device: it tests false and must not be dereferenced. Keep
// it for one change or query only: while it lives the sound card waits.
class LockedMixer {
public:
    explicit LockedMixer(AudioDevice* device);
    ~LockedMixer();
    LockedMixer(const LockedMixer&) = delete;
    LockedMixer& operator=(const LockedMixer&) = delete;

    explicit operator bool() const { return device_ != nullptr; }
    Mixer* operator->() const;

private:
    AudioDevice* device_;
};

}  // namespace platform
