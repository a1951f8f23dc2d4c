// Reads animation clips from their JSON files (the format is described in platform/animation/README.md).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AnimationClip;

class ClipFile {
public:
    // The clip in `file`, named `name`; null, with an error naming the file and the reason, when the file
    // cannot be read or breaks the format.
    static std::shared_ptr<const AnimationClip> Load(const std::filesystem::path& file, std::string name);
    // The same from JSON text; `source` names the text in the error.
    static std::shared_ptr<const AnimationClip> Parse(std::string name, std::string_view text,
                                                      const std::string& source);
};

}  // namespace platform
