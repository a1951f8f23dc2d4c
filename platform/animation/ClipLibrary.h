// The content folder's animation clips by name (clips/<name>.json), each file read once.
#pragma once

#include <memory>
#include <string>

namespace platform {

class AnimationClip;

// NOTE: the module's cache of clips is process-wide, so that every Animation naming a clip shares one copy
// and a missing or broken clip is reported once, however many objects name it. It holds failures too.
class ClipLibrary {
public:
    // The clip `name`; null when the content folder has no such clip (a warning naming it, the first time)
    // or its file is broken (an error naming the file and the reason, the first time).
    static std::shared_ptr<const AnimationClip> Load(const std::string& name);
    // Forgets every clip and failure, so that the next Load reads the files again.
    static void Clear();
};

}  // namespace platform
