// Picks the audio device the game runs with: the sound card when there is one, the headless device otherwise.
#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace platform {

// The SDL device at `sampleRate`; without a sound card the headless device, with a warning, so the game
// runs silent and its audio clock follows real time. Call it with no other device running.
std::unique_ptr<AudioDevice> OpenBestAudioDevice(Engine& engine, int sampleRate = Mixer::kDefaultSampleRate);

}  // namespace platform
