// The helicopter of the content template: its take-off sequence by the stored level, its rotor and the
// decorative spinner.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/Prefs.h"
#include "targets/ChopperWingsRotator.h"
#include "targets/Rotate.h"
#include "targets/chopperScript.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

// Checks the helicopter level by stepping a loaded pad scene to moments just before and just after
// each event, then checks two rotating components on objects made in code. The stored level
// decides what the pad does, so a test writes it before loading. Times are counted from the
// helicopter's first frame, which LoadPad works out, and the small helpers read the visible state:
// guns shown, figure running, path follower moving.
class HelicopterTest : public VehicleAndSetPieceFixture {
protected:
    // Loads the pad; returns the game time of the helicopter's first frame.
    double LoadPad() {
        // Read before loading because LoadScene itself steps two frames; a time taken afterwards
        // would be too late as the origin for the sequence.
        const double before = Now();
        LoadScene("HelicopterPad");
        return before + engine_.GetFrameStep();  // the switch ends the first frame, the start opens the next
    }

    // Elements 0 to 6 are plain meshes and 7 to 9 are skinned ones, so two renderer types have to
    // be asked. The full count is 10.
    int GunsShown() {
        int shown = 0;
        for (int i = 0; i < 7; ++i) {
            shown += Get<MeshRenderer>("Helicopter/Chopper/Guns/Gun" + std::to_string(i)).IsEnabled() ? 1 : 0;
        }
        for (int i = 7; i < 10; ++i) {
            shown +=
                Get<SkinnedMeshRenderer>("Helicopter/Chopper/Guns/Gunner" + std::to_string(i)).IsEnabled()
                    ? 1
                    : 0;
        }
        return shown;
    }
    bool Running() { return Get<Animation>("Helicopter/RunnerParent/Runner").IsPlaying("Run"); }
    SplineMove& Chopper() { return Get<SplineMove>("Helicopter/Chopper"); }
    Vec3 RunnerParentPosition() { return Find("Helicopter/RunnerParent").GetTransform().GetPosition(); }
};

TEST_F(HelicopterTest, WithNoStoredLevelTheFigureRunsBoardsAndTheHelicopterTakesOff) {
    const double start = LoadPad();
    const Vec3 parentAtStart = RunnerParentPosition();

    // Each event is held between two checks 0.1 s apart. RunUntil stops on the first frame at or
    // past the given time, so the margin has to be wider than a frame.
    RunUntil(start, 2.15f);
    EXPECT_FALSE(Running());
    RunUntil(start, 2.25f);
    EXPECT_TRUE(Running());

    RunUntil(start, 5.15f);
    EXPECT_EQ(RunnerParentPosition(), parentAtStart);
    RunUntil(start, 5.25f);
    // Only the height changes, to 0.33; x and z must stay where the parent began.
    EXPECT_LT(math::Distance(RunnerParentPosition(), Vec3(parentAtStart.x, 0.33f, parentAtStart.z)), 1e-4f);

    RunUntil(start, 9.15f);
    // Everything checked here has to flip within the same 0.1 s: the path starts, all ten guns
    // appear, and the runner and the camera go inactive together.
    EXPECT_FALSE(Chopper().IsMoving());
    EXPECT_EQ(GunsShown(), 0);
    EXPECT_TRUE(Find("Helicopter/RunnerParent/Runner").IsActiveSelf());
    EXPECT_TRUE(Find("Helicopter/ChopperCamera").IsActiveSelf());
    RunUntil(start, 9.25f);
    EXPECT_TRUE(Chopper().IsMoving());
    EXPECT_EQ(GunsShown(), 10);
    EXPECT_FALSE(Find("Helicopter/RunnerParent/Runner").IsActiveSelf());
    EXPECT_FALSE(Find("Helicopter/ChopperCamera").IsActiveSelf());

    const Vec3 lifted = Find("Helicopter/Chopper").GetTransform().GetPosition();
    Seconds(1.0f);
    EXPECT_GT(Find("Helicopter/Chopper").GetTransform().GetPosition().y, lifted.y) << "climbs along its path";
}

// Levels that show the guns at once never play the take-off; any other level but 1 does nothing at all.
TEST_F(HelicopterTest, StoredLevelChoosesGunsAtOnceOrNothing) {
    struct Case {
        int level;
        int gunsAtStart;
    };
    // A stored 0 is not the same as no stored level: with nothing stored the take-off plays, with
    // 0 nothing happens.
    for (const Case c : {Case{2, 10}, Case{15, 10}, Case{3, 0}, Case{0, 0}}) {
        Prefs::SetInt("CurrentLevel", c.level);
        LoadPad();
        EXPECT_EQ(GunsShown(), c.gunsAtStart) << "level " << c.level;
        // The full sequence is over by 9.25 s, so ten seconds would reveal any delayed step of it.
        Seconds(10.0f);
        EXPECT_FALSE(Running()) << "level " << c.level;
        EXPECT_FALSE(Chopper().IsMoving()) << "level " << c.level;
        EXPECT_TRUE(Find("Helicopter/ChopperCamera").IsActiveSelf()) << "level " << c.level;
    }
}

