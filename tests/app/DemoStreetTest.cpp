// The content's demo street, loaded headless as the viewer loads it: it builds without complaint, starts
// itself, and its people, car, helicopter and enemy sniper do their parts with no gameplay manager there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FreeCamera.h"
#include "gameplay/LevelScriptRegistration.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/KitRegistration.h"
#include "platform/paths/PathRegistration.h"
#include "platform/paths/SplineMove.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TweenRegistration.h"
#include "targets/CharacterBehaviour.h"
#include "targets/CharacterRegistration.h"
#include "targets/ChopperWingsRotator.h"
#include "targets/VehicleRegistration.h"
#include "tests/support/EngineFixture.h"
#include "weapon/LaserRegistration.h"
#include "weapon/LaserScopeCSharp.h"

namespace platform {
namespace {

// Used for loading and for checking later that no other scene has taken its place.
constexpr const char* kScene = "DemoStreet";

// The systems are members, so they exist before the constructor body loads the scene and are
// destroyed only after the destructor body has unloaded it. Each test therefore starts one frame
// into a running street.
class DemoStreetTest : public EngineFixture {
protected:
    // The engine with the systems the viewer runs, every type the scene names, and the scene past its first
    // frame.
    DemoStreetTest() {
        // Registration has to come before Load, since the scene can only be built from types that
        // are already known by name.
        Audio::RegisterTypes();
        RegisterAnimationComponents();
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterKitComponents();
        RegisterTweenComponents();
        RegisterLaserComponents();
        RegisterCharacterComponents();
        RegisterVehicleAndSetPieceComponents();
        RegisterLevelScriptComponents();
        app::RegisterViewerComponents();
        // Drops whatever was logged during set-up, so that Complaints() speaks for the scene
        // alone, its loading included.
        Log::Clear();
        // Has to be in place before Load asks for the scene by name.
        SceneFiles::InstallFallback(engine_.GetScenes());
        // Not an ASSERT: googletest's fatal checks return from the function, which a constructor
        // does not allow. SetUp makes the fatal check instead.
        EXPECT_TRUE(engine_.GetScenes().Load(kScene));
        engine_.StepFrames(1);
    }
    // The scene goes first: its colliders and sources still need the world and the device.
    ~DemoStreetTest() override { engine_.GetScenes().UnloadCurrent(); }

    // A fatal failure in SetUp keeps the test body from running, so no test goes looking for
    // objects in a scene that did not load.
    void SetUp() override { ASSERT_EQ(engine_.GetScenes().CurrentName(), kScene) << "the scene was refused"; }

    void Seconds(float seconds) { engine_.StepSeconds(seconds); }
    // Every warning and error logged so far.
    static std::vector<std::string> Complaints() {
        // Returns the texts and not a count, so that a comparison with an empty list prints every
        // complaint when it fails.
        std::vector<std::string> complaints;
        for (const LogLine& line : Log::Lines()) {
            if (line.level != LogLevel::Info) {
                complaints.push_back(line.text);
            }
        }
        return complaints;
    }
    // An object without an Animation counts as not playing, so a missing component fails the
    // expectation instead of crashing the test.
    static bool IsPlaying(const SceneObject& object, CharacterAnimEnum clip) {
        const Animation* animation = object.GetComponent<Animation>();
        return animation != nullptr && animation->IsPlaying(std::string(CharacterAnimName(clip)));
    }

