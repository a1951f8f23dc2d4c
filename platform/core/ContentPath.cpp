/*
 * Holds one process-wide content root, which SetRoot replaces and Resolve puts in front of
 * relative paths.
 */
#include "platform/core/ContentPath.h"

namespace platform {
namespace {

std::filesystem::path& RootStorage() {
    // Built on first use, so it works during static initialisation too.
    static std::filesystem::path root = SNIPER_CONTENT_DIR;
    return root;
}

}  // namespace

const std::filesystem::path& ContentPath::Root() {
    return RootStorage();
}

void ContentPath::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
}

std::filesystem::path ContentPath::Resolve(const std::filesystem::path& relative) {
    // An absolute argument replaces the root instead of extending it.
    return RootStorage() / relative;
}

}  // namespace platform
