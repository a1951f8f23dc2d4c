// The content viewer's free camera on the shipped bindings: keys fly it along its view in real time, the
// mouse turns it while a look button is held, and attaching it takes the scene's view over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FreeCamera.h"
#include "platform/core/Clock.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

// Compares each axis by itself, so a failure names the axis as well as the case given in the text.
void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Input runs on the bindings the game ships, so the tests cover the real keys along with the
// camera.
class FreeCameraTest : public EngineFixture {
protected:
    static constexpr int kFrames = 30;  // half a second of the headless step
    static constexpr Vec3 kStart{1.0f, 2.0f, 3.0f};

    // A free camera at kStart turned a quarter right, so that its forward is world +x and its right world -z:
    // a move along the wrong axes cannot pass for a right one. The game's clock stands still.
    FreeCameraTest() {
        SceneObject& object = scene().CreateObject("Viewer");
        // Kept inactive until position, rotation and both components are set, so that the free
        // camera wakes up in its final pose and takes its yaw and pitch from there.
        object.SetActive(false);
        object.GetTransform().SetPosition(kStart);
        object.GetTransform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
        object.AddComponent<Camera>();
        camera_ = &object.AddComponent<app::FreeCamera>();
        object.SetActive(true);
        // From here on any movement must come from real time, as game time no longer passes.
        Time::SetScale(0.0f);
    }

    Transform& Pose() { return camera_->GetTransform(); }
    // Turns a number of frames into the time they take and steps nothing itself.
    float Seconds(int frames) const { return static_cast<float>(frames) * engine_.GetFrameStep(); }
    // Presses all keys together, runs the frames, then releases them. The extra frame at the end
    // lets the release take effect, so that no key leaks into the next case.
    void Hold(const std::vector<std::string>& keys, int frames) {
        for (const std::string& key : keys) {
            // A fatal check in a helper leaves only the helper; the calling test goes on.
            ASSERT_TRUE(input_.KeyDown(key)) << key;
        }
        engine_.StepFrames(frames);
        for (const std::string& key : keys) {
            input_.KeyUp(key);
        }
        engine_.StepFrames(1);
    }
    // One frame in which the mouse moved by (x, y) pixels, right and up positive.
    void MoveMouse(float x, float y) {
        // The movement counts for one frame only: the look test steps once more without setting
        // the axes and expects no further turn.
        input_.SetDeviceAxis("MouseX", x);
        input_.SetDeviceAxis("MouseY", y);
        engine_.StepFrames(1);
    }

    InputSystem input_{engine_, InputBindings::LoadContent()};
    // Owned by the scene object and set in the constructor body.
    app::FreeCamera* camera_ = nullptr;
};

// One combination of keys held at the same time and the straight move it must give.
struct MoveCase {
    std::vector<std::string> keys;
    Vec3 direction;  // world direction of the move for the camera's pose in the fixture
    float speedUp;   // times moveSpeed
};

TEST_F(FreeCameraTest, KeysFlyAlongTheViewInRealTimeWhileTheGameTimeStandsStill) {
    // World directions for the fixture's quarter turn to the right: forward is +x and right is -z.
    const Vec3 forward{1.0f, 0.0f, 0.0f};
    const Vec3 right{0.0f, 0.0f, -1.0f};
    const Vec3 up{0.0f, 1.0f, 0.0f};
    // For W and D together the sum (1, 0, -1) is scaled back to length 1, about (0.71, 0, -0.71),
    // so the expected distance stays that of a single key.
    const std::vector<MoveCase> cases = {
        {{"W"}, forward, 1.0f},
        {{"UpArrow"}, forward, 1.0f},
        {{"S"}, -forward, 1.0f},
        {{"DownArrow"}, -forward, 1.0f},
        {{"D"}, right, 1.0f},
        {{"RightArrow"}, right, 1.0f},
        {{"A"}, -right, 1.0f},
        {{"LeftArrow"}, -right, 1.0f},
        {{"E"}, up, 1.0f},
        {{"Space"}, up, 1.0f},
        {{"Q"}, -up, 1.0f},
        {{"LeftControl"}, -up, 1.0f},
        {{"LeftShift", "W"}, forward, camera_->fastMultiplier},
        {{"RightShift", "Q"}, -up, camera_->fastMultiplier},
        // Two directions at once go no faster than one.
        {{"W", "D"}, glm::normalize(forward + right), 1.0f},
    };
    const float gameTime = Time::Now();
    for (const MoveCase& c : cases) {
        const std::string what = testing::PrintToString(c.keys);
        // Each case starts from the same place, so an error in one does not carry over to the
        // next.
        Pose().SetPosition(kStart);
        Hold(c.keys, kFrames);
        // Time held times speed, for the held frames alone: the frame Hold adds after the release
        // must contribute nothing.
        const float distance = camera_->moveSpeed * c.speedUp * Seconds(kFrames);
        ExpectNear(Pose().GetPosition(), kStart + c.direction * distance, what);
        // Flying must leave the view alone, otherwise later cases would also move along other axes
        // than the ones listed.
        ExpectNear(Pose().Forward(), forward, what + " turned the view");
    }
    // An exact comparison: with the scale at 0 the clock must not advance at all over the cases.
    EXPECT_EQ(Time::Now(), gameTime) << "the game's clock moved";
}

