/*
 * Drives the mixer from the engine's clock, with no output buffer.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace platform {

NullAudioDevice::NullAudioDevice(Engine& engine, int sampleRate) : AudioDevice(engine, sampleRate) {}

void NullAudioDevice::BeginFrame() {
    Mixer& mixer = GetMixer();
    pending_frames_ += static_cast<double>(GetEngine().GetClock().UnscaledDelta()) * mixer.SampleRate();
    // At 48000 Hz a delta of 0.01001 s makes about 480.48 frames: 480 are rendered and 0.48 waits.
    const double whole = std::floor(pending_frames_);
    pending_frames_ -= whole;
    mixer.Render(static_cast<int>(whole), nullptr);
}

}  // namespace platform
