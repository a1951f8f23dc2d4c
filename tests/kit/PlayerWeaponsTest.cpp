// The weapon list: the first weapon selected at start, switching, and refused slots.
#include <gtest/gtest.h>

#include "tests/kit/KitFixture.h"

namespace platform {
namespace {

class PlayerWeaponsTest : public KitFixture {
protected:
    bool Shown(int slot) const {
        return weapons->weaponOrder[static_cast<std::size_t>(slot)]->IsActiveSelf();
    }
};

TEST_F(PlayerWeaponsTest, TheFirstWeaponIndexSetBeforeTheListStartsIsSelectedAndInitialised) {
    BuildRig(3);
    weapons->firstWeapon = 2;  // as the gameplay manager does while it is created
    Frames(1);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_EQ(player->CurrentWeapon(), fakes[2]);
    EXPECT_EQ(fakes[2]->initialized, 1);
    EXPECT_TRUE(fakes[2]->switchingWhenInitialized) << "the weapon readies itself only during a switch";
    EXPECT_EQ(fakes[0]->initialized + fakes[1]->initialized, 0);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(PlayerWeaponsTest, TheSwitchingFlagLastsTheSwitchTime) {
    BuildRig(2);
    weapons->switchTime = 0.5f;
    Frames(1);
    EXPECT_TRUE(weapons->switching);
    // With the first frame this comes to about 0.42 s, still inside the 0.5 s switch; the next 0.2
    // s pass its end.
    Seconds(0.4f);
    EXPECT_TRUE(weapons->switching);
    Seconds(0.2f);
    EXPECT_FALSE(weapons->switching);
}

TEST_F(PlayerWeaponsTest, SelectingAnotherSlotLeavesTheOldWeaponAndReadiesTheNewOne) {
    BuildRig(2);
    Seconds(1.0f);
    weapons->SelectWeapon(1);
    EXPECT_EQ(fakes[0]->pullsCancelled, 1);
    EXPECT_EQ(fakes[1]->initialized, 1);
    EXPECT_TRUE(fakes[1]->switchingWhenInitialized);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
}

TEST_F(PlayerWeaponsTest, ASlotWithoutAWeaponIsRefusedAndTheCarriedWeaponStays) {
    BuildRig(2);
    Frames(1);
    // With two slots the valid indices are 0 and 1, so these are the nearest wrong values on
    // either side.
    for (int slot : {-1, 2}) {
        weapons->SelectWeapon(slot);
        EXPECT_EQ(weapons->currentWeapon, 0) << slot;
    }
    EXPECT_TRUE(
        Log::Contains("PlayerWeapons on 'Player/Camera/Weapons': slot 2 holds no weapon (the list has 2 "
                      "slots); the carried weapon stays"));
}

TEST_F(PlayerWeaponsTest, AFirstWeaponThatIsNoSlotFallsBackToTheFirstWeapon) {
    BuildRig(2, 5);
    Frames(1);
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_EQ(fakes[0]->initialized, 1);
    EXPECT_TRUE(Log::Contains(
        "PlayerWeapons on 'Player/Camera/Weapons': first weapon 5 is no weapon slot; slot 0 is carried"));
}

}  // namespace
}  // namespace platform
