// The things a shot can set off: breakable (150), explosive (100, with effect, sound and blast), mine, apple.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/kit/AppleFall.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/MineExplosion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/kit/EnemyFixture.h"

namespace platform {
namespace {

// Damages or touches scene objects that react once and checks what they leave behind. Place builds
// the object under test with an inactive effect and a silent sound as children, and the test wires
// these into the component's fields before the hit. What follows is read from the object's own
// flag, its active state, and whether effect and sound carry on without it. The physics world is
// there for the mine and apple tests, which need bodies to fall, and the enemies serve as victims
// of the blast.
class DestructiblesTest : public EnemyFixture {
protected:
    // Unloads the scene while the audio device and the physics world still exist, since members
    // are destroyed only after this body has run.
    ~DestructiblesTest() override { engine_.GetScenes().UnloadCurrent(); }

    // An object at `position` with its effect and sound as children, both waiting inactive or silent.
    template <typename T>
    T& Place(const std::string& name, const Vec3& position) {
        SceneObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        // Each call overwrites `effect` and `sound`, so they belong to the object placed last.
        effect = &scene().CreateObject(name + "Effect", &object.GetTransform());
        effect->SetActive(false);
        sound = &scene().CreateObject(name + "Sound", &object.GetTransform()).AddComponent<AudioSource>();
        sound->SetClip(AudioClip::Tone("bang", 1.0, Mixer::kDefaultSampleRate, 100.0, 0.5f));
        return object.AddComponent<T>();
    }

    NullAudioDevice device_{engine_};
    PhysicsWorld world_{engine_};
    SceneObject* effect = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(DestructiblesTest, ABreakableObjectBreaksOnceItsHundredAndFiftyHitPointsAreGone) {
    BreakableObject& window = Place<BreakableObject>("Window", Vec3(0.0f, 2.0f, 20.0f));
    window.breakEffect = effect;
    window.breakSound = sound;
    window.ApplyDamage(100.0f);
    // 100 + 49 = 149 stays one short of the 150 needed; the next single point breaks the window.
    window.ApplyDamage(49.0f);
    EXPECT_FALSE(window.broken);
    EXPECT_TRUE(window.GetSceneObject().IsActiveSelf());
    window.ApplyDamage(1.0f);
    EXPECT_TRUE(window.broken);
    EXPECT_FALSE(window.GetSceneObject().IsActiveSelf()) << "the broken object is gone";
    // The effect began as a child of the window, which is now inactive. It can be active in the
    // hierarchy only if it no longer hangs below it.
    EXPECT_TRUE(effect->IsActiveInHierarchy()) << "its break effect outlives it";
    EXPECT_EQ(effect->GetTransform().GetPosition(), Vec3(0.0f, 2.0f, 20.0f));
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(DestructiblesTest, AnExplosiveGoesOffAtAHundredDamageWithItsEffectAndSound) {
    ExplosiveObject& can = Place<ExplosiveObject>("GasCan", Vec3(0.0f, 0.0f, 40.0f));
    can.explosionEffect = effect;
    can.explosionSound = sound;
    can.ApplyDamage(99.0f);
    EXPECT_FALSE(can.exploded);
    EXPECT_FALSE(effect->IsActiveInHierarchy());
    // Damage adds up over hits: 99 + 1 reaches the 100 that sets the can off.
    can.ApplyDamage(1.0f);
    EXPECT_TRUE(can.exploded);
    EXPECT_TRUE(effect->IsActiveInHierarchy());
    EXPECT_TRUE(sound->IsPlaying()) << "the bang is heard although the can is gone";
    EXPECT_FALSE(can.GetSceneObject().IsActiveSelf());
}

TEST_F(DestructiblesTest, TheBlastReachesWhatIsWithinItsRadiusOnly) {
    AI& near = AddEnemy(42.0f, "Near");
    AI& far = AddEnemy(50.0f, "Far");
    ExplosiveObject& can = Place<ExplosiveObject>("GasCan", Vec3(0.0f, 0.0f, 40.0f));
    // From the can at 40, the near enemy at 42 is 2 units away and inside the radius of 4, while
    // the far one at 50 is 10 units away.
    can.blastRadius = 4.0f;
    can.Explode();
    can.Explode();
    EXPECT_TRUE(DamageOf(near).IsDead());
    EXPECT_FLOAT_EQ(DamageOf(far).hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f) << "the player is 40 units away";
    EXPECT_EQ(diedEvents, 1) << "it goes off once";
}

TEST_F(DestructiblesTest, AnyHitSetsAMineOff) {
    MineExplosion& mine = Place<MineExplosion>("Mine", Vec3(0.0f, 0.0f, 30.0f));
    mine.explosionSound = sound;
    mine.ApplyDamage(1.0f);
    EXPECT_TRUE(mine.exploded);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(DestructiblesTest, ABodyTouchingAMineSetsItOff) {
    MineExplosion& mine = Place<MineExplosion>("Mine", Vec3(0.0f, 0.0f, 30.0f));
    // A trigger reports what enters it without pushing it away, so the mine needs no solid
    // contact.
    mine.GetSceneObject().AddComponent<BoxCollider>().isTrigger = true;
    SceneObject& crate = scene().CreateObject("Crate");
    // Starts 3 units above the mine. With gravity near 9.8 it falls about 1.2 units in the first
    // half second and all 3 in about 0.8, between the two checks.
    crate.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 30.0f));
    crate.AddComponent<SphereCollider>().radius = 0.25f;
    crate.AddComponent<Rigidbody>();
    Seconds(0.5f);
    EXPECT_FALSE(mine.exploded) << "nothing touches it yet";
    Seconds(1.0f);
    EXPECT_TRUE(mine.exploded) << "the falling crate set it off";
}

TEST_F(DestructiblesTest, AHitAppleFallsFromItsTree) {
    SceneObject& apple = scene().CreateObject("Apple");
    apple.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 20.0f));
    apple.AddComponent<SphereCollider>().radius = 0.1f;
    Rigidbody& body = apple.AddComponent<Rigidbody>();
    // Gravity does not move a kinematic body, so the apple hangs still until the hit releases it.
    body.isKinematic = true;
    AppleFall& fall = apple.AddComponent<AppleFall>();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(apple.GetTransform().GetPosition().y, 5.0f) << "it hangs until hit";
    fall.ApplyDamage(10.0f);
    Seconds(0.5f);
    EXPECT_TRUE(fall.fallen);
    EXPECT_LT(apple.GetTransform().GetPosition().y, 4.5f);
}

TEST_F(DestructiblesTest, AnAppleWithoutABodyIsReported) {
    // No Rigidbody is added, so the hit finds nothing to release.
    AppleFall& fall = scene().CreateObject("Apple").AddComponent<AppleFall>();
    fall.ApplyDamage(10.0f);
    EXPECT_TRUE(Log::Contains("AppleFall on 'Apple': no Rigidbody to drop; the apple stays"));
}

}  // namespace
}  // namespace platform
