// The rifle's zoom from the slider: the field of view between the rifle's limits with the ironsights easing
// the camera to it, the scope overlay against the weapon camera, and a reload showing the rifle.
#include <gtest/gtest.h>

#include "input/InputControl.h"
#include "platform/core/Log.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/render/Camera.h"
#include "tests/weapon/ZoomSliderFixture.h"
#include "weapon/WeaponBehavior.h"
#include "weapon/WeaponBehaviourExtention.h"

namespace {

// Follows a slider value on its way to the picture. The zoom extension turns it into the rifle's
// zoomFOV and swaps the scope overlay with the weapon camera at once, while the ironsights ease
// the main camera's field of view over the frames that follow. The tests therefore read the rifle,
// scope and input flags straight after moving the slider, but step the engine before reading the
// camera. Slider and reload events are class-wide, so a test can raise them itself and count their
// subscribers.
constexpr float kDefaultFov = 60.0f;
// A smaller field of view is a closer zoom, so this is the lower limit of rifle_->zoomFOV.
constexpr float kFullZoomFov = 12.0f;

// The slider of ZoomSliderFixture and a player rig carrying one rifle with its zoom extension.
class ScopeZoomTest : public ZoomSliderFixture {
protected:
    ScopeZoomTest() {
        platform::SceneObject& rig = scene().CreateObject("Rig");
        // The rig stays inactive while it is wired, so its components are switched on only when
        // the references between them are set.
        rig.SetActive(false);
        platform::SceneObject& player = scene().CreateObject("Player", &rig.GetTransform());
        input_ = &player.AddComponent<InputControl>();
        player.AddComponent<platform::FPSWalker>();
        ironsights_ = &player.AddComponent<platform::Ironsights>();
        ironsights_->defaultFov = kDefaultFov;
        player_ = &player.AddComponent<platform::FPSPlayer>();
        platform::SceneObject& camera = scene().CreateObject("Camera", &rig.GetTransform());
        camera.SetTag(platform::Camera::kMainCameraTag);
        camera_ = &camera.AddComponent<platform::Camera>();
        weaponCamera_ = &scene().CreateObject("WeaponCamera", &camera.GetTransform());
        player_->weaponCameraObj = weaponCamera_;
        platform::SceneObject& weapons = scene().CreateObject("Weapons", &camera.GetTransform());
        auto& control = camera.AddComponent<platform::CameraControl>();
        control.playerObj = &player;
        control.weaponObj = &weapons;
        platform::SceneObject& rifle = scene().CreateObject("Rifle", &weapons.GetTransform());
        rifle_ = &rifle.AddComponent<WeaponBehavior>();
        rifle_->bulletsLeft = rifle_->bulletsPerClip;  // a full clip: no reload keeps it from zooming
        zoom_ = &rifle.AddComponent<WeaponBehaviourExtention>();
        // A single entry, which makes it the full zoom reached at the slider's top.
        zoom_->zoomFOVUPGArr = {kFullZoomFov};
        scope_ = &scene().CreateObject("Scope", &rig.GetTransform());
        scope_->SetActive(false);
        zoom_->zoomScopeImage = scope_;
        auto& list = weapons.AddComponent<platform::PlayerWeapons>();
        // Slot 0 is left empty, so the rifle has index 1, the number firstWeapon selects below.
        list.weaponOrder = {nullptr, &rifle};
        list.firstWeapon = 1;
        player_->playerWeapons = &list;
        rig.SetActive(true);
        engine_.StepSeconds(1.0f);  // the weapon list's first selection is over
    }

