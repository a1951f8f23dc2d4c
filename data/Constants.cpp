// Scene names, fail hints and the configured game-services identifiers.
#include "data/Constants.h"

#include <array>

#include "data/ServicesConfig.h"

namespace SingleSceneTemplate {
namespace {

// Indexed by the value of SceneNameEnum, so the order must follow the enumeration: 2 gives
// "GamePlayScene".
constexpr std::array<std::string_view, 4> kSceneNames = {"LoadingScene", "MainMenu", "GamePlayScene",
                                                         "SplashScene"};

// Hints 4 and 5 share their text: a criminal on foot and one in a car escape alike.
constexpr std::array<std::string_view, 9> kLevelFailHints = {
    "You ran out of Health, shoot fast!",
    "You need to take headshot for instant kill.",
    "Dont kill innocent people.",
    "You have killed wrong guy.",
    "Criminal has escaped, you need to shoot fast.",
    "Criminal has escaped, you need to shoot fast.",
    "You cannot kill Police Officers!",
    "You wasted the Bullet!",
    "Watch out of Sniper!",
};

// The entry at `index`, or the empty value when the index is outside the table.
template <typename Table>
typename Table::value_type EntryOrEmpty(const Table& table, int index) {
    // The sign is tested before the cast to an unsigned type. With the nine hints, 8 is the last
    // index accepted and 9 gives an empty view.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        return {};
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Defined ahead of the references below: statics in one file are initialised in order of
// definition, and those bind to its members.
ServicesConfig Constants::services_ = ServicesConfig::Defaults();

// Each reference is bound once, to the element whose index equals its AchievementID value:
// ClearChapter1 is 2, so chapter 1 uses entry 2. Reordering the enumeration or the configured list
// means changing these indices too.
const std::string& Constants::achievement_first_kill = services_.achievementIds[0];
const std::string& Constants::achievement_first_headshot = services_.achievementIds[1];
const std::string& Constants::achievement_clear_chapter_1 = services_.achievementIds[2];
const std::string& Constants::achievement_clear_chapter_2 = services_.achievementIds[3];
const std::string& Constants::achievement_clear_chapter_3 = services_.achievementIds[4];
const std::string& Constants::achievement_clear_chapter_4 = services_.achievementIds[5];
const std::string& Constants::achievement_clear_chapter_5 = services_.achievementIds[6];
const std::string& Constants::achievement_clear_chapter_6 = services_.achievementIds[7];
const std::string& Constants::leaderboard_most_kills = services_.leaderboardId;

// The view is copied into a string first because it need not end in a null character. A negative
// index keeps its minus sign in the key.
std::string Constants::IndexedKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

std::string_view Constants::SceneName(SceneNameEnum scene) {
    return EntryOrEmpty(kSceneNames, static_cast<int>(scene));
}

std::string_view Constants::LevelFailHintTexts(LevelFailHintEnum failHint) {
    return EntryOrEmpty(kLevelFailHints, static_cast<int>(failHint));
}

// Returns a copy, so a caller that keeps it does not see a later load, unlike one that uses the
// named references.
std::string Constants::GetAchievementID(AchievementID achievement) {
    return EntryOrEmpty(services_.achievementIds, static_cast<int>(achievement));
}

const std::string& Constants::GetLeaderBoardID() {
    return services_.leaderboardId;
}

void Constants::LoadServicesConfig(const std::filesystem::path& contentDir) {
    // Assigns into the existing object instead of replacing it, which is what lets the references
    // bound above show the loaded identifiers.
    services_ = ServicesConfig::Load(contentDir / "config" / "services.json");
}

void Constants::UseBuiltInServicesConfig() {
    services_ = ServicesConfig::Defaults();
}

}  // namespace SingleSceneTemplate
