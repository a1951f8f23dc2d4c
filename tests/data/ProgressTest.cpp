// The progress summary: fresh-install defaults, stored values, and reading without writing.
#include <gtest/gtest.h>

#include "data/Progress.h"
#include "platform/store/PrefsStore.h"

namespace {

TEST(ProgressTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    // The store starts empty and lives in memory, so the test does not depend on saved games.
    const std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::InMemory();
    const Progress progress = Progress::Read(*store);
    EXPECT_EQ(progress.coins, 0);
    EXPECT_EQ(progress.xp, 0);
    EXPECT_EQ(progress.kills, 0);
    EXPECT_EQ(progress.levelsUnlocked, 0);
    EXPECT_EQ(progress.chapterUnlocked, (std::array<bool, 6>{}));
    // Without a second argument four rifles are reported, the first owned although nothing is
    // stored.
    EXPECT_EQ(progress.riflesOwned, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(progress.equippedWeapon, 0);
    EXPECT_EQ(progress.soundVolume, 0.8f);
    EXPECT_EQ(progress.musicVolume, 0.4f);
    EXPECT_EQ(progress.quality, 1.0f);
    // Defaults are only returned, not written back, so reading a summary leaves the store as it
    // was.
    EXPECT_TRUE(store->Entries().empty());
}

TEST(ProgressTest, StoredValuesAreReadUnderTheGamesKeys) {
    const std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::InMemory();
    store->SetInt("Coins", 120);
    store->SetInt("XP", 30);
    store->SetInt("Kills", 4);
    store->SetInt("LevelsUnlocked", 6);
    store->SetInt("ChapterUnlocked0", 1);
    store->SetInt("ChapterUnlocked5", 1);
    store->SetInt("KEY_WEAPON_PURCHASED0", 0);  // rifle 0 counts as owned whatever is stored
    store->SetInt("KEY_WEAPON_PURCHASED2", 1);
    // Lies beyond the default four rifles and shows up only because six are asked for below.
    store->SetInt("KEY_WEAPON_PURCHASED5", 1);
    store->SetInt("equiepdWeapon", 2);
    store->SetFloat("Sound", 0.5f);
    // A stored zero must survive and not be taken for a missing key, which would give 0.4.
    store->SetFloat("Music", 0.0f);
    store->SetFloat("Quality", 0.25f);

    // The second argument sets how many rifles are looked up, and so the length of riflesOwned.
    const Progress progress = Progress::Read(*store, 6);
    EXPECT_EQ(progress.coins, 120);
    EXPECT_EQ(progress.xp, 30);
    EXPECT_EQ(progress.kills, 4);
    EXPECT_EQ(progress.levelsUnlocked, 6);
    // Only the first and last chapters were stored, so a lookup shifted by one would show at
    // either end.
    EXPECT_EQ(progress.chapterUnlocked, (std::array<bool, 6>{true, false, false, false, false, true}));
    EXPECT_EQ(progress.riflesOwned, (std::vector<bool>{true, false, true, false, false, true}));
    // This is the store index as saved, not the weapon number, which is one higher.
    EXPECT_EQ(progress.equippedWeapon, 2);
    EXPECT_EQ(progress.soundVolume, 0.5f);
    EXPECT_EQ(progress.musicVolume, 0.0f);
    EXPECT_EQ(progress.quality, 0.25f);
}

}  // namespace
