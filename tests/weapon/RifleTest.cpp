// The rifle in the player's rig on the real physics: pacing of held fire, the clip, reloads and their
// events, and what a shot does to characters, walls, tyres and destructibles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/kit/AI.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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

// Plays the rifle through whole frames of a loaded scene and judges it by the recorded events, the
// scheduled shot times, the bullet counts and the state of whatever was hit. Most tests call Open,
// which loads the range, removes spread and kick, waits out the settling time and clears the
// records; they then set the rifle's fields, aim, and press input flags that the following frames
// read. Tests that loop over cases unload the scene after each pass, and the next Open fetches the
// rifle, input and sound pointers anew.
class RifleTest : public RifleFixture {
protected:
    // A clip of `perClip` loaded `toReload` at a time, `left` in it and `ammo` spare.
    void Load(int perClip, int toReload, int left, int ammo) {
        // Only the counters are written, so `events` afterwards holds just what firing and
        // reloading raise.
        rifle->bulletsPerClip = perClip;
        rifle->bulletsToReload = toReload;
        rifle->bulletsLeft = left;
        rifle->ammo = ammo;
    }
    // A rifle that shoots straight and fast, with a big clip.
    void Automatic(float fireRate) {
        rifle->fireRate = fireRate;
        // Thirty rounds outlast the short holds used with it: two seconds at a rate of 0.25 spend
        // nine at most, so no reload breaks the pacing.
        Load(30, 30, 30, 90);
        rifle->shotSpread = 0.0f;
    }
    void Hold(float seconds) {
        input->fireHoldUI = true;
        Seconds(seconds);
        input->fireHoldUI = false;
        // One frame with fire up lets the rifle see the release before the test goes on.
        Frames(1);
    }
};

TEST_F(RifleTest, HeldFireSchedulesShotsExactlyOneFireRateApartOnTheAudioClock) {
    Open();
    Automatic(0.25f);
    Hold(2.0f);
    EXPECT_FALSE(rifle->audioDisabled) << "paced on game time, not on the audio clock";
    // Two seconds hold eight intervals of 0.25, so nine shots fit when the first leaves at once
    // and the last falls just inside the hold; eight are accepted when it does not.
    ASSERT_GE(shotTimes.size(), 8u);
    EXPECT_LE(shotTimes.size(), 9u) << "faster than the rifle's rate";
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        // These are scheduled sound times rather than the times of the frames that fired, so the
        // spacing must be exact to a microsecond however the frames fall.
        EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.25, 1e-6) << "shot " << i;
    }
    EXPECT_EQ(rifle->bulletsLeft, 30 - static_cast<int>(shotTimes.size()));
}

TEST_F(RifleTest, AnEmptyClipReloadsByMagazineWithTheRightNumbersAndClicksOncePerPressWhenAllIsSpent) {
    Open();
    Automatic(0.2f);
    // Replaces the thirty-round clip set by Automatic with three rounds in the clip and four
    // spare.
    Load(3, 3, 3, 4);
    rifle->reloadTime = 1.0f;
    // At 0.2 seconds a shot the three rounds leave at about 0, 0.2 and 0.4, which empties the clip
    // within the hold.
    Hold(0.5f);
    EXPECT_EQ(rifle->bulletsLeft, 0);
    // The reload starts by itself once the clip is empty and takes one second, so it is over
    // before this wait ends.
    Seconds(1.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"shot", "bullets 3 2", "shot", "bullets 3 1", "shot",
                                                "bullets 3 0", "reload start", "reload end", "bullets 3 3"}));
    // Four spare less the three that went into the clip.
    EXPECT_EQ(rifle->ammo, 1);
    // Fewer spare bullets than the clip lacks: what is left goes in.
    events.clear();
    // Three shots empty the clip again, and the reload can add only the smaller of three missing
    // and one spare.
    Hold(0.5f);
    Seconds(1.2f);
    EXPECT_EQ(rifle->bulletsLeft, 1);
    EXPECT_EQ(rifle->ammo, 0);
    EXPECT_EQ(events.back(), "bullets 3 1");
    Hold(0.2f);
    // The click checks below mean nothing while a round is left, so the test stops here if one is.
    ASSERT_EQ(rifle->bulletsLeft, 0);
    // Nothing left: a press clicks once, however long it is held; the next press clicks again.
    input->fireHoldUI = true;
    Frames(1);
    // The flag reads false once the press has clicked, and turns true again when the rifle is
    // ready to click for a new press.
    EXPECT_FALSE(rifle->cantFireState) << "no click";
    Seconds(0.5f);
    EXPECT_FALSE(rifle->cantFireState);
    input->fireHoldUI = false;
    Frames(2);
    EXPECT_TRUE(rifle->cantFireState) << "the next press would not click";
}

