/*
 * Turns a list of clip names into loaded clips, and reads and writes that list as JSON. Read
 * checks the whole array before it builds the list, which loads the clips; Write gives back the
 * names alone.
 */
#include "platform/animation/AnimationClipList.h"

#include "platform/animation/ClipLibrary.h"

namespace platform {

AnimationClipList::AnimationClipList(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) {
        // A clip that fails to load leaves no gap, so an index into the clips need not match the
        // same index into the names.
        if (std::shared_ptr<const AnimationClip> clip = ClipLibrary::Load(name)) {
            clips_.push_back(std::move(clip));
        }
    }
}

bool FieldTraits<AnimationClipList>::Read(const nlohmann::json& v, AnimationClipList& out, FieldSite&,
                                          std::string& error) {
    if (!v.is_array()) {
        error = "expects a list of clip names, got " + detail::JsonKind(v);
        return false;
    }
    // Names are gathered here first, so a bad element leaves the output as it was and loads
    // nothing.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string() || v[i].get<std::string>().empty()) {
            error = "element " + std::to_string(i) + ": expects a clip name, got " +
                    (v[i].is_string() ? std::string("an empty text") : detail::JsonKind(v[i]));
            return false;
        }
        names.push_back(v[i].get<std::string>());
    }
    out = AnimationClipList(std::move(names));
    return true;
}

nlohmann::json FieldTraits<AnimationClipList>::Write(const AnimationClipList& v) {
    return v.GetNames();
}

}  // namespace platform
