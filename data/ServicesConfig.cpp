// Reading the game-services identifiers from JSON, with a warning and the built-in value for each fault.
#include "data/ServicesConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"

namespace SingleSceneTemplate {
namespace {

void Warn(const std::filesystem::path& file, std::string_view problem) {
    platform::Log::Warning("services config " + file.string() + ": " + std::string(problem));
}

// What keeps the entry at `it` from being used as an identifier; null when nothing does.
const char* Problem(const nlohmann::json& root, nlohmann::json::const_iterator it) {
    // The end test must come first, because an end iterator cannot be dereferenced.
    if (it == root.end()) {
        return "is missing";
    }
    if (!it->is_string()) {
        return "is not text";
    }
    // get_ref throws on a value of another type, so this relies on the text check above.
    return it->get_ref<const std::string&>().empty() ? "is empty" : nullptr;
}

// Overwrites `target` only with a usable identifier. The caller must pass it already holding the
// built-in value, since the warning prints it and a fault leaves it in place.
void ReadIdentifier(const nlohmann::json& root, const std::filesystem::path& file, std::string_view name,
                    std::string& target) {
    const auto it = root.find(name);
    if (const char* problem = Problem(root, it)) {
        Warn(file, "\"" + std::string(name) + "\" " + problem + "; using the built-in " + target);
        return;
    }
    target = it->get<std::string>();
}

// Handles faults of the file as a whole, each giving one warning and an empty result.
std::optional<nlohmann::json> Parse(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        Warn(file, "cannot be read; using the built-in identifiers");
        return std::nullopt;
    }
    try {
        nlohmann::json root = nlohmann::json::parse(stream);
        // A valid document can still be an array or a number. Looking up names in one would find
        // nothing and report all nine identifiers as missing instead of the real cause.
        if (root.is_object()) {
            return root;
        }
        Warn(file, "does not hold a JSON object; using the built-in identifiers");
    } catch (const nlohmann::json::exception& error) {
        Warn(file, std::string("is not valid JSON (") + error.what() + "); using the built-in identifiers");
    }
    return std::nullopt;
}

}  // namespace

ServicesConfig ServicesConfig::Defaults() {
    ServicesConfig config;
    for (std::size_t i = 0; i < kAchievementCount; ++i) {
        config.achievementIds[i] = kAchievementNames[i];
    }
    config.leaderboardId = kLeaderboardName;
    return config;
}

// Starts from the defaults so that each identifier falls back by itself: if one achievement entry
// is empty, the other seven and the leaderboard still come from the file.
ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
    ServicesConfig config = Defaults();
    const std::optional<nlohmann::json> root = Parse(file);
    if (!root) {
        return config;
    }
    for (std::size_t i = 0; i < kAchievementCount; ++i) {
        ReadIdentifier(*root, file, kAchievementNames[i], config.achievementIds[i]);
    }
    ReadIdentifier(*root, file, kLeaderboardName, config.leaderboardId);
    return config;
}

}  // namespace SingleSceneTemplate