TEST_F(RifleTest, AStepReloadLoadsTheFirstBatchAtOnceAndTheRestAfterEachStep) {
    Open();
    // Room for five, one round per step, three loaded: two steps fill the clip.
    Load(5, 1, 3, 10);
    rifle->reloadTime = 1.0f;
    input->reloadHoldUI = true;
    Frames(2);
    input->reloadHoldUI = false;
    // The first round goes in without waiting for the reload time: 3 + 1.
    EXPECT_EQ(rifle->bulletsLeft, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"reload start", "bullets 5 4"}));
    Seconds(1.1f);
    EXPECT_EQ(rifle->bulletsLeft, 5);
    // Two single-round steps have taken two from the ten spare.
    EXPECT_EQ(rifle->ammo, 8);
    Seconds(1.2f);
    // The clip is full: the last routine waits its step and ends without a clip event.
    EXPECT_EQ(events, (std::vector<std::string>{"reload start", "bullets 5 4", "reload end", "reload start",
                                                "bullets 5 5", "reload end"}));
}

TEST_F(RifleTest, SprintingLateInAMagazineReloadFinishesItAndEarlyInOneCancelsIt) {
    struct Case {
        float sprintAfter;
        int bulletsLeft;
        int ammo;
    };
    // The reload lasts one second. A sprint at 0.7 lets it finish, 2 + 3 = 5 with 10 - 3 = 7
    // spare; a sprint at 0.3 leaves 2 and 10 as they were.
    for (const Case& c : {Case{0.7f, 5, 7}, Case{0.3f, 2, 10}}) {
        SCOPED_TRACE(c.sprintAfter);
        Open();
        Load(5, 5, 2, 10);
        rifle->reloadTime = 1.0f;
        input->reloadHoldUI = true;
        Frames(1);
        input->reloadHoldUI = false;
        // Without a reload under way the sprint would have nothing to finish or cancel, and the
        // second case would pass for the wrong reason.
        ASSERT_TRUE(Find("Player").GetComponent<Ironsights>()->reloading);
        Seconds(c.sprintAfter);
        FPSWalker& walker = *Find("Player").GetComponent<FPSWalker>();
        // The walker's state is set directly: sprinting, moving and pushing forward together.
        walker.sprintActive = true;
        walker.moving = true;
        walker.inputY = 1.0f;
        // Carries even the early case past the full second, to 1.8, so a reload that was not
        // cancelled would have filled the clip by now.
        Seconds(1.5f);
        EXPECT_FALSE(Find("Player").GetComponent<Ironsights>()->reloading);
        EXPECT_EQ(rifle->bulletsLeft, c.bulletsLeft);
        EXPECT_EQ(rifle->ammo, c.ammo);
        EXPECT_EQ(Count("reload end"), 0) << "a cancelled wait ends without its notice";
        engine_.GetScenes().UnloadCurrent();
    }
}

TEST_F(RifleTest, TheReloadButtonWaitsForFireToBeUpAShotToBeOldAndAClipToLackBullets) {
    struct Case {
        const char* name;
        bool fireHeld;
        bool justShot;
        int bulletsLeft;
        bool reloads;
    };
    for (const Case& c :
         {Case{"free", false, false, 3, true}, Case{"fire held", true, false, 3, false},
          Case{"just shot", false, true, 3, false}, Case{"full clip", false, false, 5, false}}) {
        SCOPED_TRACE(c.name);
        Open();
        // The just-shot case starts one round higher, so after Shoot it has three left like the
        // others, and only the age of the shot can hold the reload back.
        Load(5, 5, c.justShot ? c.bulletsLeft + 1 : c.bulletsLeft, 10);
        // Far longer than the frames between the shot and the button, so the shot still counts as
        // recent.
        rifle->fireRate = 0.5f;
        if (c.justShot) {
            Shoot();
        }
        // The shot is held for one frame: a held button is another frame with fire down.
        input->fireHoldUI = c.fireHeld;
        input->reloadHoldUI = true;
        Frames(1);
        input->reloadHoldUI = false;
        input->fireHoldUI = false;
        EXPECT_EQ(Count("reload start"), c.reloads ? 1 : 0);
        engine_.GetScenes().UnloadCurrent();
    }
}

