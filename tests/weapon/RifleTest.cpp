// The rifle in the player's rig on the real physics: pacing of held fire, the clip, reloads and their
// events, and what a shot does to characters, walls, tyres and destructibles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/ExplosiveObject.h"
#include "targets/BurstTire.h"
#include "targets/CharacterBehaviour.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/weapon/RifleFixture.h"

namespace platform {
namespace {

// A humanoid standing 20 units ahead of the player, with the route its template expects.
constexpr const char* kHumanoid = R"(
  {"name": "Route", "components": {"PathManager": {"waypoints": [[0, 0, 20], [0, 0, 40]]}}},
  {"name": "Target", "template": "Humanoid", "position": [0, 0, 20], "rotation": [0, 180, 0],
   "components": {"SplineMove": {"path": "Route", "startAutomatically": false}}})";

// A wall, a tyre, a breakable and an explosive side by side, 20 units ahead.
constexpr const char* kThings = R"(
  {"name": "Wall", "layer": 0, "position": [0, 1.68, 20], "scale": [2, 2, 0.5], "components": {"BoxCollider": {}}},
  {"name": "Tyre", "layer": 0, "position": [4, 1.68, 20], "components": {"BoxCollider": {}, "BurstTire": {}}},
  {"name": "Crate", "layer": 1, "position": [8, 1.68, 20],
   "components": {"BoxCollider": {}, "BreakableObject": {"hitPoints": 150}}},
  {"name": "Barrel", "layer": 0, "position": [-4, 1.68, 20],
   "components": {"BoxCollider": {}, "ExplosiveObject": {"hitPoints": 150}}})";

class RifleTest : public RifleFixture {
protected:
    // A rifle that shoots straight and fast, with a big clip.
    void Automatic(float fireRate) {
        rifle->fireRate = fireRate;
        rifle->bulletsPerClip = 30;
        rifle->bulletsToReload = 30;
        rifle->bulletsLeft = 30;
        rifle->ammo = 90;
        rifle->shotSpread = 0.0f;
    }
    void Hold(float seconds) {
        input->fireHoldUI = true;
        Seconds(seconds);
        input->fireHoldUI = false;
        Frames(1);
    }
};

TEST_F(RifleTest, HeldFireSchedulesShotsExactlyOneFireRateApartOnTheAudioClock) {
    Open();
    Automatic(0.25f);
    Hold(2.0f);
    ASSERT_GE(shotTimes.size(), 8u);
    EXPECT_LE(shotTimes.size(), 9u) << "faster than the rifle's rate";
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.25, 1e-6) << "shot " << i;
    }
    EXPECT_EQ(rifle->bulletsLeft, 30 - static_cast<int>(shotTimes.size()));
}

TEST_F(RifleTest, AnEmptyClipReloadsByMagazineWithTheRightNumbersAndClicksOncePerPressWhenAllIsSpent) {
    Open();
    Automatic(0.2f);
    rifle->bulletsPerClip = 3;
    rifle->bulletsToReload = 3;
    rifle->bulletsLeft = 3;
    rifle->ammo = 4;
    rifle->reloadTime = 1.0f;
    Hold(0.5f);
    EXPECT_EQ(rifle->bulletsLeft, 0);
    Seconds(1.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"shot", "bullets 3 2", "shot", "bullets 3 1", "shot",
                                                "bullets 3 0", "reload start", "reload end", "bullets 3 3"}));
    EXPECT_EQ(rifle->ammo, 1);
    // Fewer spare bullets than the clip lacks: what is left goes in.
    events.clear();
    Hold(0.5f);
    Seconds(1.2f);
    EXPECT_EQ(rifle->bulletsLeft, 1);
    EXPECT_EQ(rifle->ammo, 0);
    EXPECT_EQ(events.back(), "bullets 3 1");
    Hold(0.2f);
    ASSERT_EQ(rifle->bulletsLeft, 0);
    // Nothing left: a press clicks once, however long it is held; the next press clicks again.
    input->fireHoldUI = true;
    Frames(1);
    EXPECT_FALSE(rifle->cantFireState) << "no click";
    Seconds(0.5f);
    EXPECT_FALSE(rifle->cantFireState);
    input->fireHoldUI = false;
    Frames(2);
    EXPECT_TRUE(rifle->cantFireState) << "the next press would not click";
}

