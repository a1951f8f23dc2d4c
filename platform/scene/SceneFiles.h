// Scenes as data: JSON scene files under content/scenes/, read into a scene before it starts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneManager.h"

namespace platform {

// The format is described in platform/scene/README.md. A file loads whole or not at all: the first error
// fails the load with "<file>: <JSON pointer>: <reason>", logged and returned.
class SceneFiles {
public:
    // Fills `scene`, which must not be running yet, from the scene file at `file`. After a failure the
    // scene holds a partial build and is to be thrown away, as the SceneManager does with a failed builder.
    static bool Load(Scene& scene, const std::filesystem::path& file, std::string& error);
    // A builder for SceneManager::Register that loads `file`; the scene manager logs its failure.
    static SceneBuilder Builder(std::filesystem::path file);
    // <content>/scenes/<sceneName>.json
    static std::filesystem::path PathOf(std::string_view sceneName);
    // Makes `scenes` load "X" from PathOf("X") when no code-registered builder has that name and the file
    // exists.
    static void InstallFallback(SceneManager& scenes);
    // The names of the scene files in <content>/scenes, sorted; none when the folder cannot be read.
    static std::vector<std::string> Names();
    // Names() as a sentence for messages: "the scenes in <folder> are A, B" or that there are none.
    static std::string Listing();

private:
    static bool Read(Scene& scene, const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
