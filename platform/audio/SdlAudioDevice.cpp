#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cassert>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));
// About 11 ms at 48 kHz: the audio clock moves in steps of one buffer, and shots are scheduled 0.1 s ahead.
constexpr Uint16 kBufferFrames = 512;

// Runs on SDL's audio thread with SDL's device lock held.
void RenderInto(void* mixer, Uint8* stream, int length) {
    assert(length % kBytesPerFrame == 0 && "SDL asked for part of a float stereo frame");
    // SDL allocates its buffers with malloc, aligned for any sample type, floats included.
    static_cast<Mixer*>(mixer)->Render(length / kBytesPerFrame, reinterpret_cast<float*>(stream));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Engine& engine, int sampleRate) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(engine, sampleRate));
    return device->Start() ? std::move(device) : nullptr;
}

SdlAudioDevice::SdlAudioDevice(Engine& engine, int sampleRate) : AudioDevice(engine, sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for the callback to finish, so the mixer outlives every render.
    if (device_id_ != 0) {
        SDL_CloseAudioDevice(device_id_);
    }
    if (audio_initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Start() {
    audio_initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audio_initialised_) {
        SDL_AudioSpec wanted{};
        wanted.freq = GetMixer().SampleRate();
        wanted.format = AUDIO_F32SYS;
        wanted.channels = kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = RenderInto;
        wanted.userdata = &GetMixer();
        // No changes allowed: SDL converts, so every frame asked for is a frame of the mixer's clock.
        device_id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_id_ == 0) {
        Log::Warning(std::string("audio: no sound device could be opened (SDL: ") + SDL_GetError() + ")");
        return false;
    }
    SDL_PauseAudioDevice(device_id_, 0);  // opened paused: start pulling the mix
    return true;
}

void SdlAudioDevice::LockRendering() const {
    SDL_LockAudioDevice(device_id_);
}

void SdlAudioDevice::UnlockRendering() const {
    SDL_UnlockAudioDevice(device_id_);
}

}  // namespace platform
