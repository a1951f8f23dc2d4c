// The touch look: a drag turns the view by the drag rate, smoothly, within the level's limits, at the same
// real-time pace under any time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "tests/look/LookFixture.h"
#include "tests/support/CaseName.h"

namespace {

// Sends pointer drags through the event system to the look area and follows them to the rig. A
// drag first changes the look's target angles, rotationX and rotationY, at the current drag rate;
// the rig then turns towards them over several frames. Tests therefore read the fields for the
// target and Yaw or Pitch for the view. Limits, level number and starting heading are set before
// Start, because the look takes them in its first frame. A drag made after that arrives with the
// next Frames call.
class SmoothMouseLookTest : public LookFixture {};

// The yaw the rig reaches `frames` frames after the angle jumps by `degrees`, at 60 frames a second of real
// time, each frame covering the default 35 % of the rest.
float SmoothedYaw(float degrees, int frames) {
    // Each frame leaves 65 % of the remaining angle, so 0.65 to the power of `frames` is still
    // missing: for 10 degrees the yaw is 3.5 after one frame and about 7.25 after three.
    return degrees * (1.0f - std::pow(1.0f - 0.35f, static_cast<float>(frames)));
}

TEST_F(SmoothMouseLookTest, DragTurnsByTheDragRateAndTheViewFollowsSmoothly) {
    Start();
    Drag({50.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(look_.rotationX, 10.0f) << "5 pixels a degree unzoomed";
    EXPECT_NEAR(Yaw(), SmoothedYaw(10.0f, 1), 0.01f) << "a fraction of the way in the first frame";
    Frames(2);
    EXPECT_NEAR(Yaw(), SmoothedYaw(10.0f, 3), 0.01f);
    Frames(60);
    EXPECT_NEAR(Yaw(), 10.0f, 0.01f);
}

TEST_F(SmoothMouseLookTest, DragDownTiltsTheViewDownAndZoomedDragsTurnTenTimesSlower) {
    Start();
    // Screen y grows upwards, so a drag down is negative while rotationY is positive looking down:
    // 85 pixels at 5 a degree make 17.
    Drag({0.0f, -85.0f});
    Frames(60);
    EXPECT_FLOAT_EQ(look_.rotationY, 17.0f);
    EXPECT_NEAR(Pitch(), 17.0f, 0.01f);

    control_->zooming_now = true;
    // A drag is delivered at the start of a frame, so the zoom gets a frame of its own to change
    // the rate first.
    Frames(1);
    Drag({50.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(look_.rotationX, 1.0f) << "50 pixels a degree at full zoom";
    // Halfway between 5 and 50 pixels a degree is 5 + 0.5 * 45 = 27.5, so this drag adds one
    // degree to the one already there.
    navy_.updateTouchDragWithSlider(0.5f);
    Drag({27.5f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(look_.rotationX, 2.0f) << "half the slider: 27.5 pixels a degree";
}

struct PaceCase {
    const char* name;
    float timeScale;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class LookPaceTest : public LookFixture, public testing::WithParamInterface<PaceCase> {};

TEST_P(LookPaceTest, SameDragTurnsAtTheSameRealTimePace) {
    Start();
    // At a scale of 0.05 a frame of 1/60 s passes as 1/1200 s of game time. Smoothing by unscaled
    // game time would make the view crawl, so both rows expect the same yaw.
    platform::Time::SetScale(GetParam().timeScale);
    Frames(120);  // the smoothed frame time settles on the scaled frame
    Drag({50.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(Yaw(), SmoothedYaw(10.0f, 3), 0.05f);
    Frames(60);
    EXPECT_NEAR(Yaw(), 10.0f, 0.01f);
    // The scale is static and would carry over into later tests. A failed EXPECT does not leave
    // the test, so this line is still reached.
    platform::Time::SetScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LookPaceTest,
                         testing::Values(PaceCase{"NormalTime", 1.0f}, PaceCase{"SlowMotion", 0.05f}),
                         platform::CaseName());

TEST_F(SmoothMouseLookTest, PausedGameNeitherTurnsNorClamps) {
    look_.maximumX = 60.0f;
    Start();
    platform::Time::SetScale(0.0f);
    // 500 pixels make 100 degrees, well past the limit of 60. The target takes the drag while the
    // game is paused, but the view stays put and the limit waits for the first running frame.
    Drag({500.0f, 0.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(look_.rotationX, 100.0f) << "not clamped while paused";
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    platform::Time::SetScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(look_.rotationX, 60.0f);
}

TEST_F(SmoothMouseLookTest, LevelLimitsHoldTheViewAndADragBackMovesAtOnce) {
    // Each entry holds the lowest and highest X, then the lowest and highest Y. The level number
    // counts from zero, so level 1 takes the second entry.
    look_.constraint = {{-10, 10, -5, 5}, {-60, 60, -20, 30}};
    SessionManager::Get().currentLevelNumber = 1;
    Start();
    EXPECT_EQ(look_.maximumX, 60.0f);
    EXPECT_EQ(look_.minimumY, -20.0f);
    Drag({375.0f, 0.0f});  // 75 degrees
    Frames(120);
    EXPECT_FLOAT_EQ(look_.rotationX, 60.0f);
    EXPECT_NEAR(Yaw(), 60.0f, 0.01f);
    Drag({-25.0f, 0.0f});
    Frames(1);
    // The target itself was cut from 75 to 60, so 5 degrees back give 55. Had it stayed at 75, the
    // view would not move until the drag had used up the extra 15.
    EXPECT_FLOAT_EQ(look_.rotationX, 55.0f) << "no slack to drag back through";
}

TEST_F(SmoothMouseLookTest, LevelPastTheLastEntryKeepsTheLastLimitsAndSaysSo) {
    look_.constraint = {{-10, 10, -5, 5}, {-60, 60, -20, 30}};
    SessionManager::Get().currentLevelNumber = 7;
    // Emptied first, so the last line read below comes from this start; the ASSERT guards back(),
    // which is undefined on an empty list.
    platform::Log::Clear();
    Start();
    EXPECT_EQ(look_.minimumX, -60.0f);
    EXPECT_EQ(look_.maximumY, 30.0f);
    ASSERT_FALSE(platform::Log::Lines().empty());
    EXPECT_NE(platform::Log::Lines().back().text.find("not for level 7"), std::string::npos);
}

TEST_F(SmoothMouseLookTest, NoLimitsListKeepsTheEditorLimitsAndFullTurnsWrap) {
    Start();
    EXPECT_EQ(look_.maximumX, 360.0f);
    look_.rotationX = 370.0f;
    Frames(1);
    // A full turn is taken off before the limits apply: 370 becomes 10, where clamping alone would
    // give 360.
    EXPECT_FLOAT_EQ(look_.rotationX, 10.0f);
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
}

TEST_F(SmoothMouseLookTest, LookStartsFromTheMainCamerasHeading) {
    // The main camera is a child of the rig and turns with it. The 30 degrees become the base, and
    // rotationX counts from there, so a drag of 10 ends at 40.
    rig_.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Start();
    Frames(5);
    EXPECT_NEAR(Yaw(), 30.0f, 0.01f);
    Drag({50.0f, 0.0f});
    Frames(120);
    EXPECT_NEAR(Yaw(), 40.0f, 0.01f);
}

TEST_F(SmoothMouseLookTest, PadLookStickTurnsTheView) {
    Start();
    input_.SetDeviceAxis("PadRightX", 1.0f);
    Frames(30);
    EXPECT_GT(look_.rotationX, 10.0f);
    input_.SetDeviceAxis("PadRightX", 0.0f);
}

TEST_F(SmoothMouseLookTest, MouseClickOnTheLookAreaFiresOnceAndADragDoesNot) {
    Start();
    Drag({50.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(control_->fireHold) << "a drag looks";
    events_.Click(At("HUD/LookArea"));
    Frames(1);
    EXPECT_TRUE(control_->fireHold);
    Frames(1);
    EXPECT_FALSE(control_->fireHold) << "one shot per click";
}

TEST_F(SmoothMouseLookTest, MouseHeldStillOnTheLookAreaHoldsFireUntilReleased) {
    Start();
    events_.PointerDown(platform::PointerEvent::kMouse, kCentre);
    Frames(3);
    EXPECT_FALSE(control_->fireHold) << "a press may still become a drag";
    // The whole delay is stepped on top of the three frames already held, so the press is surely
    // past it.
    engine_.StepSeconds(DvFPSTouchesHandler::kHoldDelay);
    EXPECT_TRUE(control_->fireHold);
    events_.PointerMove(platform::PointerEvent::kMouse, kCentre + platform::Vec2{25.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(control_->fireHold) << "aiming on while firing";
    // The 25 pixels still turn the view by 5 degrees: once the hold has begun to fire, moving aims
    // without ending the fire.
    EXPECT_FLOAT_EQ(look_.rotationX, 5.0f);
    events_.PointerUp(platform::PointerEvent::kMouse, kCentre + platform::Vec2{25.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(control_->fireHold) << "the release is no extra shot";
    Frames(1);
    EXPECT_FALSE(control_->fireHold);
}

}  // namespace
