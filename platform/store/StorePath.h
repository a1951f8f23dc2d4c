// Where the player's progress file lives: a given folder, else the user's data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class StorePath {
public:
    static constexpr std::string_view kFileName = "progress.db";

    // Answers an environment variable's value, nullopt when unset; passed in so tests need not touch the real
    // environment.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // The store file inside the first folder that is set: `data_dir` (the command-line option), then
    // $SNIPER_DATA_DIR, then $XDG_DATA_HOME/sniper, then $HOME/.local/share/sniper. Empty variables count as
    // unset, and so does a relative XDG_DATA_HOME, which the XDG rules say to ignore. Nullopt when none is
    // set (no HOME): the caller must ask for a folder.
    static std::optional<std::filesystem::path> Resolve(const std::optional<std::filesystem::path>& data_dir,
                                                        const Environment& environment);
    // The environment of this process.
    static std::optional<std::string> ProcessEnvironment(std::string_view name);
};

}  // namespace platform