TEST_F(HelicopterTest, AGunListThatIsTooShortShowsWhatItHasAndNamesWhatIsMissing) {
    Prefs::SetInt("CurrentLevel", 5);
    engine_.GetScenes().Register("ShortGuns", [](Scene& pad) {
        SceneObject& chopper = pad.CreateObject("Chopper");
        chopperScript& script = chopper.AddComponent<chopperScript>();
        for (const char* name : {"Gun0", "Gun1"}) {
            SceneObject& gun = pad.CreateObject(name, &chopper.GetTransform());
            gun.AddComponent<MeshRenderer>().SetEnabled(false);
            // The list ends at element 1. The messages checked below are for element 2, the first
            // missing plain mesh, and element 9, the last missing skinned one.
            script.gunMesh.emplace_back(&gun);
        }
        return true;
    });
    ASSERT_TRUE(engine_.GetScenes().Load("ShortGuns"));
    // Loading only requests the switch; as in LoadScene, two frames are needed before the new
    // scene's components have started.
    engine_.StepFrames(2);
    EXPECT_TRUE(Get<MeshRenderer>("Chopper/Gun1").IsEnabled());
    EXPECT_TRUE(
        Log::Contains("chopperScript on 'Chopper': gunMesh element 2 has no MeshRenderer; it stays hidden"));
    EXPECT_TRUE(Log::Contains(
        "chopperScript on 'Chopper': gunMesh element 9 has no SkinnedMeshRenderer; it stays hidden"));
}

// One degree per second more on every frame until it reaches its top speed, about the world up axis.
TEST_F(HelicopterTest, RotorSpinsUpByOnePerFrameAboutTheWorldUpAxis) {
    SceneObject& rotor = scene().CreateObject("Rotor");
    rotor.GetTransform().SetEulerAngles(Vec3(10.0f, 0.0f, 0.0f));  // tilted: the spin stays about world up
    ChopperWingsRotator& wings = rotor.AddComponent<ChopperWingsRotator>();
    // The 50 set here must not survive: the first frame is expected to run at 1, so the spin-up
    // starts from zero whatever the field held.
    wings.speed = 50.0f;
    wings.maxSpeed = 2.5f;

    float expectedYaw = 0.0f;
    // The speed grows while it is below maxSpeed and is not cut back to it: 2 is under 2.5, so it
    // becomes 3, and 3 then stays. The raised speed already applies to the frame that raised it,
    // so the yaw sums 1, 2, 3 and 3 times the frame time.
    for (const float speed : {1.0f, 2.0f, 3.0f, 3.0f}) {
        engine_.StepFrames(1);
        expectedYaw += speed * Time::Delta();
        EXPECT_EQ(wings.speed, speed);
    }
    // The spin multiplies from the left, which turns about the world axis; on the right it would
    // turn about the tilted rotor's own axis.
    const Quat expected =
        math::AngleAxis(expectedYaw, math::kUp) * math::EulerToQuat(Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_LT(math::Angle(rotor.GetTransform().GetRotation(), expected), 0.001f);
}

TEST_F(HelicopterTest, SpinnerTurnsAboutItsOwnAxesByRotTimesSpeed) {
    SceneObject& fan = scene().CreateObject("Fan");
    // Rolled by 90 degrees so that the fan's own up axis lies level; a turn about world up would
    // then miss the expected rotation.
    const Quat tilted = math::EulerToQuat(Vec3(0.0f, 0.0f, 90.0f));
    fan.GetTransform().SetRotation(tilted);
    Rotate& spinner = fan.AddComponent<Rotate>();
    spinner.rot = Vec3(0.0f, 2.0f, 0.0f);
    spinner.speed = 45.0f;

    float turned = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        engine_.StepFrames(1);
        // Two times 45 gives 90 degrees a second, and the expected rotation applies the sum on the
        // right, in the fan's own frame.
        turned += 2.0f * 45.0f * Time::Delta();
    }
    EXPECT_LT(math::Angle(fan.GetTransform().GetRotation(), tilted * math::AngleAxis(turned, math::kUp)),
              0.01f);
}

}  // namespace
}  // namespace platform
