// The game-services identifiers of a deployment (one per achievement, one for the most-kills leaderboard).
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace SingleSceneTemplate {

struct ServicesConfig {
    static constexpr std::size_t kAchievementCount = 8;
    // Each identifier's name, which is also its key in services.json and its built-in value. In the order of
    // Constants::AchievementID.
    static constexpr std::array<std::string_view, kAchievementCount> kAchievementNames = {
        "achievement_first_kill",      "achievement_first_headshot",  "achievement_clear_chapter_1",
        "achievement_clear_chapter_2", "achievement_clear_chapter_3", "achievement_clear_chapter_4",
        "achievement_clear_chapter_5", "achievement_clear_chapter_6"};
    static constexpr std::string_view kLeaderboardName = "leaderboard_most_kills";

    std::array<std::string, kAchievementCount> achievementIds;
    std::string leaderboardId;

    // Every identifier equal to its name: what a deployment without a configuration reports.
    static ServicesConfig Defaults();
    // Reads `file`, a JSON object of name to identifier. Never throws: a missing or malformed file, or a
    // missing, non-text or empty identifier, logs a warning naming the file and the name and keeps the
    // built-in value for what could not be read.
    static ServicesConfig Load(const std::filesystem::path& file);
};

}  // namespace SingleSceneTemplate