    // Members are built in this order and destroyed in reverse, all of them on the engine that the
    // base class owns and that outlives them.
    NullAudioDevice audio_{engine_};
    PhysicsWorld physics_{engine_};
    RenderWorld render_{engine_};
    InputSystem input_{engine_};
};

TEST_F(DemoStreetTest, ItLoadsAndPlaysForHalfAMinuteWithoutAWarningOrAnError) {
    Seconds(30.0f);
    // Nothing in the street may have loaded another scene in the meantime.
    EXPECT_EQ(engine_.GetScenes().CurrentName(), kScene);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

struct Walker {
    const char* path;
    CharacterAnimEnum clip;  // what it plays once on its way
};

TEST_F(DemoStreetTest, ThePeopleSetOffAlongTheirPathsWithTheirWalkingClips) {
    const std::vector<Walker> walkers = {
        {"People/Shopper", CharacterAnimEnum::Girl_walk_inPlace},
        {"People/Commuter", CharacterAnimEnum::walking_inPlace},
        {"People/Gunman", CharacterAnimEnum::walking_inPlace},
        {"People/Courier", CharacterAnimEnum::Suitcase_walk},
    };
    std::vector<Vec3> starts;
    // Taken after the fixture's first frame and kept in the order of the walkers, since the loop
    // below pairs the two lists by index.
    for (const Walker& walker : walkers) {
        starts.push_back(At(walker.path).GetTransform().GetPosition());
    }
    // Even the worst case clears the bound: 8 s less a 3 s idle leaves 5 s, which at 1.2 units a
    // second makes 6 units, against the 5 asked for.
    Seconds(8.0f);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SceneObject& person = At(walkers[i].path);
        const SplineMove* follower = person.GetComponent<SplineMove>();
        // Fatal, because the follower is dereferenced right after.
        ASSERT_NE(follower, nullptr) << walkers[i].path;
        EXPECT_TRUE(follower->IsMoving()) << walkers[i].path;
        // The slowest walks 1.2 units a second and the longest idle is 3 s.
        EXPECT_GT(follower->GetDistance(), 5.0f) << walkers[i].path;
        // The distance above is the follower's own count; this one is measured between world
        // positions and proves that the person was really moved.
        EXPECT_GT(math::Distance(person.GetTransform().GetPosition(), starts[i]), 5.0f) << walkers[i].path;
        EXPECT_TRUE(IsPlaying(person, walkers[i].clip)) << walkers[i].path;
        EXPECT_FALSE(person.GetComponent<CharacterBehaviour>()->isDead) << walkers[i].path;
    }
}

TEST_F(DemoStreetTest, TheCarDrivesRoundItsLoopWithItsDriverAtTheWheel) {
    // A reference to the live component, so the checks after each step read its current state,
    // whereas the start position and the wheel's rotation are copies from before the drive.
    const SplineMove& car = Get<SplineMove>("Car");
    const Vec3 start = At("Car").GetTransform().GetPosition();
    const Quat wheel = At("Car/WheelFrontLeft").GetTransform().GetLocalRotation();
    Seconds(5.0f);
    EXPECT_TRUE(car.IsMoving());
    // At 9 units a second, 5 s make 45 units; one unit either way is allowed.
    EXPECT_NEAR(car.GetDistance(), 9.0f * 5.0f, 1.0f);
    EXPECT_GT(At("Car").GetTransform().GetPosition().z, start.z + 40.0f) << "not up the street";
    EXPECT_GT(math::Angle(At("Car/WheelFrontLeft").GetTransform().GetLocalRotation(), wheel), 1.0f);
    EXPECT_TRUE(IsPlaying(At("Car/Body/DriverSeat/Driver"), CharacterAnimEnum::Driving));
    // Round the far end and back toward the vantage: a loop, never a finished pass.
    Seconds(20.0f);
    // Now 25 s in, about 225 units of driving at the same speed. A path that ended would have
    // stopped the car by reporting no movement here.
    EXPECT_TRUE(car.IsMoving());
    EXPECT_LT(At("Car").GetTransform().GetPosition().x, 0.0f) << "not on the way back";
}

TEST_F(DemoStreetTest, TheHelicopterSpinsUpOnItsRoofThenItsPilotBoardsAndItTakesOff) {
    const SceneObject& chopper = At("Helicopter/Chopper");
    // The height before take-off, against which the climb is measured at the end.
    const float roof = chopper.GetTransform().GetPosition().y;
    EXPECT_GT(roof, 12.0f) << "not on the rooftop";
    Seconds(3.0f);
    // The order matters: 3 s in, the rotor already turns while the helicopter has not set off
    // along its path.
    EXPECT_GT(Get<ChopperWingsRotator>("Helicopter/Chopper/Rotor").speed, 0.0f);
    EXPECT_FALSE(Get<SplineMove>("Helicopter/Chopper").IsMoving()) << "took off before boarding";
    Seconds(12.0f);
    // At 15 s the flight may still be going on or be over already; either proves that it took off.
    EXPECT_TRUE(Get<SplineMove>("Helicopter/Chopper").IsMoving() ||
                Get<SplineMove>("Helicopter/Chopper").GetState() == SplineMove::State::Finished);
    EXPECT_GT(chopper.GetTransform().GetPosition().y, roof + 5.0f);
}

TEST_F(DemoStreetTest, TheSnipersLaserClosesOnTheVantageAndItsKillHarmsNobody) {
    int kills = 0;
    // The event is static and outlives this test. The connection is declared after the counter and
    // so is dropped before it, otherwise a later kill would write to a variable that is gone.
    const ScopedConnection subscription = LaserScopeCSharp::OnCharacterDied.Add([&kills] { ++kills; });
    const Transform& vantage = At("Vantage").GetTransform();
    Seconds(1.0f);
    // Searched by type and not by path, so the test does not depend on where the laser hangs in
    // the scene.
    const LaserScopeCSharp* laser = scene().FindComponent<LaserScopeCSharp>();
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->IsTracking());
    EXPECT_TRUE(laser->GetSceneObject().GetComponent<LineRenderer>()->IsEnabled());
    const Transform* aimPoints = vantage.Find("LaserAimPoints");
    ASSERT_NE(aimPoints, nullptr) << "the aim points are not on the vantage";
    // The gap between the first two aim points serves as the measure of how far the laser has
    // closed in.
    const float spread =
        math::Distance(aimPoints->GetChild(0)->GetPosition(), aimPoints->GetChild(1)->GetPosition());

