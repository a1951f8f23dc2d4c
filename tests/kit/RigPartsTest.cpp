// The rig's smaller parts: the ammo display's label and the camera control's return of a kicked view.
#include <gtest/gtest.h>

#include "platform/kit/AmmoDisplay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/kit/KitFixture.h"

namespace platform {
namespace {

// Checks parts that do their work in the frame update: a test changes a field or a transform by
// hand, steps a frame and reads the result. The display needs just a label object, while the
// camera control is tested on the full rig.
class RigPartsTest : public KitFixture {};

TEST_F(RigPartsTest, TheAmmoDisplayShowsTheCountsWhereTheOffsetsPutIt) {
    SceneObject& label = scene().CreateObject("Ammo");
    // Kept inactive until all three components are attached, as BuildRig does, so the display does
    // not go live before its rectangle and text exist.
    label.SetActive(false);
    RectTransform& rect = label.AddComponent<RectTransform>();
    Text& text = label.AddComponent<Text>();
    AmmoDisplay& display = label.AddComponent<AmmoDisplay>();
    label.SetActive(true);
    display.ammoCount1 = 7;
    display.ammoCount2 = 120;
    Frames(1);
    EXPECT_EQ(text.text, "7 / 120");
    EXPECT_EQ(rect.anchorMin, Vec2(0.95f, 0.075f));
    display.showClipCount = false;
    display.horizontalOffset = display.verticalOffset = 5.0f;
    Frames(1);
    EXPECT_EQ(text.text, "120");
    EXPECT_EQ(rect.anchorMax, Vec2(5.0f)) << "off the screen";
}

TEST_F(RigPartsTest, AKickedViewReturnsToItsRest) {
    BuildRig();
    Frames(1);
    Transform& view = camera->GetTransform();
    // The kick is written straight to the camera and lies about 3.2 degrees from rest. After one
    // frame the angle must be smaller but not yet gone.
    view.SetLocalEulerAngles(Vec3(-3.0f, 1.0f, 0.0f));
    Frames(1);
    const float afterOne = math::Angle(view.GetLocalRotation(), math::kIdentity);
    EXPECT_GT(afterOne, 0.5f) << "it comes back smoothly";
    EXPECT_LT(afterOne, math::Angle(math::EulerToQuat(Vec3(-3.0f, 1.0f, 0.0f)), math::kIdentity));
    Seconds(1.0f);
    EXPECT_NEAR(math::Angle(view.GetLocalRotation(), math::kIdentity), 0.0f, 0.01f);
}

}  // namespace
}  // namespace platform
