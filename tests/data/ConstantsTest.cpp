// Scene names, level-fail hints, composite keys and achievement identifiers.
#include <gtest/gtest.h>

#include "data/Constants.h"

namespace SingleSceneTemplate {
namespace {

using Hint = Constants::LevelFailHintEnum;
using Scene = Constants::SceneNameEnum;

TEST(ConstantsTest, SceneNamesAreTheEnumeratorNames) {
    EXPECT_EQ(Constants::SceneName(Scene::LoadingScene), "LoadingScene");
    EXPECT_EQ(Constants::SceneName(Scene::MainMenu), "MainMenu");
    EXPECT_EQ(Constants::SceneName(Scene::GamePlayScene), "GamePlayScene");
    EXPECT_EQ(Constants::SceneName(Scene::SplashScene), "SplashScene");
    // A value that matches no scene gives an empty name, so callers can test for it.
    EXPECT_EQ(Constants::SceneName(static_cast<Scene>(4)), "");
}

TEST(ConstantsTest, EachFailHintHasItsTextAndOthersAreEmpty) {
    // Two hints, CRIMINAL_ESCAPED and CRIMINAL_CAR_ESCAPED, share one text, so a hint cannot be
    // recovered from its text.
    const std::pair<Hint, const char*> hints[] = {
        {Hint::PLAYER_DEATH, "You ran out of Health, shoot fast!"},
        {Hint::HEADSHOT, "You need to take headshot for instant kill."},
        {Hint::INNOCENTKILL, "Dont kill innocent people."},
        {Hint::WRONG_GUY, "You have killed wrong guy."},
        {Hint::CRIMINAL_ESCAPED, "Criminal has escaped, you need to shoot fast."},
        {Hint::CRIMINAL_CAR_ESCAPED, "Criminal has escaped, you need to shoot fast."},
        {Hint::POLICE_KILL, "You cannot kill Police Officers!"},
        {Hint::WASTED_BULLET, "You wasted the Bullet!"},
        {Hint::SNIPER_DEATH, "Watch out of Sniper!"},
    };
    for (const auto& [hint, text] : hints) {
        // The number is printed on failure because the text alone would not tell those two hints
        // apart.
        EXPECT_EQ(Constants::LevelFailHintTexts(hint), text) << static_cast<int>(hint);
    }
    // Tries a value beyond the nine listed hints and one below zero, so that a lookup by position
    // has to check both ends.
    EXPECT_EQ(Constants::LevelFailHintTexts(static_cast<Hint>(9)), "");
    EXPECT_EQ(Constants::LevelFailHintTexts(static_cast<Hint>(-1)), "");
}

TEST(ConstantsTest, CompositeKeysAppendTheIndexWithoutSeparator) {
    // Without a separator a base key must not end in a digit: "A1" with 2 and "A" with 12 would
    // both become "A12". These keys address saved values, so adding a separator would lose what
    // players have stored.
    EXPECT_EQ(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, 2), "KEY_WEAPON_PURCHASED2");
    EXPECT_EQ(Constants::IndexedKey(Constants::chapterUnlocked, 3), "ChapterUnlocked3");
    // An index of two digits is appended whole.
    EXPECT_EQ(Constants::IndexedKey(Constants::KEY_UPGRADE_INDEX_WEAPON, 12), "KEY_UPGRADE_INDEX_WEAPON12");
    EXPECT_EQ(Constants::KEY_EQUIPED_WEAPON, "equiepdWeapon");  // saved games hold this spelling
}

TEST(ConstantsTest, AchievementIdentifiersDefaultToTheirNamesAndAreEmptyOutOfRange) {
    using Achievement = Constants::AchievementID;
    // No configuration is loaded in this test, so the built-in identifiers apply.
    EXPECT_EQ(Constants::GetAchievementID(Achievement::FirstKill), "achievement_first_kill");
    EXPECT_EQ(Constants::GetAchievementID(Achievement::FirstHeadShot), "achievement_first_headshot");
    EXPECT_EQ(Constants::GetAchievementID(Achievement::ClearChapter1), "achievement_clear_chapter_1");
    EXPECT_EQ(Constants::GetAchievementID(Achievement::ClearChapter6), "achievement_clear_chapter_6");
    EXPECT_EQ(Constants::GetLeaderBoardID(), "leaderboard_most_kills");
    // The named constant and the lookup by enumerator must agree, since code can use either.
    EXPECT_EQ(Constants::achievement_clear_chapter_3, "achievement_clear_chapter_3");
    // Two kill achievements and six chapters take the values 0 to 7, so 8 is the first one
    // outside.
    EXPECT_EQ(Constants::GetAchievementID(static_cast<Achievement>(8)), "");
    EXPECT_EQ(Constants::GetAchievementID(static_cast<Achievement>(-1)), "");
}

}  // namespace
}  // namespace SingleSceneTemplate
