// Resolution of the progress file's folder from the option and the environment.
#include "platform/store/StorePath.h"

#include <cstdlib>

namespace platform {
namespace {

std::optional<std::filesystem::path> Folder(const StorePath::Environment& environment,
                                            std::string_view name) {
    std::optional<std::string> value = environment(name);
    // Unset and empty give the same answer, so DataFolder can simply move on to its next source.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(*value);
}

std::optional<std::filesystem::path> DataFolder(const std::optional<std::filesystem::path>& data_dir,
                                                const StorePath::Environment& environment) {
    // An empty path counts as not given. This folder and the next are used exactly as they stand,
    // relative or not, with no subfolder added.
    if (data_dir && !data_dir->empty()) {
        return data_dir;
    }
    if (std::optional<std::filesystem::path> folder = Folder(environment, "SNIPER_DATA_DIR")) {
        return folder;
    }
    // A relative path falls through to HOME. An absolute one gets a subfolder: /data here leads to
    // /data/sniper/progress.db, while /data in SNIPER_DATA_DIR leads to /data/progress.db.
    if (std::optional<std::filesystem::path> xdg = Folder(environment, "XDG_DATA_HOME");
        xdg && xdg->is_absolute()) {
        return *xdg / "sniper";
    }
    if (std::optional<std::filesystem::path> home = Folder(environment, "HOME")) {
        return *home / ".local" / "share" / "sniper";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> StorePath::Resolve(const std::optional<std::filesystem::path>& data_dir,
                                                        const Environment& environment) {
    std::optional<std::filesystem::path> folder = DataFolder(data_dir, environment);
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kFileName;
}

std::optional<std::string> StorePath::ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary.
    // The result is copied because a later change to the environment may invalidate the pointer.
    const char* value = std::getenv(std::string(name).c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace platform
