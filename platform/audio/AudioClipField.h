// Sound fields of scene files: a clip of the content folder by name.
#pragma once

#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"

namespace platform {

class AudioClip;

// A clip in a scene file is the name of a sound under content/sounds ("click" reads sounds/click.wav). A
// missing sound is logged and leaves the field empty rather than failing the scene: sounds are assets that
// a build may lack.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static constexpr const char* kKind = "sound";
    static bool Read(const nlohmann::json& v, std::shared_ptr<const AudioClip>& out, FieldSite& site,
                     std::string& error);
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& v);
};

}  // namespace platform
