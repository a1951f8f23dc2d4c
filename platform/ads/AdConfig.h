// The advertising service's configuration: the addresses the game opens and the drawn adverts' timing, read
// from content/config/ads.json.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// The member initialisers are the built-in defaults that stand in for a missing or unreadable value.
struct AdConfig {
    static constexpr std::size_t kAboutLinkCount =
        5;  // four social pages of the maker, then the privacy policy

    std::string rating_page = "https://longshot-studio.example/rate";
    std::string more_games = "https://longshot-studio.example/games";
    std::string privacy_policy = "https://longshot-studio.example/privacy";  // the consent dialog's default
    std::string terms_and_conditions = "https://longshot-studio.example/terms";
    std::array<std::string, kAboutLinkCount> about_links = {
        "https://longshot-studio.example/follow/friends", "https://longshot-studio.example/follow/posts",
        "https://longshot-studio.example/follow/photos", "https://longshot-studio.example/follow/videos",
        "https://longshot-studio.example/privacy"};
    static constexpr float kMaxRewardedVideoSeconds = 120.0f;  // a longer one is a mistake (milliseconds?)

    float rewarded_video_seconds =
        5.0f;  // how long a rewarded video runs before it pays; above 0, at most 120

    bool operator==(const AdConfig&) const = default;

    // Reads `file`. Never throws: a missing or malformed file, or a missing or faulty field (an address that
    // is not text, a duration that is not a positive number), logs a warning naming the file and the field
    // and keeps the built-in default for what could not be read.
    static AdConfig Load(const std::filesystem::path& file);
    // content/config/ads.json in the content folder the game was built with.
    static std::filesystem::path DefaultFile();
};

}  // namespace platform
