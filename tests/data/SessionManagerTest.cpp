// The per-run session's first-use values; each test is its own process, so the session starts untouched.
#include <gtest/gtest.h>

#include "data/SessionManager.h"
#include "platform/store/Prefs.h"

namespace {

using SingleSceneTemplate::Constants;

TEST(SessionManagerTest, AFreshInstallStartsAtTheMainMenuWithWeaponNumberOne) {
    const SessionManager& session = SessionManager::Get();
    EXPECT_TRUE(session.isFirstLaunch);
    EXPECT_EQ(session.screenNo, 0);
    EXPECT_EQ(session.currentLevelNumber, 0);
    // With nothing stored the equipped store index is 0, which becomes weapon number 1.
    EXPECT_EQ(session.currentSelectedGunIndex, 1);
    EXPECT_EQ(session.totalLevels, 30);
    EXPECT_EQ(session.loadingSceneIndex, Constants::SceneNameEnum::MainMenu);
    EXPECT_FALSE(session.LEVEL_END);
}

TEST(SessionManagerTest, TheEquippedStoreIndexIsReadOnceAsAWeaponNumber) {
    // Must come before the first call of Get, which reads the stored index.
    platform::Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 2);
    // Store index 2 plus one gives weapon number 3.
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 3);

    // A later change in the preferences does not reach the session, which keeps the number it has
    // already read.
    platform::Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 0);
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 3)
        << "only the equip action changes it afterwards";
    // Get hands out the same object each time, so values written through it are seen by the next
    // caller.
    SessionManager::Get().currentSelectedGunIndex = 4;
    SessionManager::Get().LEVEL_END = true;
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 4);
    EXPECT_TRUE(SessionManager::Get().LEVEL_END);
}

}  // namespace
