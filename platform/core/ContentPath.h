// Where the game's content folder (scenes, clips, sounds, fonts, configuration) is found at run time.
#pragma once

#include <filesystem>

namespace platform {

// Defaults to the source tree's content folder, baked in at build time; the executable may point it
// elsewhere (an option or an installed location) before anything is loaded.
class ContentPath {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Root() / relative.
    static std::filesystem::path Resolve(const std::filesystem::path& relative);
};

}  // namespace platform