TEST_F(RifleTest, InSlowMotionASecondShotWaitsAFireRateOfGameTime) {
    Open();
    Automatic(0.5f);
    // The time scale is global; the fixture's destructor sets it back to 1 for later tests.
    Time::SetScale(0.2f);
    input->fireHoldUI = true;
    // The second shot is due at 0.5 of game time, between the checks at 0.45 and 0.55. At this
    // scale 0.45 takes 2.25 real seconds, so pacing on real time would have fired several shots by
    // now.
    GameSeconds(0.45f);
    EXPECT_EQ(Count("shot"), 1);
    GameSeconds(0.1f);
    EXPECT_EQ(Count("shot"), 2);
    input->fireHoldUI = false;
}

TEST_F(RifleTest, TheFireModeButtonCyclesSemiAutomaticAutomaticWithBurstAndAutomatic) {
    Open();
    input->SetEnabled(false);  // the test presses the button itself
    rifle->fireModeSelectable = true;
    rifle->burstAndAuto = true;
    rifle->semiAuto = true;
    struct Mode {
        bool semiAuto;
        bool burstFire;
        float flashFade;
    };
    // Starting from semi-automatic, three presses go through both automatic modes and back to the
    // start. The flash fades at 6.5 in burst mode and 3.5 in the others.
    for (const Mode& expected :
         {Mode{false, true, 6.5f}, Mode{false, false, 3.5f}, Mode{true, false, 3.5f}}) {
        // Down for one frame and up for the next, so each pass counts as one press and moves one
        // mode on.
        input->fireModePress = true;
        Frames(1);
        input->fireModePress = false;
        Frames(1);
        EXPECT_EQ(rifle->semiAuto, expected.semiAuto);
        EXPECT_EQ(rifle->burstFire, expected.burstFire);
        EXPECT_EQ(rifle->muzzleFlashReduction, expected.flashFade);
    }
}

