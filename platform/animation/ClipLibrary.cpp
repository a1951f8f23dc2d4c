/*
 * Maps clip names to loaded clips and remembers each result. Load looks in the shared map first
 * and calls Read only for a name it has not met; Read checks the name, resolves the path and
 * leaves parsing to ClipFile. Clear empties the map, but clips still held through a shared_ptr
 * live on.
 */
#include "platform/animation/ClipLibrary.h"

#include <filesystem>
#include <map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    return cache;
}

// A name maps to one file of the clips folder: no folders, no way out of it.
bool IsClipName(const std::string& name) {
    // Refusing a leading dot rules out ".." as well as hidden files.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

std::shared_ptr<const AnimationClip> Read(const std::string& name) {
    if (!IsClipName(name)) {
        Log::Error("\"" + name +
                   "\" is not an animation clip name (a file name in clips/); it plays nothing");
        return nullptr;
    }
    const std::filesystem::path file =
        ContentPath::Resolve(std::filesystem::path("clips") / (name + ".json"));
    // With an error code, exists returns false on a file system error instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Warning("no animation clip \"" + name + "\" (" + file.string() + "); it plays nothing");
        return nullptr;
    }
    return ClipFile::Load(file, name);
}

}  // namespace

std::shared_ptr<const AnimationClip> ClipLibrary::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    return cache.emplace(name, Read(name)).first->second;
}

void ClipLibrary::Clear() {
    Cache().clear();
}

}  // namespace platform
