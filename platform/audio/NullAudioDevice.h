// The headless audio device: renders without output, keeping the audio clock in step with real time.
#pragma once

#include "platform/audio/AudioDevice.h"

namespace platform {

// Each frame renders exactly the frames the frame's unscaled delta covers, carrying the fraction of a frame
// to the next one, so the audio clock follows real time (not the time scale) and loses nothing over a run.
// Voices start, end, loop and pause just as they would on a sound card.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Engine& engine, int sampleRate = Mixer::kDefaultSampleRate);

    void BeginFrame() override;

private:
    double pending_frames_ = 0.0;  // the fraction of a frame not rendered yet
};

}  // namespace platform
