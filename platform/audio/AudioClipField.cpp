/*
 * Turns a sound field of a scene into a clip and back. Read takes the string from the JSON value,
 * builds a path under sounds/ and loads that file, while Write stores just the clip's name.
 */
#include "platform/audio/AudioClipField.h"

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"

namespace platform {

bool FieldTraits<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& v,
                                                         std::shared_ptr<const AudioClip>& out,
                                                         FieldSite& site, std::string& error) {
    std::string name;
    if (!FieldTraits<std::string>::Read(v, name, site, error)) {
        return false;
    }
    const std::filesystem::path file = ContentPath::Resolve("sounds/" + name + ".wav");
    out = std::filesystem::exists(file) ? WavFile::Load(file) : nullptr;
    // This covers an absent file and a null result from Load alike; Read still succeeds with a
    // null clip, and only a value that fails the string read makes it return false.
    if (out == nullptr) {
        Log::Warning("sound '" + name + "' (" + file.string() + ") is missing; the source stays silent");
    }
    return true;
}

nlohmann::json FieldTraits<std::shared_ptr<const AudioClip>>::Write(
    const std::shared_ptr<const AudioClip>& v) {
    return v ? nlohmann::json(v->GetName()) : nlohmann::json(nullptr);
}

}  // namespace platform
