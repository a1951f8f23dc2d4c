// Weapon records, the upgrade accessor and the weapon numbering against the level tables.
#include <gtest/gtest.h>

#include "data/EconomyManager.h"
#include "data/PlayerPrefManager.h"
#include "data/WeaponModel.h"
#include "platform/store/Prefs.h"
#include "tests/support/CleanProcessState.h"

namespace {

using CatalogueTest = testing_support::CleanProcessTest;

using SingleSceneTemplate::EconomyManager;

TEST_F(CatalogueTest, AttributesTakeTheirValuesInOrder) {
    // The values all differ, so two arguments stored in each other's place would show. They are
    // exact in binary, which allows comparison without a tolerance.
    const WeaponModel::Attributes attributes(2.5f, 300.0f, 0.75f, 5.0f, 1200);
    EXPECT_EQ(attributes.ZOOM(), 2.5f);
    EXPECT_EQ(attributes.RANGE(), 300.0f);
    EXPECT_EQ(attributes.FIRERATE(), 0.75f);
    EXPECT_EQ(attributes.CLIPSIZE(), 5.0f);
    EXPECT_EQ(attributes.PRICE(), 1200);

    const WeaponModel::Attributes empty;
    EXPECT_EQ(empty.ZOOM(), 0.0f);
    EXPECT_EQ(empty.PRICE(), 0);
    // Building attributes alone adds nothing to the shared table of weapon models.
    EXPECT_TRUE(EconomyManager::_weaponsEconomyModels.empty());
}

TEST_F(CatalogueTest, UpgradeIndexDefaultsToZeroAndSavingStoresOneForThatRifleOnly) {
    EXPECT_EQ(PlayerPrefManager::getUpdateIndexOfWeapon(2), 0);
    PlayerPrefManager::saveUpdateIndexOfWeapon(2);
    // Saving a second time still leaves 1: the call stores a fixed value and does not count up.
    PlayerPrefManager::saveUpdateIndexOfWeapon(2);
    EXPECT_EQ(PlayerPrefManager::getUpdateIndexOfWeapon(2), 1);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(platform::Prefs::GetInt("KEY_UPGRADE_INDEX_WEAPON2", -1), 1);
    EXPECT_EQ(PlayerPrefManager::getUpdateIndexOfWeapon(1), 0);
}

// The recommendation is a weapon number (store index + 1), satisfied by that rifle or a stronger one.
TEST_F(CatalogueTest, Level25IsSatisfiedOnlyFromStoreIndexThree) {
    const int recommended = EconomyManager::_recommendedWeaponArr[25];
    for (int storeIndex = 0; storeIndex < 6; ++storeIndex) {
        // Level 25 asks for weapon number 4. Store index 2 is weapon 3 and falls short, while
        // index 3 is weapon 4 and is enough.
        EXPECT_EQ(storeIndex + 1 >= recommended, storeIndex >= 3) << storeIndex;
    }
}

}  // namespace
