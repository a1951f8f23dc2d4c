/*
 * Holds the pointer to the running audio device and describes AudioSource to the type registry.
 * Device hands out the pointer without owning it, so callers have to allow for null. RegisterTypes
 * ties each field name to a getter and setter pair and each operation name to a method.
 */
#include "platform/audio/Audio.h"

#include <cassert>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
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
    // One of the two must be null: a device can be set when none runs, or cleared, but replacing
    // one takes a call with null first.
    assert((device == nullptr || g_device == nullptr) && "only one audio device may run at a time");
    g_device = device;
}

void Audio::RegisterTypes() {
    TypeRegistry::Get()
        .Register<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::IsLoop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::IsMute, &AudioSource::SetMute)
        .Property("stereoPan", &AudioSource::GetStereoPan, &AudioSource::SetStereoPan)
        .Property("spatialBlend", &AudioSource::GetSpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("playOnEnable", &AudioSource::GetPlayOnEnable, &AudioSource::SetPlayOnEnable)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace platform
