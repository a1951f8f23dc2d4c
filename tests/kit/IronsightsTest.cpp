// The main camera's field of view eases toward the weapon's zoom while zoomed, and back.
#include <gtest/gtest.h>

#include "tests/kit/KitFixture.h"

namespace platform {
namespace {

// Follows the camera's field of view while the zoom input is held and released. The constructor
// builds the rig, sets the two ends of the range, 60 by default and 20 for the first weapon, and
// waits until that weapon is ready. Tests then change the input or the weapon's zoom and step
// frames, checking single frames for easing and two full seconds for arrival.
class IronsightsTest : public KitFixture {
protected:
    IronsightsTest() {
        BuildRig();
        ironsights->defaultFov = 60.0f;
        fakes[0]->zoomFov = 20.0f;
        Seconds(1.0f);  // the first weapon's switch is over
    }
};

TEST_F(IronsightsTest, TheCameraStartsAtTheDefaultFieldOfView) {
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(ironsights->mainCamera.Get(), camera) << "the scene's main camera is taken when none is set";
}

TEST_F(IronsightsTest, ZoomingEasesTowardTheWeaponsZoomAndBack) {
    input->zoomHold = true;
    Frames(1);
    const float first = camera->fieldOfView;
    EXPECT_LT(first, 60.0f);
    EXPECT_GT(first, 20.0f) << "eased, not jumped";
    Frames(1);
    EXPECT_LT(camera->fieldOfView, first) << "it keeps closing in";
    Seconds(2.0f);
    EXPECT_NEAR(camera->fieldOfView, 20.0f, 0.01f);

    input->zoomHold = false;
    Frames(1);
    // One frame after release the value lies strictly between both ends, so the way back is eased
    // too.
    EXPECT_GT(camera->fieldOfView, 20.0f);
    EXPECT_LT(camera->fieldOfView, 60.0f);
    Seconds(2.0f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);
}

TEST_F(IronsightsTest, AChangedZoomFieldOfViewIsFollowedWhileZoomed) {
    input->zoomHold = true;
    Seconds(2.0f);
    // Zoom stays held, so arriving at 35 shows that the target is read again during the zoom and
    // not kept from its start.
    fakes[0]->zoomFov = 35.0f;  // the scope slider moved
    Seconds(2.0f);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 0.01f);
}

TEST_F(IronsightsTest, TheFieldOfViewStandsStillWhileTheGameIsPaused) {
    // At scale 0 game time stands still, so the easing has no time to advance by even though zoom
    // is held.
    Time::SetScale(0.0f);
    input->zoomHold = true;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(IronsightsTest, TheWeaponCameraObjectIsThePlayers) {
    SceneObject& weaponCamera = scene().CreateObject("WeaponCamera");
    player->weaponCameraObj = &weaponCamera;
    EXPECT_EQ(ironsights->GetWeaponCameraObj(), &weaponCamera);
}

}  // namespace
}  // namespace platform