    // These pointers own nothing; the objects belong to the scene and the pointers hold only as
    // long as it keeps them.
    InputControl* input_ = nullptr;
    platform::Ironsights* ironsights_ = nullptr;
    platform::FPSPlayer* player_ = nullptr;
    platform::Camera* camera_ = nullptr;
    platform::SceneObject* weaponCamera_ = nullptr;
    platform::SceneObject* scope_ = nullptr;
    WeaponBehavior* rifle_ = nullptr;
    WeaponBehaviourExtention* zoom_ = nullptr;
};

TEST_F(ScopeZoomTest, SliderMovesTheFieldOfViewBetweenTheRiflesLimitsAndTheIronsightsEaseToIt) {
    // The slider's lowest stop lies a fixed step below the unzoomed view, so zoomFOV never covers
    // the whole way up to the default.
    const float bottom = kDefaultFov - WeaponBehaviourExtention::kZoomBelowDefault;
    EXPECT_FLOAT_EQ(rifle_->zoomFOV, bottom) << "set up at the slider's bottom";

    DragUp(135.0f);  // value 0.45
    EXPECT_TRUE(input_->zooming_now);
    // Linear between the limits: at 0.45 the view has come 45 percent of the way from the bottom
    // value down to 12.
    EXPECT_NEAR(rifle_->zoomFOV, bottom - (bottom - kFullZoomFov) * 0.45f, 1e-3f);
    const float halfway = rifle_->zoomFOV;
    engine_.StepFrames(1);
    EXPECT_TRUE(player_->zoomed);
    EXPECT_LT(camera_->fieldOfView, kDefaultFov) << "eases, a step at a time";
    EXPECT_GT(camera_->fieldOfView, halfway);
    engine_.StepSeconds(2.0f);
    EXPECT_NEAR(camera_->fieldOfView, halfway, 0.05f);

    // At 300 units of drag for the whole range (135 gave 0.45) this goes far past the end, so the
    // value has to stop at 1.
    DragUp(1000.0f);
    EXPECT_FLOAT_EQ(rifle_->zoomFOV, kFullZoomFov) << "the top stop is the rifle's full zoom";
    engine_.StepSeconds(2.0f);
    EXPECT_NEAR(camera_->fieldOfView, kFullZoomFov, 0.05f);
}

TEST_F(ScopeZoomTest, ZoomShowsTheScopeAndHidesTheRifleAndTheBottomEndsIt) {
    EXPECT_FALSE(scope_->IsActiveSelf());
    // Three units make a value of 0.01, enough to count as zoomed.
    DragUp(3.0f);  // just above 0
    EXPECT_TRUE(scope_->IsActiveSelf());
    EXPECT_FALSE(weaponCamera_->IsActiveSelf());
    EXPECT_LT(rifle_->zoomFOV, kDefaultFov - WeaponBehaviourExtention::kZoomBelowDefault);
    const float last = rifle_->zoomFOV;

    controller_->SetValue(0.0f);
    EXPECT_FALSE(input_->zooming_now);
    EXPECT_FALSE(scope_->IsActiveSelf());
    EXPECT_TRUE(weaponCamera_->IsActiveSelf());
    EXPECT_FLOAT_EQ(rifle_->zoomFOV, last) << "the field of view keeps its last value";
    // The rifle keeps its narrow zoomFOV, so the camera widens again because the zoom has ended,
    // not because the target changed.
    engine_.StepSeconds(2.0f);
    EXPECT_NEAR(camera_->fieldOfView, kDefaultFov, 0.05f);
}

TEST_F(ScopeZoomTest, ReloadShowsTheRifleAndItsEndRestoresTheScopeWhileZoomed) {
    controller_->SetValue(0.5f);
    ASSERT_TRUE(scope_->IsActiveSelf());
    // Raised by hand in place of a real reload: only the listeners react, and the slider stays at
    // 0.5 throughout.
    WeaponBehavior::onReloadingWeapon.Raise(true);
    EXPECT_FALSE(scope_->IsActiveSelf());
    EXPECT_TRUE(weaponCamera_->IsActiveSelf());
    // The end of the reload brings the scope back because the slider is still above zero.
    WeaponBehavior::onReloadingWeapon.Raise(false);
    EXPECT_TRUE(scope_->IsActiveSelf());
    EXPECT_FALSE(weaponCamera_->IsActiveSelf());

    // With the slider down, the same pair of events must not raise the scope.
    controller_->SetValue(0.0f);
    WeaponBehavior::onReloadingWeapon.Raise(true);
    WeaponBehavior::onReloadingWeapon.Raise(false);
    EXPECT_FALSE(scope_->IsActiveSelf()) << "a reload that ends unzoomed leaves the scope down";
}

TEST_F(ScopeZoomTest, ExtensionLeavesTheEventsWhenItGoes) {
    // The counts are compared with a starting value, since other objects may listen to the same
    // events.
    const std::size_t sliderListeners = SliderController::onSliderValueChange.SubscriberCount();
    const std::size_t reloadListeners = WeaponBehavior::onReloadingWeapon.SubscriberCount();
    zoom_->GetSceneObject().SetActive(false);
    // Deactivating is enough to drop the reload subscription; the slider's is checked only after
    // the object is destroyed.
    EXPECT_EQ(WeaponBehavior::onReloadingWeapon.SubscriberCount(), reloadListeners - 1);
    scene().Destroy(zoom_->GetSceneObject());
    // The destruction is given a frame to take effect before the listeners are counted.
    engine_.StepFrames(1);
    EXPECT_EQ(SliderController::onSliderValueChange.SubscriberCount(), sliderListeners - 1);
}

}  // namespace