TEST_F(RifleTest, AStepReloadLoadsTheFirstBatchAtOnceAndTheRestAfterEachStep) {
    Open();
    rifle->bulletsPerClip = 5;
    rifle->bulletsToReload = 1;
    rifle->bulletsLeft = 3;
    rifle->ammo = 10;
    rifle->reloadTime = 1.0f;
    input->reloadHoldUI = true;
    Frames(2);
    input->reloadHoldUI = false;
    EXPECT_EQ(rifle->bulletsLeft, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"reload start", "bullets 5 4"}));
    Seconds(1.1f);
    EXPECT_EQ(rifle->bulletsLeft, 5);
    EXPECT_EQ(rifle->ammo, 8);
    Seconds(1.2f);
    // The clip is full: the last routine waits its step and ends without a clip event.
    EXPECT_EQ(events, (std::vector<std::string>{"reload start", "bullets 5 4", "reload end", "reload start",
                                                "bullets 5 5", "reload end"}));
}

TEST_F(RifleTest, AHeadShotKillsWithTheHeadShotFlagAndSoundAndABodyShotWithTheBodySound) {
    struct Case {
        float height;
        bool head;
    };
    for (const Case& c : {Case{1.68f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.head ? "head" : "body");
        Open(kHumanoid);
        Find("Player/Camera").GetTransform().SetPosition(Vec3(0.0f, c.height, 0.0f));
        Aim(Vec3(0.0f, c.height, 20.0f));
        TarnCharacterDamage& damage = *Find("Target").GetComponent<TarnCharacterDamage>();
        Shoot();
        EXPECT_EQ(damage.hitPoints, 0.0f);
        EXPECT_EQ(damage.hitHeadShot, c.head);
        EXPECT_TRUE(Find("Target").GetComponent<CharacterBehaviour>()->isDead);
        EXPECT_EQ(Played(sounds->headShot), c.head);
        EXPECT_EQ(Played(sounds->bodyShot), !c.head);
        EXPECT_EQ(Count("missed"), 0);
        engine_.GetScenes().UnloadCurrent();
    }
}

// Stands for the level flow: every missed shot alerts the characters two seconds later.
class AlertOnMiss : public Component {
protected:
    void OnEnable() override {
        connection_ = WeaponBehavior::OnFirstShotMissed.Add([this] { StartRoutine(Alert()); });
    }
    void OnDisable() override { connection_.Disconnect(); }

private:
    Routine Alert() {
        co_await WaitForSeconds{2.0f};
        for (CharacterBehaviour* character :
             GetSceneObject().GetScene().FindComponents<CharacterBehaviour>()) {
            character->onAlert();
        }
    }
    ScopedConnection connection_;
};

TEST_F(RifleTest, AWallShotRaisesTheMissedShotOnceAndItsSubscriberAlertsTheCharactersTwoSecondsLater) {
    Open(std::string(kHumanoid) + "," + kThings);
    scene().CreateObject("LevelFlow").AddComponent<AlertOnMiss>();
    Find("Target").GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));
    Aim(Vec3(0.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Count("missed"), 1);
    CharacterBehaviour& character = *Find("Target").GetComponent<CharacterBehaviour>();
    Seconds(1.8f);
    EXPECT_FALSE(character.isAlerted);
    Seconds(0.3f);
    EXPECT_TRUE(character.isAlerted);
}

TEST_F(RifleTest, ATyreShotBurstsTheTyreWithoutAMissAndDestructiblesTakeTheDamage) {
    Open(kThings);
    int accidents = 0;
    ScopedConnection accident = BurstTire::OnEnemyCarAccident.Add([&] { ++accidents; });
    rifle->damage = 100;
    Aim(Vec3(4.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(accidents, 1);
    EXPECT_EQ(Count("missed"), 0);
    Seconds(rifle->fireRate);
    Aim(Vec3(8.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Find("Crate").GetComponent<BreakableObject>()->hitPoints, 50.0f);
    EXPECT_EQ(Count("missed"), 0);
    Seconds(rifle->fireRate);
    Aim(Vec3(-4.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Find("Barrel").GetComponent<ExplosiveObject>()->hitPoints, 50.0f);
    EXPECT_EQ(Count("missed"), 1) << "an explosive on the wall layer is no target";
}

TEST_F(RifleTest, EveryStoreRifleKillsAScriptedCharacterWithOneBodyShotAndZoomsCloserThanTheOneBefore) {
    LoadScene(Range(""));
    float previousZoom = 180.0f;
    for (int number = 1; number <= 4; ++number) {
        const auto* each =
            Find("Player/Camera/Weapons/Rifle" + std::to_string(number)).GetComponent<WeaponBehavior>();
        ASSERT_NE(each, nullptr);
        EXPECT_GE(each->damage, static_cast<int>(TarnCharacterDamage().hitPoints)) << number;
        EXPECT_LT(each->zoomFOV, previousZoom) << number;
        EXPECT_EQ(each->weaponNumber, number);
        EXPECT_TRUE(each->bulletSlowMotion) << number;
        previousZoom = each->zoomFOV;
    }
}

}  // namespace
}  // namespace platform
