#include "platform/audio/Audio.h"

#include <cassert>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

AudioDevice* g_device = nullptr;

}  // namespace

// A clip in a scene file is the name of a sound under content/sounds ("click" reads sounds/click.wav). A
// missing sound is logged and leaves the source silent rather than failing the scene: sounds are assets
// that a build may lack.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static constexpr const char* kKind = "sound";
    static bool Read(const nlohmann::json& v, std::shared_ptr<const AudioClip>& out, FieldSite& site,
                     std::string& error) {
        std::string name;
        if (!FieldTraits<std::string>::Read(v, name, site, error)) {
            return false;
        }
        const std::filesystem::path file = ContentPath::Resolve("sounds/" + name + ".wav");
        out = std::filesystem::exists(file) ? WavFile::Load(file) : nullptr;
        if (out == nullptr) {
            Log::Warning("sound '" + name + "' (" + file.string() + ") is missing; the source stays silent");
        }
        return true;
    }
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& v) {
        return v ? nlohmann::json(v->GetName()) : nlohmann::json(nullptr);
    }
};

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