TEST_F(FreeCameraTest, WithoutKeysOrWithALookButtonAloneItStaysPut) {
    // With no keys Hold still runs its frames, so this shows a camera at rest over time.
    Hold({}, kFrames);
    ExpectNear(Pose().GetPosition(), kStart, "no key");
    Hold({"Mouse1"}, kFrames);
    ExpectNear(Pose().GetPosition(), kStart, "look button");
}

TEST_F(FreeCameraTest, TheBackKeyEndsTheViewerEvenAsAQuickTap) {
    // One frame without the key first, to show that the quit is not requested from the start.
    engine_.StepFrames(1);
    EXPECT_FALSE(engine_.IsQuitRequested());
    // Down and up both fall between two frames, so no frame finds the key held; the press itself
    // has to be remembered until the next one.
    input_.KeyDown("Escape");
    input_.KeyUp("Escape");
    engine_.StepFrames(1);
    EXPECT_TRUE(engine_.IsQuitRequested());
}

TEST_F(FreeCameraTest, TheMouseTurnsTheViewOnlyWhileALookButtonIsHeld) {
    // Both axes share this factor: 50 pixels to the right come to 5 times lookSpeed degrees of
    // yaw.
    const float degreesPerPixel = 0.1f * camera_->lookSpeed;  // the shipped "Mouse X" scale is 0.1
    // No button is held yet, so the same movement that turns the view below must do nothing.
    MoveMouse(50.0f, 30.0f);
    EXPECT_NEAR(camera_->GetYaw(), 90.0f, 1e-3f) << "turned without a button";
    EXPECT_NEAR(camera_->GetPitch(), 0.0f, 1e-3f) << "turned without a button";

    for (const char* button : {"Mouse1", "Mouse0"}) {
        // Read anew for each button, since the second one starts from where the first left the
        // view.
        const float yaw = camera_->GetYaw();
        const float pitch = camera_->GetPitch();
        ASSERT_TRUE(input_.KeyDown(button));
        MoveMouse(50.0f, 30.0f);
        EXPECT_NEAR(camera_->GetYaw(), yaw + 50.0f * degreesPerPixel, 1e-3f)
            << button << ": right turns right";
        // Pitch runs against the mouse: moving up lowers it, and a negative pitch looks up.
        EXPECT_NEAR(camera_->GetPitch(), pitch - 30.0f * degreesPerPixel, 1e-3f) << button << ": up looks up";
        // The yaw and pitch could be right while the object was never turned, so its real rotation
        // is compared with them too.
        const Quat expected = math::EulerToQuat(Vec3(camera_->GetPitch(), camera_->GetYaw(), 0.0f));
        EXPECT_LT(math::Angle(Pose().GetRotation(), expected), 0.01f) << button;
        // The button is still held but the mouse is still, so a movement that was not used up
        // would turn the view again here.
        engine_.StepFrames(1);
        EXPECT_NEAR(camera_->GetYaw(), yaw + 50.0f * degreesPerPixel, 1e-3f)
            << button << ": a still mouse turns";
        input_.KeyUp(button);
    }
}

TEST_F(FreeCameraTest, ThePitchStopsShortOfStraightUpAndDownAndTheViewNeverRolls) {
    ASSERT_TRUE(input_.KeyDown("Mouse1"));
    // A movement large enough to run far past the limit in a single frame, so the pitch must be
    // clamped and not merely slowed.
    MoveMouse(0.0f, 10000.0f);
    EXPECT_NEAR(camera_->GetPitch(), -app::FreeCamera::kMaxPitch, 1e-3f);
    // Past straight up, the camera's own up axis would point down.
    EXPECT_GT(Pose().Up().y, 0.0f) << "flipped over the top";
    // From the upper stop to the lower one in a single frame, with a wide turn sideways to bring
    // out any roll.
    MoveMouse(3000.0f, -20000.0f);
    EXPECT_NEAR(camera_->GetPitch(), app::FreeCamera::kMaxPitch, 1e-3f);
    // The right axis stays level exactly as long as the view has no roll.
    EXPECT_NEAR(Pose().Right().y, 0.0f, 1e-4f) << "the view rolled";
}

TEST_F(FreeCameraTest, AFlightStartsFromThePoseTheObjectWasGiven) {
    SceneObject& object = scene().CreateObject("Tilted");
    // Posed while inactive, as in the fixture above, so that the component wakes up with the tilt
    // already there.
    object.SetActive(false);
    object.GetTransform().SetEulerAngles(Vec3(-30.0f, 200.0f, 0.0f));
    const app::FreeCamera& tilted = object.AddComponent<app::FreeCamera>();
    object.SetActive(true);
    engine_.StepFrames(1);
    // The angles must come back in the form they were given: -30 and not 330, although both
    // describe the same tilt.
    EXPECT_NEAR(tilted.GetPitch(), -30.0f, 1e-3f);
    EXPECT_NEAR(tilted.GetYaw(), 200.0f, 1e-3f);
    ExpectNear(object.GetTransform().Forward(),
               math::EulerToQuat(Vec3(-30.0f, 200.0f, 0.0f)) * math::kForward, "the first frame turned it");
}

