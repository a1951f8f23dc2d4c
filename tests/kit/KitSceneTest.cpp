// The kit from a scene file: every component and field by name, the death notification bound to a handler,
// the rig placed by its root pose, and a pool of template copies.
#include <gtest/gtest.h>

#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/KitRegistration.h"
#include "platform/kit/LocationDamage.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/Tracer.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/UiRegistration.h"
#include "tests/kit/KitFixture.h"

namespace platform {

// Stands in for the gameplay manager's bound handler.
class DeathRecorder : public Component {
public:
    void OnPlayerDeath_AK() { ++calls; }
    int calls = 0;
};

// A weapon a scene file can make.
class RecordingWeapon : public FakeWeapon {};

namespace {

// Every test here works on the "Rig" scene loaded from the fixture folder. BuildRig is not called,
// so the inherited player, weapons and fakes members stay empty; reach the rig through `rig` or by
// object path.
class KitSceneTest : public KitFixture {
protected:
    KitSceneTest() {
        // The types are registered before Load, because the scene file refers to components,
        // fields and operations by name.
        RegisterKitComponents();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        RegisterUiComponents();
        RegisterAnimationComponents();
        Audio::RegisterTypes();
        TypeRegistry::Get()
            .Register<DeathRecorder>("DeathRecorder")
            .Operation("OnPlayerDeath_AK", &DeathRecorder::OnPlayerDeath_AK);
        // FakeWeapon itself is not registered; this subclass gives the file a name to use and is
        // registered under KitWeapon, the type the weapon list works with.
        TypeRegistry::Get().Register<RecordingWeapon, KitWeapon>("RecordingWeapon");
        ContentPath::SetRoot(SNIPER_KIT_FIXTURES);
        SceneFiles::InstallFallback(engine_.GetScenes());
        // A constructor cannot use the ASSERT macros, which return from the function they stand
        // in, so this is an EXPECT.
        EXPECT_TRUE(engine_.GetScenes().Load("Rig"));
        Frames(2);  // the scene switches at the end of the first frame and starts in the second
        rig = scene().FindObject("Rig/Player")->GetComponent<FPSPlayer>();
    }
    ~KitSceneTest() override {
        // The scene goes while the engine, which belongs to a base class, is still alive. The
        // content root is static and outlasts this test, so it is put back for whatever runs next.
        engine_.GetScenes().UnloadCurrent();
        ContentPath::SetRoot(SNIPER_CONTENT_DIR);
    }

    FPSPlayer* rig = nullptr;
};

TEST_F(KitSceneTest, TheRigIsWiredFromTheFile) {
    // A line at another level than Info fails the test and shows its text, so a complaint logged
    // while the scene loaded is caught here.
    for (const LogLine& line : Log::Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->walker && rig->ironsights && rig->input) << "taken from the player's own object";
    EXPECT_EQ(rig->weaponCameraObj->GetName(), "WeaponCamera");
    EXPECT_EQ(rig->ironsights->GetWeaponCameraObj(), rig->weaponCameraObj.Get());
    EXPECT_EQ(rig->weaponEffects->GetSceneObject().GetName(), "Effects");
    ASSERT_NE(rig->CurrentWeapon(), nullptr) << "the first weapon index picks the rifle";
    // static_cast checks nothing at run time: it holds because the file's rifle is a
    // RecordingWeapon and so a FakeWeapon.
    EXPECT_EQ(static_cast<FakeWeapon*>(rig->CurrentWeapon())->initialized, 1);
    EXPECT_FLOAT_EQ(scene().FindObject("Rig/Player/Camera")->GetComponent<Camera>()->fieldOfView, 50.0f);
}

TEST_F(KitSceneTest, TheRigIsPlacedByItsRootPose) {
    const Transform& vantage = scene().FindObject("Vantage")->GetTransform();
    Transform& root = scene().FindObject("Rig")->GetTransform();
    // Moving the root is enough: the camera's world pose comes from its parents, so it can be read
    // back without stepping a frame.
    root.SetPosition(vantage.GetPosition());
    root.SetRotation(vantage.GetRotation());
    const Transform& view = scene().FindObject("Rig/Player/Camera")->GetTransform();
    EXPECT_NEAR(math::Distance(view.GetPosition(), Vec3(5.0f, 10.9f, 20.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(view.Forward().x, 1.0f, 1e-5f);
}

TEST_F(KitSceneTest, TheBoundDeathNotificationReachesItsHandlerWhileThePlayerIsDead) {
    const DeathRecorder& manager = *scene().FindObject("Manager")->GetComponent<DeathRecorder>();
    Seconds(1.5f);
    EXPECT_EQ(manager.calls, 0);
    // 1.5 s and 1 s end at about 2.5 s, some half a second after the shot. The notification
    // repeats each frame while the player is dead, hence more than one call.
    Seconds(1.0f);  // the enemy's first shot, 2 s after it saw the player, kills
    EXPECT_TRUE(rig->IsDead());
    EXPECT_GT(manager.calls, 1);
}

TEST_F(KitSceneTest, ABodyPartsDamageReachesItsCharacter) {
    int died = 0;
    // The event is static and the handler refers to the local `died`. The connection is declared
    // later, so it is destroyed first and the event keeps no dangling reference.
    ScopedConnection counting = CharacterDamage::OnCharacterDied.Add([&died] { ++died; });
    LocationDamage& head = *scene().FindObject("Enemy/Head")->GetComponent<LocationDamage>();
    head.ApplyDamage(25.0f, math::kForward, Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(died, 1) << "50 hit points, twice 25";
    EXPECT_FALSE(scene().FindObject("Enemy")->GetComponent<AI>()->IsEnabled());
}

TEST_F(KitSceneTest, ThePoolMakesCopiesOfItsTemplate) {
    ObjectPool& pool = *scene().FindObject("Pool")->GetComponent<ObjectPool>();
    ASSERT_EQ(pool.PoolCount(), 1);
    scene().FindObject("Effects")->GetComponent<WeaponEffects>()->ImpactEffects(nullptr, Vec3(1.0f), false,
                                                                                false, math::kUp);
    // Copies become children of the pool's object, so one impact gives one child. The speed read
    // from it shows that the template's field values come along.
    ASSERT_EQ(pool.GetTransform().GetChildCount(), 1u);
    const SceneObject& spark = pool.GetTransform().GetChild(0)->GetSceneObject();
    EXPECT_TRUE(spark.IsActiveSelf());
    EXPECT_FLOAT_EQ(spark.GetComponent<Tracer>()->speed, 10.0f);
}

}  // namespace
}  // namespace platform
