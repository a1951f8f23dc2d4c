// The thirty-level tables: complete, with the game's exact texts, reward formulas and recommended rifles.
#include <gtest/gtest.h>

#include "data/EconomyManager.h"

namespace SingleSceneTemplate {
namespace {

// A table given fewer values than levels still compiles, padded with empty texts and zeros.
TEST(EconomyManagerTest, EveryLevelHasDataInEveryTable) {
    // Levels are counted from 0 here, so the last index is 29.
    for (std::size_t level = 0; level < EconomyManager::kLevelCount; ++level) {
        EXPECT_FALSE(EconomyManager::_objectiveTxts[level].empty()) << level;
        EXPECT_GT(EconomyManager::_killCountArr[level], 0) << level;
        EXPECT_GT(EconomyManager::_recommendedWeaponArr[level], 0) << level;
    }
    EXPECT_EQ(EconomyManager::kLevelCount, 30u);
    // Pins the end of the table: a text left out further up would shift the others forward and
    // leave this entry empty.
    EXPECT_EQ(EconomyManager::_objectiveTxts.back(), "Fight against those who are trying to take you down");
}

TEST(EconomyManagerTest, ObjectivesKeepTheGamesExactTexts) {
    // Compared letter by letter, including spelling and capitals, so a tidied text fails here.
    // Entries 21 and 26 differ only in the capital of "Mafia".
    const std::pair<std::size_t, const char*> texts[] = {
        {0, "Prisoner has escaped. Stop him"},
        {3, "Handle both of the gangsters before they hurs someone"},
        {5, "Rescue the Hostage. Headshot are best in hostage situations"},
        {12, "Shoot the Tire of the gangsters car and don't let him Escape!"},
        {21, "A Mafia group has gathered to Attack on Police. Take them out!"},
        {26, "A mafia group has gathered to Attack on Police. Take them out!"},
        {28, "It's a breakout! Prisoners are everywhere. Kill them all."},
    };
    for (const auto& [level, text] : texts) {
        EXPECT_EQ(EconomyManager::_objectiveTxts[level], text) << level;
    }
    // These pairs are identical, unlike 21 and 26, so both entries must be changed together.
    EXPECT_EQ(EconomyManager::_objectiveTxts[20], EconomyManager::_objectiveTxts[25]);
    EXPECT_EQ(EconomyManager::_objectiveTxts[22], EconomyManager::_objectiveTxts[27]);
}

TEST(EconomyManagerTest, RewardsFollowTheirFormulasAtEveryLevel) {
    for (int level = 0; level < static_cast<int>(EconomyManager::kLevelCount); ++level) {
        // Experience runs from 10 at index 0 to 300 at index 29, and coins from 100 to 390.
        EXPECT_EQ(EconomyManager::_xpArr[level], 10 * (level + 1)) << level;
        EXPECT_EQ(EconomyManager::_coinsArr[level], 100 + 10 * level) << level;
    }
}

TEST(EconomyManagerTest, KillCountsOfTheLargerLevels) {
    // Samples only: the remaining levels are merely required to be above zero by the first test.
    EXPECT_EQ(EconomyManager::_killCountArr[0], 1);
    EXPECT_EQ(EconomyManager::_killCountArr[19], 7);
    EXPECT_EQ(EconomyManager::_killCountArr[23], 10);
    EXPECT_EQ(EconomyManager::_killCountArr[28], 15);
    EXPECT_EQ(EconomyManager::_killCountArr[29], 6);
}

TEST(EconomyManagerTest, RecommendedRifleRisesInFourBands) {
    for (int level = 0; level < static_cast<int>(EconomyManager::kLevelCount); ++level) {
        // The bands are 0 to 10, 11 to 17, 18 to 24 and 25 to 29. For example, level 17 still asks
        // for rifle 2 and level 18 for rifle 3. The numbers count from 1, one more than the store
        // index.
        const int expected = level <= 10 ? 1 : level <= 17 ? 2 : level <= 24 ? 3 : 4;
        EXPECT_EQ(EconomyManager::_recommendedWeaponArr[level], expected) << level;
    }
}

}  // namespace
}  // namespace SingleSceneTemplate