// Starts without a camera or any input, as these tests are about what attaching makes of the
// cameras each of them adds.
class AttachFreeCameraTest : public EngineFixture {
protected:
    // The scene object owns the camera, so the reference stays good while that object lives.
    Camera& AddCamera(const std::string& name, float depth, const std::string& tag = "Untagged") {
        SceneObject& object = scene().CreateObject(name);
        object.SetTag(tag);
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }
};

TEST_F(AttachFreeCameraTest, ItTakesTheMainCamerasViewAndSwitchesEveryOtherCameraOff) {
    // Four kinds of camera: an overlay drawn above the main one, the tagged main camera, one that
    // is disabled, and one that is enabled on an inactive object.
    Camera& weapon = AddCamera("WeaponCamera", 1.0f);
    weapon.clearFlags = CameraClearFlags::DepthOnly;
    Camera& player = AddCamera("Player", 0.0f, Camera::kMainCameraTag);
    player.GetTransform().SetPosition(Vec3(4.0f, 12.0f, -3.0f));
    player.GetTransform().SetEulerAngles(Vec3(15.0f, 30.0f, 0.0f));
    player.fieldOfView = 45.0f;
    // -257 has every bit set except 256, the weapon's layer, so a mask that was not copied would
    // show up as a different number.
    player.cullingMask = -257;
    Camera& off = AddCamera("BulletCamera", 3.0f);
    off.SetEnabled(false);
    Camera& hidden = AddCamera("ChopperCamera", 5.0f);
    hidden.GetSceneObject().SetActive(false);
    // The rest means nothing unless the player's camera is the main one before attaching.
    ASSERT_EQ(Camera::Main(), &player);

    app::FreeCamera& attached = app::AttachFreeCamera(scene());
    engine_.StepFrames(1);

    const Camera* camera = attached.GetSceneObject().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Camera::Main(), camera);
    // The list must hold the new camera and nothing else.
    EXPECT_EQ(Camera::AllEnabled(), std::vector<Camera*>{const_cast<Camera*>(camera)});
    EXPECT_TRUE(attached.GetSceneObject().CompareTag(Camera::kMainCameraTag));
    // 5 is the highest depth in the scene and belongs to the camera on the inactive object, so
    // that one has to be counted too.
    EXPECT_GT(camera->depth, 5.0f) << "drawn under a scene camera that may come on later";
    EXPECT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->cullingMask, -257);
    ExpectNear(attached.GetTransform().GetPosition(), player.GetTransform().GetPosition(), "position");
    EXPECT_LT(math::Angle(attached.GetTransform().GetRotation(), player.GetTransform().GetRotation()), 0.01f);
    for (const Camera* other : {&weapon, &player, &off, &hidden}) {
        // Asks for the camera's own switch, so the inactive object does not hide one that was left
        // on.
        EXPECT_FALSE(other->IsEnabled()) << other->GetSceneObject().GetName();
    }
    // Waking the object would bring its camera back if attaching had skipped it for being
    // inactive.
    hidden.GetSceneObject().SetActive(true);
    EXPECT_EQ(Camera::AllEnabled().size(), 1u) << "an inactive camera came back on with its object";
}

TEST_F(AttachFreeCameraTest, ASecondAttachKeepsTheFirstAndASceneWithoutCamerasGetsOneAtTheOrigin) {
    app::FreeCamera& first = app::AttachFreeCamera(scene());
    // Compares addresses: the second call must hand back the same component and not an equal new
    // one.
    EXPECT_EQ(&app::AttachFreeCamera(scene()), &first);
    EXPECT_EQ(scene().FindComponents<Camera>(true).size(), 1u);
    ExpectNear(first.GetTransform().GetPosition(), Vec3(0.0f), "position");
    ExpectNear(first.GetTransform().Forward(), math::kForward, "forward");
    EXPECT_TRUE(first.GetSceneObject().GetComponent<Camera>()->IsActiveAndEnabled());
}

TEST_F(AttachFreeCameraTest, AnOverlayCameraAsTheOnlyViewStillGivesAFreeCameraThatClearsTheScreen) {
    Camera& weapon = AddCamera("WeaponCamera", 1.0f);
    weapon.clearFlags = CameraClearFlags::DepthOnly;
    // The overlay draws this one layer alone, which would leave the rest of the scene out if the
    // mask were copied.
    weapon.cullingMask = 256;
    const Camera& camera = *app::AttachFreeCamera(scene()).GetSceneObject().GetComponent<Camera>();
    // Neither the clear flags nor the mask may come from the overlay: the free camera clears to
    // the sky, and -1 sets every bit, so it shows all layers.
    EXPECT_EQ(camera.clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(camera.cullingMask, -1) << "shows the weapon's layer alone";
}

}  // namespace
}  // namespace platform
