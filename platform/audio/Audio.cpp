#include "platform/audio/Audio.h"

#include <cassert>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

AudioDevice* g_device = nullptr;

}  // namespace

AudioDevice* Audio::Device() {
    return g_device;
}

void Audio::SetDevice(AudioDevice* device) {
    assert((device == nullptr || g_device == nullptr) && "only one audio device may run at a time");
    g_device = device;
}

void Audio::RegisterTypes() {
    TypeRegistry::Get()
        .Register<AudioSource>("AudioSource")
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace platform