    Seconds(10.0f);
    // After 11 s in all the gap must have shrunk by more than a quarter.
    EXPECT_LT(math::Distance(aimPoints->GetChild(0)->GetPosition(), aimPoints->GetChild(1)->GetPosition()),
              spread * 0.75f)
        << "the aim points do not close in";
    Seconds(20.0f);
    // At least one kill within 31 s; the exact number is left open.
    EXPECT_GT(kills, 0) << "the laser never rested on the vantage";
    // With no gameplay manager in the street, a kill must not change the scene, stop the laser or
    // halt the car.
    EXPECT_EQ(engine_.GetScenes().CurrentName(), kScene);
    EXPECT_TRUE(laser->IsTracking());
    EXPECT_TRUE(Get<SplineMove>("Car").IsMoving()) << "the kill stopped the street";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(DemoStreetTest, TheVantageIsTheOneCameraUnderADaySkySunAndStreetLamps) {
    const Camera* vantage = &Get<Camera>("Vantage");
    // Comparing whole lists proves that there is exactly one camera and that it is this one. The
    // cast only matches the list's element type.
    EXPECT_EQ(render_.Cameras(), std::vector<Camera*>{const_cast<Camera*>(vantage)});
    EXPECT_EQ(Camera::Main(), vantage);
    EXPECT_GT(vantage->GetTransform().GetPosition().y, 10.0f) << "the vantage is not elevated";
    // Forward has length 1, so a z above 0.9 keeps the view within about 26 degrees of straight
    // down the street.
    EXPECT_GT(vantage->GetTransform().Forward().z, 0.9f) << "not looking down the street";
    EXPECT_LT(vantage->GetTransform().Forward().y, 0.0f) << "not looking down";

    int suns = 0;
    int lamps = 0;
    for (const Light* light : render_.Lights()) {
        suns += light->type == LightType::Directional ? 1 : 0;
        lamps += light->type == LightType::Point ? 1 : 0;
    }
    // Exactly one sun, but only a lower bound for the lamps, so lamps can be added without
    // touching the test.
    EXPECT_EQ(suns, 1);
    EXPECT_GE(lamps, 8);
    ASSERT_NE(RenderSettings::GetSkybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetSkybox()->GetShader(), "Skybox");
    EXPECT_GE(render_.Renderers().size(), 300u) << "the street, its buildings and windows";
}

TEST_F(DemoStreetTest, AFreeCameraTakesTheVantageViewAndFliesWhileTheGameIsPaused) {
    Seconds(2.0f);
    const Transform& vantage = At("Vantage").GetTransform();
    app::FreeCamera& flier = app::AttachFreeCamera(scene());
    const Camera* camera = flier.GetSceneObject().GetComponent<Camera>();
    // Attaching must have switched the vantage off at once, before another frame runs.
    EXPECT_EQ(render_.Cameras(), std::vector<Camera*>{const_cast<Camera*>(camera)});
    EXPECT_LT(math::Distance(flier.GetTransform().GetPosition(), vantage.GetPosition()), 1e-4f);

    // Stops the game's time only: the frames below still run, and the free camera must fly on real
    // time.
    Time::SetScale(0.0f);
    const Vec3 car = At("Car").GetTransform().GetPosition();
    const Vec3 start = flier.GetTransform().GetPosition();
    // Never released, so the camera also flies on through the 12 s at the end, where only the list
    // of cameras counts.
    ASSERT_TRUE(input_.KeyDown("W"));
    Seconds(1.0f);
    // A second at full speed covers moveSpeed units; a tenth is allowed for the start.
    EXPECT_GT(math::Distance(flier.GetTransform().GetPosition(), start), flier.moveSpeed * 0.9f);
    // Compared exactly, since a stopped clock must not move the car even by rounding.
    EXPECT_EQ(At("Car").GetTransform().GetPosition(), car) << "the paused street moved";
    // Past the helicopter's take-off, which hands the view back from its own camera: still the one camera.
    Time::SetScale(1.0f);
    // Paused time does not count for the street, so this brings it to 2 + 12 = 14 s.
    Seconds(12.0f);
    EXPECT_EQ(render_.Cameras(), std::vector<Camera*>{const_cast<Camera*>(camera)});
}

}  // namespace
}  // namespace platform
