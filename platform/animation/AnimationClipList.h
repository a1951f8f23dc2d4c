// The clips an Animation component holds, as a scene file names them, and how the file's list is read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace platform {

class AnimationClip;

class AnimationClipList {
public:
    AnimationClipList() = default;
    // Loads each named clip through ClipLibrary. A clip that cannot be had keeps its name here (so the
    // list reads back as written) and plays nothing; the library has reported why.
    explicit AnimationClipList(std::vector<std::string> names);

    const std::vector<std::string>& GetNames() const { return names_; }
    // The clips that could be had, in list order.
    const std::vector<std::shared_ptr<const AnimationClip>>& GetClips() const { return clips_; }

private:
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

// In a scene file: a list of clip names, ["Fire", "Ready", "Reload"].
template <>
struct FieldTraits<AnimationClipList> {
    static constexpr const char* kKind = "clips";
    static bool Read(const nlohmann::json& v, AnimationClipList& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const AnimationClipList& v);
};

}  // namespace platform
