// A running headless engine with the null audio device, and helpers to make clips and read the mix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace platform {

class AudioFixture : public EngineFixture {
protected:
    static constexpr int kRate = Mixer::kDefaultSampleRate;

    // The scene goes first, so its sources still find the device when they are disabled.
    ~AudioFixture() override { engine_.GetScenes().UnloadCurrent(); }

    static std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = kRate) {
        return AudioClip::FromSamples("constant", rate, 1,
                                      std::vector<float>(static_cast<std::size_t>(frames), value));
    }
    AudioSource& AddSource(std::shared_ptr<const AudioClip> clip, const std::string& name = "Source") {
        AudioSource& source = scene().CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    Mixer& mixer() { return device_.GetMixer(); }
    // The next `frames` frames of the mix, interleaved left and right.
    std::vector<float> Render(int frames) {
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        mixer().Render(frames, out.data());
        return out;
    }
    static float Left(const std::vector<float>& mix, int frame) {
        return mix[2 * static_cast<std::size_t>(frame)];
    }
    static float Right(const std::vector<float>& mix, int frame) {
        return mix[2 * static_cast<std::size_t>(frame) + 1];
    }
    // Frames of the mix whose left channel is not silent.
    static int SoundingFrames(const std::vector<float>& mix) {
        int count = 0;
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            count += mix[i] != 0.0f ? 1 : 0;
        }
        return count;
    }
    static int FirstSoundingFrame(const std::vector<float>& mix) {
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            if (mix[i] != 0.0f) {
                return static_cast<int>(i / 2);
            }
        }
        return -1;
    }

    NullAudioDevice device_{engine_};
};

}  // namespace platform
