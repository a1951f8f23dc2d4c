// Fixed names of the game: stored keys, button tags, scenes, fail hints and game-services identifiers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace SingleSceneTemplate {

struct ServicesConfig;

class Constants {
public:
    // Names of the stored keys; their types and defaults are fixed where they are read. A prefix key is
    // completed by IndexedKey.
    static constexpr std::string_view isFirstTime = "isFirstTime";
    static constexpr std::string_view coins = "Coins";
    static constexpr std::string_view xp = "XP";
    static constexpr std::string_view kills = "Kills";
    static constexpr std::string_view quality = "Quality";
    static constexpr std::string_view sound = "Sound";
    static constexpr std::string_view music = "Music";
    static constexpr std::string_view rateUs = "RateUs";
    static constexpr std::string_view rateCount = "RateCount";
    static constexpr std::string_view levelsUnlocked = "LevelsUnlocked";
    static constexpr std::string_view chapterUnlocked = "ChapterUnlocked";  // prefix: + chapter index
    static constexpr std::string_view firstKill = "FirstKill";
    static constexpr std::string_view firstHeadshot = "FirstHeadshot";
    static constexpr std::string_view KEY_EQUIPED_WEAPON = "equiepdWeapon";
    static constexpr std::string_view KEY_WEAPON_PURCHASED = "KEY_WEAPON_PURCHASED";  // prefix: + store index
    static constexpr std::string_view KEY_UPGRADE_INDEX_WEAPON =
        "KEY_UPGRADE_INDEX_WEAPON";  // prefix: + store index

    // A prefix key completed by the decimal index with no separator: ("ChapterUnlocked", 3) is
    // "ChapterUnlocked3".
    static std::string IndexedKey(std::string_view prefix, int index);

    // Button tags; each value equals its name. Handlers serving several buttons compare the pressed one's
    // tag.
    static constexpr std::string_view TAG_BTN_STORE_PREV_WEPN = "TAG_BTN_STORE_PREV_WEPN";
    static constexpr std::string_view TAG_BTN_STORE_NEXT_WEPN = "TAG_BTN_STORE_NEXT_WEPN";
    static constexpr std::string_view TAG_BTN_LVLEND_NEXT = "TAG_BTN_LVLEND_NEXT";
    static constexpr std::string_view TAG_BTN_LVLEND_HOME = "TAG_BTN_LVLEND_HOME";
    static constexpr std::string_view TAG_BTN_LVLEND_RETRY = "TAG_BTN_LVLEND_RETRY";
    static constexpr std::string_view TAG_BTN_OBJECTIVE_START = "TAG_BTN_OBJECTIVE_START";
    static constexpr std::string_view TAG_BTN_PAUSE_RESUME = "TAG_BTN_PAUSE_RESUME";
    static constexpr std::string_view TAG_BTN_PAUSE_RESTART = "TAG_BTN_PAUSE_RESTART";
    static constexpr std::string_view TAG_BTN_PAUSE_HOME = "TAG_BTN_PAUSE_HOME";
    // Carried by menu buttons, which report themselves by index instead, so nothing compares these.
    static constexpr std::string_view TAG_BTN_MMPLAY = "TAG_BTN_MMPLAY";
    static constexpr std::string_view TAG_BTN_MMSTORE = "TAG_BTN_MMSTORE";
    static constexpr std::string_view TAG_BTN_MMABOUTUS = "TAG_BTN_MMABOUTUS";
    static constexpr std::string_view TAG_BTN_ABOUTUS_BACK = "TAG_BTN_ABOUTUS_BACK";
    static constexpr std::string_view TAG_BTN_LSBACK = "TAG_BTN_LSBACK";
    static constexpr std::string_view TAG_BTN_LSPlAY = "TAG_BTN_LSPlAY";
    static constexpr std::string_view TAG_BTN_STBACK = "TAG_BTN_STBACK";

    // The enumerator's name is the name of the scene loaded for it.
    enum class SceneNameEnum : int { LoadingScene = 0, MainMenu = 1, GamePlayScene = 2, SplashScene = 3 };
    // The scene's name ("GamePlayScene"); empty for a value outside the enumeration.
    static std::string_view SceneName(SceneNameEnum scene);

    enum class LevelFailHintEnum : int {
        PLAYER_DEATH = 0,
        HEADSHOT = 1,
        INNOCENTKILL = 2,
        WRONG_GUY = 3,
        CRIMINAL_ESCAPED = 4,
        CRIMINAL_CAR_ESCAPED = 5,
        POLICE_KILL = 6,
        WASTED_BULLET = 7,
        SNIPER_DEATH = 8,
    };
    // The hint shown on the level-fail dialog; empty for a value outside 0 to 8.
    static std::string_view LevelFailHintTexts(LevelFailHintEnum failHint);

    enum class AchievementID : int {
        FirstKill = 0,
        FirstHeadShot = 1,
        ClearChapter1 = 2,
        ClearChapter2 = 3,
        ClearChapter3 = 4,
        ClearChapter4 = 5,
        ClearChapter5 = 6,
        ClearChapter6 = 7,
    };
    // The configured identifier of the achievement; empty for a value outside 0 to 7.
    static std::string GetAchievementID(AchievementID achievement);
    // The configured identifier of the most-kills leaderboard.
    static const std::string& GetLeaderBoardID();

    // The configured game-services identifiers by name; read-only views that follow LoadServicesConfig.
    static const std::string& achievement_first_kill;
    static const std::string& achievement_first_headshot;
    static const std::string& achievement_clear_chapter_1;
    static const std::string& achievement_clear_chapter_2;
    static const std::string& achievement_clear_chapter_3;
    static const std::string& achievement_clear_chapter_4;
    static const std::string& achievement_clear_chapter_5;
    static const std::string& achievement_clear_chapter_6;
    static const std::string& leaderboard_most_kills;

    // Takes the identifiers from config/services.json in `contentDir`; start-up calls it once. Until then,
    // and for whatever the file lacks (logged as a warning), each identifier equals its name.
    static void LoadServicesConfig(const std::filesystem::path& contentDir);
    // Back to the built-in identifiers, as before any file was loaded; for tests that share one process.
    static void UseBuiltInServicesConfig();

private:
    static ServicesConfig services_;
};

}  // namespace SingleSceneTemplate
