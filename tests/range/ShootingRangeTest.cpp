// The shooting range: it loads cleanly with every rifle, a drag and a tap on the fire button kill the 30 m
// target, the slider zooms behind the scope, and the last standing target dies by the slow-motion bullet.
#include <gtest/gtest.h>

#include "input/InputControl.h"
#include "platform/kit/PlayerWeapons.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/range/RangeFixture.h"
#include "weapon/Bullet.h"
#include "weapon/ShootingRangeKeeper.h"
#include "weapon/SliderController.h"
#include "weapon/WeaponBehavior.h"

namespace {

// Plays the loaded range through the input a player has, drags on the look area and taps on the
// HUD, then reads the outcome from the scene's components. AimAt turns the view until a torso sits
// at the screen centre, OffsetDegrees measures how well that worked, and Tap fires. Where a test
// zooms, the slider and two seconds of stepping come before the final aim, because the drag rate
// and the pixels per degree both depend on the zoom.
constexpr const char* kRifle = "Rig/Sway/MainCamera/Weapons/Rifle1";

class ShootingRangeTest : public RangeFixture {
protected:
    // How far off the view's centre `path` shows, in degrees.
    float OffsetDegrees(const std::string& path) {
        const platform::Vec2 centre = platform::Screen::Size() * 0.5f;
        // Distance from the eye to the picture plane in pixels, the same measure AimAt uses. At
        // 720 pixels high and a 60 degree view it is 360 / tan(30), about 624, so 0.2 degrees is a
        // little over 2 pixels.
        const float focal = centre.y / std::tan(glm::radians(platform::Camera::Main()->fieldOfView * 0.5f));
        return glm::degrees(std::atan(glm::length(Projected(path) - centre) / focal));
    }
    // The reference is to the live component, so a test can also write hitPoints through it to put
    // a target out of play.
    TarnCharacterDamage& Target(const std::string& group) {
        return Get<TarnCharacterDamage>("Targets/" + group + "/Humanoid");
    }
};

TEST_F(ShootingRangeTest, LoadsWithoutComplaintCarryingTheFirstOfFourRifles) {
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_EQ(scene().FindComponents<WeaponBehavior>(true).size(), 4u);
    auto& list = Get<platform::PlayerWeapons>("Rig/Sway/MainCamera/Weapons");
    EXPECT_EQ(list.CurrentWeapon(), &Get<WeaponBehavior>(kRifle));
}

TEST_F(ShootingRangeTest, DragAndATapOnTheFireButtonKillTheNearTarget) {
    AimAt("Targets/Near/Humanoid/Model/Torso");
    // AimAt gives up silently after eight drags, so the aim is checked here; a miss would
    // otherwise look like a fault in firing or damage.
    ASSERT_LT(OffsetDegrees("Targets/Near/Humanoid/Model/Torso"), 0.2f) << "the drags aim";
    Tap("HUD/FireButton");
    engine_.StepFrames(2);
    EXPECT_EQ(Get<WeaponBehavior>(kRifle).bulletsLeft, 4);
    EXPECT_EQ(Target("Near").hitPoints, 0.0f);
    EXPECT_GT(Target("Middle").hitPoints, 0.0f);
}

TEST_F(ShootingRangeTest, SliderZoomsBehindTheScopeAndTheBottomBringsTheRifleBack) {
    auto& camera = *platform::Camera::Main();
    Get<SliderController>("HUD/ZoomSlider").SetValue(1.0f);
    engine_.StepSeconds(2.0f);
    EXPECT_TRUE(At("Scope").IsActiveSelf());
    EXPECT_FALSE(At("Rig/Sway/MainCamera/WeaponCamera").IsActiveSelf());
    EXPECT_NEAR(camera.fieldOfView, 20.0f, 0.1f) << "the first rifle's full zoom";

    Get<SliderController>("HUD/ZoomSlider").SetValue(0.0f);
    engine_.StepSeconds(2.0f);
    EXPECT_FALSE(At("Scope").IsActiveSelf());
    EXPECT_TRUE(At("Rig/Sway/MainCamera/WeaponCamera").IsActiveSelf());
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.1f);
}

TEST_F(ShootingRangeTest, LastStandingTargetDiesByTheSlowMotionBulletAndTheViewComesBack) {
    Target("Near").hitPoints = 0.0f;
    Target("Middle").hitPoints = 0.0f;
    Get<platform::PlayerWeapons>("Rig/Sway/MainCamera/Weapons").SelectWeapon(4);  // the longest zoom
    engine_.StepSeconds(2.0f);
    Get<SliderController>("HUD/ZoomSlider").SetValue(1.0f);  // a 250 m shot wants the scope
    engine_.StepSeconds(2.0f);
    AimAt("Targets/Far/Humanoid/Model/Torso");
    ASSERT_LT(OffsetDegrees("Targets/Far/Humanoid/Model/Torso"), 0.04f)
        << "the breath sways the scope a little";
    Tap("HUD/FireButton");
    auto& keeper = Get<ShootingRangeKeeper>("Range");
    ASSERT_TRUE(keeper.IsBulletFlying()) << "bullet time is granted on the last target";
    EXPECT_GT(Target("Far").hitPoints, 0.0f) << "no damage until the bullet arrives";
    EXPECT_FALSE(At("HUD").IsActiveSelf());
    // Passes with no main camera at all or with one on another object; only the rifle's own camera
    // is ruled out.
    EXPECT_FALSE(platform::Camera::Main() != nullptr &&
                 platform::Camera::Main()->GetSceneObject().GetPath() == "Rig/Sway/MainCamera");
    EXPECT_NE(scene().FindByPath("BulletHolder"), nullptr);

    engine_.StepSeconds(14.0f);  // the flight takes nine seconds of real time
    EXPECT_EQ(Target("Far").hitPoints, 0.0f);
    EXPECT_FALSE(keeper.IsBulletFlying());
    EXPECT_TRUE(At("HUD").IsActiveSelf()) << "the range goes on";
    EXPECT_EQ(platform::Camera::Main(), &Get<platform::Camera>("Rig/Sway/MainCamera"));
    EXPECT_EQ(platform::Time::Scale(), 1.0f);
}

TEST_F(ShootingRangeTest, TargetThatIsNotTheLastStandingGetsNoBulletTime) {
    // The first aim, at the wide view, brings the target near the centre; the zoom spreads the
    // remaining error over more pixels, and the second aim removes it.
    AimAt("Targets/Middle/Humanoid/Model/Torso");
    Get<SliderController>("HUD/ZoomSlider").SetValue(1.0f);
    engine_.StepSeconds(2.0f);
    AimAt("Targets/Middle/Humanoid/Model/Torso");
    Tap("HUD/FireButton");
    // Near and Far are left untouched, so Middle is not the last. No frames are stepped after Tap,
    // so the hit must land within its two frames.
    EXPECT_FALSE(Get<ShootingRangeKeeper>("Range").IsBulletFlying());
    EXPECT_EQ(Target("Middle").hitPoints, 0.0f) << "the damage lands at once";
}

}  // namespace
