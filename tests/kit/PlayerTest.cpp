// The player's hit points, hit event and death notification; zoom from the input; the walker's sprint reload.
#include <gtest/gtest.h>

#include <vector>

#include "tests/kit/KitFixture.h"

namespace platform {
namespace {

// Drives a rig built in code through its public fields and ApplyDamage, and records what the
// player reports back. Hit reports arrive inside ApplyDamage, so they can be checked without a
// frame, while death, zoom and the walker's reload are worked out in the frame update and need
// Frames first. The rig is built before the listeners are added because `player` is null until
// then. No frame has run when a test begins, so the first weapon's switch is still to come.
class PlayerTest : public KitFixture {
protected:
    PlayerTest() {
        BuildRig();
        health_ = FPSPlayer::OnUpdateHealth.Add([this](float value) { hits.push_back(value); });
        player->onDeath.AddListener([this] { ++deaths; });
    }

    std::vector<float> hits;
    int deaths = 0;

private:
    // Declared after `hits` and so destroyed before it: the static event must drop this handler,
    // which captures `this`, while the list still exists.
    ScopedConnection health_;
};

TEST_F(PlayerTest, DamageLowersHitPointsAndReportsWhatRemainsOverOneHundred) {
    player->ApplyDamage(10.0f);
    player->ApplyDamage(25.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 65.0f);
    EXPECT_EQ(hits, (std::vector<float>{0.9f, 0.65f}));
}

TEST_F(PlayerTest, TheLastHitReportsZeroOrBelowAndADeadPlayerTakesNoMore) {
    player->hitPoints = 5.0f;
    player->ApplyDamage(10.0f);
    player->ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, -5.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LE(hits[0], 0.0f);
}

TEST_F(PlayerTest, AnInvulnerablePlayerTakesNoDamageAndRaisesNoHitEvent) {
    player->invulnerable = true;
    player->ApplyDamage(50.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PlayerTest, TheDeathNotificationRunsEveryFrameWhileHitPointsAreBelowOne) {
    player->hitPoints = 1.0f;
    Frames(3);
    EXPECT_EQ(deaths, 0) << "1 hit point is still alive";
    // 1 less 0.5 leaves 0.5, which is above zero but below one and so counts as dead; three frames
    // then give three calls.
    player->ApplyDamage(0.5f);
    Frames(3);
    EXPECT_EQ(deaths, 3);
}

TEST_F(PlayerTest, ThePlayerIsZoomedWhileZoomIsHeldUnlessReloadingSwitchingOrDead) {
    Seconds(1.0f);  // the first weapon's switch is over
    input->zoomHold = true;
    Frames(1);
    EXPECT_TRUE(player->zoomed);
    ironsights->reloading = true;
    Frames(1);
    EXPECT_FALSE(player->zoomed) << "a reload takes the view out of the scope";
    ironsights->reloading = false;
    weapons->SelectWeapon(1);
    Frames(1);
    EXPECT_FALSE(player->zoomed) << "no zoom during a weapon switch";
    // Zoom was held all along, so the view zooms again by itself once the switch is over.
    Seconds(1.0f);
    EXPECT_TRUE(player->zoomed);
    player->hitPoints = 0.0f;
    Frames(1);
    EXPECT_FALSE(player->zoomed);
    input->zoomHold = false;
    player->hitPoints = 100.0f;
    Frames(1);
    EXPECT_FALSE(player->zoomed);
}

TEST_F(PlayerTest, TheHitTimeUpdateNotesTheGameTime) {
    Seconds(2.0f);
    player->UpdateHitTime();
    EXPECT_FLOAT_EQ(player->hitTime, Time::Now());
}

TEST_F(PlayerTest, AReloadPressedDuringASprintEndsItOnceTheWeaponReloads) {
    input->reloadPress = true;
    Frames(1);
    EXPECT_EQ(fakes[0]->reloadChecks, 0) << "not sprinting: the walker asks nothing";
    walker->sprintActive = true;
    fakes[0]->reloadStarts = false;
    // reloadPress is still set from the start of the test, so the walker asks the weapon in this
    // frame and again in the next.
    Frames(1);
    EXPECT_TRUE(walker->sprintActive) << "the weapon did not start a reload";
    fakes[0]->reloadStarts = true;
    Frames(1);
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_TRUE(walker->sprintReload);
}

}  // namespace
}  // namespace platform