TEST_F(RifleTest, AHeadShotKillsWithTheHeadShotFlagAndSoundAndABodyShotWithTheBodySound) {
    struct Case {
        float height;
        bool head;
    };
    for (const Case& c : {Case{1.68f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.head ? "head" : "body");
        Open(kHumanoid);
        // Camera and aim point share a height, so the ray runs level and meets the body at exactly
        // that height.
        Find("Player/Camera").GetTransform().SetPosition(Vec3(0.0f, c.height, 0.0f));
        Aim(Vec3(0.0f, c.height, 20.0f));
        TarnCharacterDamage& damage = *Find("Target").GetComponent<TarnCharacterDamage>();
        Shoot();
        // Both shots kill, so hit points cannot tell them apart; the head-shot flag and the choice
        // of sound do.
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
    // The event is static and outlives the component, so a subscription left behind would call
    // into a dead object.
    void OnDisable() override { connection_.Disconnect(); }

private:
    Routine Alert() {
        co_await WaitForSeconds{2.0f};
        // The characters are looked up after the wait, so the alert reaches those in the scene at
        // that moment and not at the time of the shot.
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
    // Moves the character from the wall's place to well behind it, so the ray ends on the wall.
    Find("Target").GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));
    Aim(Vec3(0.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Count("missed"), 1);
    CharacterBehaviour& character = *Find("Target").GetComponent<CharacterBehaviour>();
    // Brackets the two-second delay: not yet alerted at about 1.8, alerted by 2.1.
    Seconds(1.8f);
    EXPECT_FALSE(character.isAlerted);
    Seconds(0.3f);
    EXPECT_TRUE(character.isAlerted);
}

TEST_F(RifleTest, ATyreShotBurstsTheTyreWithoutAMissAndDestructiblesTakeTheDamage) {
    Open(kThings);
    int accidents = 0;
    // Declared after the counter it captures, so it disconnects before the counter goes out of
    // scope.
    ScopedConnection accident = BurstTire::OnEnemyCarAccident.Add([&] { ++accidents; });
    // Below the 150 hit points of the crate and the barrel, so each survives one hit and the 50
    // left shows that it was hit exactly once.
    rifle->damage = 100;
    Aim(Vec3(4.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(accidents, 1);
    EXPECT_EQ(Count("missed"), 0);
    // Waits out the fire rate, or the next press would come too soon after this shot.
    Seconds(rifle->fireRate);
    Aim(Vec3(8.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Find("Crate").GetComponent<BreakableObject>()->hitPoints, 50.0f);
    EXPECT_EQ(Count("missed"), 0);
    Seconds(rifle->fireRate);
    Aim(Vec3(-4.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Find("Barrel").GetComponent<ExplosiveObject>()->hitPoints, 50.0f);
    // The count runs over all three shots: tyre and crate added nothing, so this one miss is the
    // barrel's.
    EXPECT_EQ(Count("missed"), 1) << "an explosive on the wall layer is no target";
}

TEST_F(RifleTest, AShotThroughWaterGoesOnBeneathTheSurfaceAndDamagesWhatLiesThere) {
    // The pond stands halfway along the line to the crate, so a single ray has to meet both.
    Open(R"({"name": "Pond", "layer": 18, "tag": "Water", "position": [0, 1.68, 10], "scale": [4, 4, 0.1],
   "components": {"BoxCollider": {}}},
  {"name": "Crate", "layer": 1, "position": [0, 1.68, 20],
   "components": {"BoxCollider": {}, "BreakableObject": {"hitPoints": 150}}})");
    rifle->damage = 100;
    Aim(Vec3(0.0f, 1.68f, 20.0f));
    Shoot();
    EXPECT_EQ(Find("Crate").GetComponent<BreakableObject>()->hitPoints, 50.0f);
    EXPECT_EQ(Count("missed"), 1) << "the water itself is no target";
}

TEST_F(RifleTest, AHeadShotOnAKitCharacterKillsItThroughItsBodyPartAndMarksThePartAsFlesh) {
    Open(
        R"({"name": "Gangster", "template": "HumanoidKitEnemy", "position": [0, 0, 20], "rotation": [0, 180, 0]})");
    Aim(Vec3(0.0f, 1.68f, 20.0f));
    Shoot();
    // The ray meets the head, but the hit points are held by the character's root object.
    EXPECT_EQ(Find("Gangster").GetComponent<CharacterDamage>()->hitPoints, 0.0f);
    EXPECT_TRUE(Find("Gangster/Model/Torso/Head").CompareTag("Flesh"));
    EXPECT_TRUE(Played(sounds->headShot));
    EXPECT_EQ(Count("missed"), 0);
}

TEST_F(RifleTest, AZoomedKickLiftsTheViewATenthOfOneAndAHalfToTwiceKickUpAndClimbsTheLook) {
    Open();
    MouseLook& look = Find("Player").AddComponent<MouseLook>();
    rifle->MouseLookComponent = &look;
    rifle->useWeaponKick = true;
    rifle->useViewClimb = true;
    rifle->viewClimbUp = 1.0f;
    rifle->kickUp = 7.0f;
    // With no sideways kick the camera turns only in pitch, which is all that is measured below.
    rifle->kickSide = 0.0f;
    Transform& camera = Find("Player/Camera").GetTransform();
    // Zoomed without the ironsights' easing, so that only the kick turns the camera this frame.
    Find("Player").GetComponent<FPSPlayer>()->input = nullptr;
    Find("Player").GetComponent<FPSPlayer>()->zoomed = true;
    Shoot();
    ASSERT_EQ(Count("shot"), 1);
    // Local angles run from 0 to 360, so looking up by 1.4 degrees reads as 358.6 and has to be
    // subtracted from the full turn.
    const float pitchUp = 360.0f - camera.GetLocalEulerAngles().x;
    // The camera rig takes part of the kick back in the second frame of Shoot.
    EXPECT_LE(pitchUp, 1.4f + 1e-3f);
    // The kick itself lies between 7 * 1.5 / 10 = 1.05 and 7 * 2 / 10 = 1.4; the lower bound is
    // looser because part of it has already been taken back.
    EXPECT_GT(pitchUp, 0.5f);
    // The same kick of 10.5 to 14 divided by eight gives the climb of 1.3125 to 1.75.
    EXPECT_GE(look.recoilY, 1.3125f - 1e-4f);
    EXPECT_LE(look.recoilY, 1.75f + 1e-4f);
}

TEST_F(RifleTest, TheStoresRifleNumberPicksTheCarriedRifle) {
    // Loaded without Open, since the choice of the first weapon is what is tested and Open works
    // on Rifle1.
    LoadScene(Range("", R"({"PlayerWeapons": {"firstWeapon": 3}})"));
    PlayerWeapons& list = *Find("Player/Camera/Weapons").GetComponent<PlayerWeapons>();
    EXPECT_EQ(list.currentWeapon, 3);
    EXPECT_EQ(list.CurrentWeapon(), Find("Player/Camera/Weapons/Rifle3").GetComponent<WeaponBehavior>());
    EXPECT_FALSE(Find("Player/Camera/Weapons/Rifle1").IsActiveInHierarchy());
}

TEST_F(RifleTest, InTheSunsShadowTheRifleTakesTheShadeTintAndInTheLightItReturnsToWhite) {
    Open(R"({"name": "Sun", "position": [0, 50, 0]},
  {"name": "Roof", "layer": 0, "position": [0, 10, 0], "scale": [10, 0.5, 10], "components": {"BoxCollider": {}}})");
    rifle->sunLightObj = &Find("Sun").GetTransform();
    rifle->shadeWeapon = true;
    Material& stock =
        Find("Player/Camera/Weapons/Rifle1/Mesh/Stock").GetComponent<MeshRenderer>()->GetMaterial();
    // The tint is eased in, so the colour is read only after it has had time to arrive.
    Seconds(2.0f);
    EXPECT_NEAR(stock.GetColor(Material::kMainColor).x, rifle->shadeColor.x, 1e-3f);
    EXPECT_EQ(rifle->GetSceneObject()
                  .GetScene()
                  .FindByPath("Player/Camera/Weapons/Rifle1/Mesh/Flash")
                  ->GetComponent<MeshRenderer>()
                  ->GetMaterial()
                  .GetColor(Material::kMainColor)
                  .x,
              1.0f)
        << "the muzzle flash was tinted";
    // With the roof gone nothing stands between the rifle and the sun.
    Find("Roof").SetActive(false);
    Seconds(2.0f);
    // Compared exactly: the fade has to end on white, not merely come close to it.
    EXPECT_EQ(stock.GetColor(Material::kMainColor), (Vec4{1.0f, 1.0f, 1.0f, 1.0f}));
    // Shading off while tinted: back to white within a frame's steps, never a frame-long loop.
    rifle->shaded = true;
    // Put at the full tint by hand, so there is a colour to fade back from once shading is
    // switched off.
    rifle->smoothedColor = rifle->shadeColor;
    rifle->shadeWeapon = false;
    Seconds(2.0f);
    EXPECT_EQ(stock.GetColor(Material::kMainColor), (Vec4{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(rifle->shaded);
}

TEST_F(RifleTest, ZoomedTheRifleCreepsBackToItsPlaceAtAFiftiethOfAUnitPerSecond) {
    Open();
    Find("Player").GetComponent<FPSPlayer>()->input = nullptr;
    Find("Player").GetComponent<FPSPlayer>()->zoomed = true;
    Transform& mesh = Find("Player/Camera/Weapons/Rifle1/Mesh").GetTransform();
    const Vec3 home = mesh.GetLocalPosition();
    mesh.SetLocalPosition(home + Vec3(0.0f, -0.1f, 0.0f));
    Seconds(1.0f);
    // Half of the 0.1 offset is gone after one second, a pace of 0.05 a second.
    EXPECT_NEAR(glm::length(mesh.GetLocalPosition() - home), 0.05f, 0.005f);
    Seconds(1.5f);
    // Tells a steady pace from a proportional easing: halving the offset every second would still
    // leave about 0.018 after 2.5 seconds.
    EXPECT_NEAR(glm::length(mesh.GetLocalPosition() - home), 0.0f, 1e-4f);
}

TEST_F(RifleTest, EveryStoreRifleKillsAScriptedCharacterWithOneBodyShotAndZoomsCloserThanTheOneBefore) {
    LoadScene(Range(""));
    // Wider than a perspective camera's view can be, so the first rifle passes this comparison and
    // each later one is measured against its predecessor.
    float previousZoom = 180.0f;
    for (int number = 1; number <= 4; ++number) {
        const auto* each =
            Find("Player/Camera/Weapons/Rifle" + std::to_string(number)).GetComponent<WeaponBehavior>();
        ASSERT_NE(each, nullptr);
        // A fresh component supplies the default hit points, so the check follows that default if
        // it changes.
        EXPECT_GE(each->damage, static_cast<int>(TarnCharacterDamage().hitPoints)) << number;
        EXPECT_LT(each->zoomFOV, previousZoom) << number;
        EXPECT_EQ(each->weaponNumber, number);
        EXPECT_TRUE(each->bulletSlowMotion) << number;
        previousZoom = each->zoomFOV;
    }
}

}  // namespace
}  // namespace platform
