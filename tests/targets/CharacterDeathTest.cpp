// A scripted character's death: its path, clip and sound, the vehicle it drives, and the bomb of a
// head-shot-only target.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/paths/SplineMove.h"
#include "platform/physics/SphereCollider.h"
#include "targets/CharacterBehaviour.h"
#include "targets/SimpleVehicle.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {
namespace {

// Deaths reach the behaviour in two ways here: some tests call its death handler directly, and the
// bomb test deals damage and lets OnDie call it. AddCharacter binds nothing to OnDie, so a test of
// the second kind must call BindDeath before Hit.
class CharacterDeathTest : public CharacterFixture {
protected:
    // The character's own behaviour bound to its OnDie, as the Humanoid template binds it.
    static void BindDeath(CharacterBehaviour& character) {
        DamageOf(character).OnDie.bound.push_back(
            Listener{&character, "TarnCharacterDamage_onDie", Ref<SceneObject>(&character.GetSceneObject())});
    }
    static void Hit(CharacterBehaviour& character, float damage) {
        DamageOf(character).ApplyDamage(damage, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false,
                                        nullptr, 0.0f);
    }
};

TEST_F(CharacterDeathTest, DeathStopsThePathAndPlaysTheDeathClipOnce) {
    SoundManager& sounds = AddSoundManager();
    CharacterBehaviour& character = AddCharacter();
    character.startCharacterBehaviour();
    // Three seconds of idle wait and one of walking, so that there is a moving path to stop.
    Seconds(4.0f);
    SplineMove& follower = FollowerOf(character);
    // Stopped is also the state of a path that never started, so without this check the one after
    // the death could pass for the wrong reason.
    ASSERT_EQ(follower.GetState(), SplineMove::State::Moving);

    // The argument is null here, so the handler must work from its own character and not from what
    // it is given.
    character.TarnCharacterDamage_onDie(nullptr);
    EXPECT_TRUE(character.isDead);
    EXPECT_EQ(follower.GetState(), SplineMove::State::Stopped);
    EXPECT_EQ(PlayingClip(character), "standing_death_forward_01");
    // No frame has passed since the death and the silent clip lasts 2 seconds, so the source still
    // counts as playing.
    EXPECT_TRUE(Played(sounds.humanHitSounds[0]));

    // Another clip is put on as a marker: a second death that played its clip again would replace
    // it.
    character.playAnimation(CharacterAnimEnum::gotHit);
    character.TarnCharacterDamage_onDie(nullptr);
    EXPECT_EQ(PlayingClip(character), "gotHit") << "a second death plays nothing";
}

TEST_F(CharacterDeathTest, ADriversDeathStopsTheCarOnItsPathAndItsWheels) {
    SceneObject& car = scene().CreateObject("Car");
    car.SetActive(false);
    Animation& carAnimation = car.AddComponent<Animation>();
    // The car does not start its clip by itself and the test never plays it, so the Driving clip
    // found playing at the end was started through the driver's behaviour.
    carAnimation.SetPlayAutomatically(false);
    carAnimation.SetClipName("Driving");  // any clip serves as the car's default
    SplineMove& carPath = car.AddComponent<SplineMove>();
    carPath.path = &Path();
    SimpleVehicle& wheels = car.AddComponent<SimpleVehicle>();
    wheels.splineMoveObj = &carPath;
    car.SetActive(true);
    carPath.StartMove();

    // The driver keeps its own follower from the fixture. The car's path, animation and wheels are
    // reached only through these links, so they must be set before the character is activated.
    CharacterBehaviour& driver = AddCharacter([&](CharacterBehaviour& set) {
        set.isOnVehicle = true;
        set.vehicleAnim = &carAnimation;
        set.vehicleSM = &carPath;
        set.vehicleTiresScript = &wheels;
        set.startAnimState = CharacterAnimEnum::Driving;
        set._deathAnimState = CharacterAnimEnum::DrivingDeath;
    });
    driver.startCharacterBehaviour();
    Seconds(1.0f);

    driver.TarnCharacterDamage_onDie(nullptr);
    EXPECT_EQ(carPath.GetState(), SplineMove::State::Stopped);
    EXPECT_TRUE(carAnimation.IsPlaying("Driving"));
    EXPECT_FALSE(wheels.isActive);
    EXPECT_EQ(PlayingClip(driver), "DrivingDeath");
}

TEST_F(CharacterDeathTest, AHeadShotOnlyTargetKilledByABodyShotSetsItsBombOff) {
    struct Case {
        bool headShot;
        const char* lastClip;
        bool exploded;
    };
    // Both rounds deal the same damage to the same kind of target. The body shot must end in the
    // bomb's death clip and an explosion, the head shot in the ordinary death clip with the bomb
    // intact.
    for (const Case& c : {Case{false, "flying_back_death", true}, Case{true, "front_death", false}}) {
        SceneObject& bombObject = scene().CreateObject("Bomb");
        bombObject.SetActive(false);
        ExplosiveObject& bomb = bombObject.AddComponent<ExplosiveObject>();
        // With no radius the blast has no reach, so what happens to the target comes from the hit.
        bomb.blastRadius = 0.0f;
        CharacterBehaviour& target = AddCharacter([&](CharacterBehaviour& set) {
            set.HeadshotKill = true;
            set.explosiveObject = &bomb;
            set._deathAnimState = CharacterAnimEnum::front_death;
            set._bombDeathAnimState = CharacterAnimEnum::flying_back_death;
        });
        BindDeath(target);
        SceneObject& head = scene().CreateObject("Head", &target.GetTransform());
        head.SetTag(TarnCharacterDamage::kHeadTag);
        if (c.headShot) {
            // This query is the step that makes the rounds differ, since Hit passes the same
            // arguments in both. It has to come before the hit, because the damage component must
            // know of the head shot when the death is handled.
            EXPECT_TRUE(DamageOf(target).isHeadshot(head.AddComponent<SphereCollider>()));
        }
        Hit(target, 100.0f);
        EXPECT_TRUE(target.isDead);
        EXPECT_EQ(PlayingClip(target), c.lastClip) << "head shot " << c.headShot;
        EXPECT_EQ(bomb.exploded, c.exploded) << "head shot " << c.headShot;
    }
}

}  // namespace
}  // namespace platform
