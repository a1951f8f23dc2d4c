// Process-wide entry points of the audio module: the running audio device and the module's type registration.
#pragma once

namespace platform {

class AudioDevice;

class Audio {
public:
    // NOTE: the module's one singleton. Sources are made by scenes, with no owner to hand them a device, so
    // they reach the device that is running through here. An AudioDevice sets it when constructed and clears
    // it when destroyed; null while none runs (tools, and tests of other modules).
    static AudioDevice* Device();

    // Registers AudioSource and its by-name operations (Play, Stop, Pause, UnPause).
    static void RegisterTypes();

private:
    friend class AudioDevice;
    static void SetDevice(AudioDevice* device);
};

}  // namespace platform
