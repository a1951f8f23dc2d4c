// The per-run session's first-use values; the session is put back untouched around each test.
#include <gtest/gtest.h>

#include "data/SessionManager.h"
#include "platform/store/Prefs.h"
#include "tests/support/CleanProcessState.h"

namespace {

using SingleSceneTemplate::Constants;
using SessionManagerTest = testing_support::CleanProcessTest;

TEST_F(SessionManagerTest, AFreshInstallStartsAtTheMainMenuWithWeaponNumberOne) {
    const SessionManager& session = SessionManager::Get();
    EXPECT_TRUE(session.isFirstLaunch);
    EXPECT_EQ(session.screenNo, 0);
    EXPECT_EQ(session.currentLevelNumber, 0);
    EXPECT_EQ(session.currentSelectedGunIndex, 1);
    EXPECT_EQ(session.totalLevels, 30);
    EXPECT_EQ(session.loadingSceneIndex, Constants::SceneNameEnum::MainMenu);
    EXPECT_FALSE(session.LEVEL_END);
}

TEST_F(SessionManagerTest, TheEquippedStoreIndexIsReadOnceAsAWeaponNumber) {
    platform::Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 2);
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 3);

    platform::Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 0);
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 3)
        << "only the equip action changes it afterwards";
    SessionManager::Get().currentSelectedGunIndex = 4;
    SessionManager::Get().LEVEL_END = true;
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 4);
    EXPECT_TRUE(SessionManager::Get().LEVEL_END);
}

TEST_F(SessionManagerTest, ResetStartsTheSessionAgainAndReadsTheStoredRifleAnew) {
    SessionManager::Get().isFirstLaunch = false;
    SessionManager::Get().currentLevelNumber = 6;
    platform::Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 4);
    SessionManager::Reset();
    EXPECT_TRUE(SessionManager::Get().isFirstLaunch);
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 0);
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 5);
}

}  // namespace
