/*
 * Tries the SDL device first and falls back to the headless one when Open returns null.
 */
#include "platform/audio/OpenBestAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> OpenBestAudioDevice(Engine& engine, int sampleRate) {
    if (std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(engine, sampleRate)) {
        return device;
    }
    Log::Warning("audio: playing silently on the headless device; the audio clock follows real time");
    // The failed SDL device was destroyed inside Open, so its registrations are gone before this
    // one makes its own.
    return std::make_unique<NullAudioDevice>(engine, sampleRate);
}

}  // namespace platform
