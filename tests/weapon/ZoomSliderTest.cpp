// The zoom slider: the handle follows the finger within its track, the value and the factor label follow the
// handle, and the desktop's keys, wheel and pad move it as a finger would.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "tests/support/CaseName.h"
#include "tests/weapon/ZoomSliderFixture.h"

namespace {

// Drives the slider with drags, keys and device axes, then reads the handle's height, the value,
// the travel and the recorded events. Input reaches the slider when a frame is stepped, so the
// input cases step before they check. Two scales are in play: the value is the height over the
// 300-pixel track, while the travel is the height over the 270 pixels the handle can move. At 135
// pixels they read 0.45 and 0.5.
class ZoomSliderTest : public ZoomSliderFixture {};

TEST_F(ZoomSliderTest, StartsAtTheBottomWithTheFirstFactor) {
    EXPECT_EQ(HandleHeight(), 0.0f);
    EXPECT_EQ(controller_->GetValue(), 0.0f);
    // The fixture's connections are members, made before its constructor body adds the slider, so
    // a label raised during set-up is recorded too. The assertion stops the test before back()
    // could read an empty list.
    ASSERT_EQ(labels_.size(), 1u);
    EXPECT_EQ(labels_.back(), "1x");
}

TEST_F(ZoomSliderTest, DragMovesTheHandleAndRaisesEveryStep) {
    DragUp(135.0f);
    EXPECT_FLOAT_EQ(HandleHeight(), 135.0f);
    EXPECT_FLOAT_EQ(controller_->GetValue(), 0.45f);
    // 0.45 times 6 is 2.7, which rounds up to 3.
    EXPECT_EQ(labels_.back(), "3x");
    EXPECT_FALSE(values_.empty());
    // Each value event must come with one backdrop event, and the backdrop is on once the handle
    // is off the bottom.
    EXPECT_EQ(values_.size(), backdrops_.size());
    EXPECT_TRUE(backdrops_.back());
    EXPECT_EQ(tutorials_, 0);
}

TEST_F(ZoomSliderTest, TopStopGivesExactlyOneAndTheTutorialOnEveryStepThere) {
    DragUp(1000.0f);
    EXPECT_FLOAT_EQ(HandleHeight(), 270.0f) << "the handle stays on the track";
    // The plain ratio here would be 270 / 300 = 0.9; the top stop must report exactly 1 instead.
    EXPECT_EQ(controller_->GetValue(), 1.0f);
    EXPECT_EQ(labels_.back(), "6x");
    const int atTop = tutorials_;
    EXPECT_GT(atTop, 0);
    // The second drag has to start where the handle now rests, 270 pixels above the first grip.
    // Its three steps all push against the stop, and each must raise the tutorial event once.
    events_.Drag(kGrip + platform::Vec2{0.0f, 270.0f}, kGrip + platform::Vec2{0.0f, 400.0f}, 3);
    engine_.StepFrames(1);
    EXPECT_EQ(tutorials_, atTop + 3);
}

TEST_F(ZoomSliderTest, DragPastTheBottomStopsAtZero) {
    DragUp(100.0f);
    events_.Drag(kGrip + platform::Vec2{0.0f, 100.0f}, kGrip - platform::Vec2{0.0f, 150.0f}, 5);
    engine_.StepFrames(1);
    EXPECT_EQ(HandleHeight(), 0.0f);
    EXPECT_EQ(controller_->GetValue(), 0.0f);
    EXPECT_FALSE(backdrops_.back());
    EXPECT_EQ(labels_.back(), "1x");
}

struct LabelCase {
    const char* name;
    float value;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

class XFactorLabelTest : public testing::TestWithParam<LabelCase> {};

// The cases sit on both sides of a step: 0.16 * 6 = 0.96 gives 1x and 0.17 * 6 = 1.02 gives 2x.
// Zero still reads 1x, and 0.5 * 6 = 3 stays at 3x.
TEST_P(XFactorLabelTest, CeilingOfTheValueTimesTheLargestFactor) {
    EXPECT_EQ(SliderController::XFactorLabel(GetParam().value, 6), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Values, XFactorLabelTest,
                         testing::Values(LabelCase{"Bottom", 0.0f, "1x"},
                                         LabelCase{"FirstSixth", 0.16f, "1x"},
                                         LabelCase{"JustPastASixth", 0.17f, "2x"},
                                         LabelCase{"OneThird", 0.34f, "3x"}, LabelCase{"Half", 0.5f, "3x"},
                                         LabelCase{"Top", 1.0f, "6x"}),
                         platform::CaseName());

TEST_F(ZoomSliderTest, WheelNotchesMoveATenthOfTheTravel) {
    input_.SetDeviceAxis("MouseWheel", 2.0f);
    engine_.StepFrames(1);
    EXPECT_NEAR(controller_->GetTravel(), 0.2f, 1e-4f);
    input_.SetDeviceAxis("MouseWheel", -1.0f);
    // Two frames for one notch: the travel must drop by 0.1 once, not once a frame.
    engine_.StepFrames(2);
    EXPECT_NEAR(controller_->GetTravel(), 0.1f, 1e-4f);
}

TEST_F(ZoomSliderTest, PlusKeyHeldZoomsInRealTimeAndMinusZoomsOut) {
    input_.KeyDown("Plus");
    engine_.StepSeconds(0.5f);
    input_.KeyUp("Plus");
    engine_.StepFrames(1);
    // Half a second for 0.4 of the travel is a rate of 0.8 a second, so the full second of Minus
    // below is more than enough to reach the bottom.
    EXPECT_NEAR(controller_->GetTravel(), 0.4f, 0.03f);
    input_.KeyDown("Minus");
    engine_.StepSeconds(1.0f);
    EXPECT_EQ(controller_->GetValue(), 0.0f);
}

TEST_F(ZoomSliderTest, ZoomKeyTogglesBetweenTheBottomAndTheLastZoom) {
    input_.KeyDown("Z");
    engine_.StepFrames(1);
    EXPECT_EQ(controller_->GetValue(), 1.0f) << "full zoom the first time";
    // The release needs a frame of its own, so that the next KeyDown counts as a new press.
    input_.KeyUp("Z");
    engine_.StepFrames(1);
    input_.KeyDown("Z");
    engine_.StepFrames(1);
    EXPECT_EQ(controller_->GetValue(), 0.0f);
    input_.KeyUp("Z");
    // DragUp grips the handle at the bottom, so it works here only because the toggle has just put
    // it there. 54 / 270 is 0.2.
    DragUp(54.0f);  // a fifth of the travel
    input_.KeyDown("Z");
    engine_.StepFrames(1);
    input_.KeyUp("Z");
    engine_.StepFrames(1);
    input_.KeyDown("Z");
    engine_.StepFrames(1);
    EXPECT_NEAR(controller_->GetTravel(), 0.2f, 1e-4f) << "back to where the finger left it";
}

TEST_F(ZoomSliderTest, LeftTriggerHoldsTheHandleAtItsPullAndReleasesToTheBottom) {
    input_.SetDeviceAxis("PadLeftTrigger", 0.5f);
    engine_.StepFrames(1);
    EXPECT_NEAR(controller_->GetTravel(), 0.5f, 1e-4f);
    input_.SetDeviceAxis("PadLeftTrigger", 0.0f);
    engine_.StepFrames(1);
    EXPECT_EQ(controller_->GetValue(), 0.0f);
}

// The window's size changes under a HUD laid out for 1280x720: the handle keeps its share of the track.
TEST_F(ZoomSliderTest, AResizedWindowKeepsTheHandlesShareOfTheTrack) {
    scene().FindObject("HUD")->GetComponent<platform::Canvas>()->referenceSize =
        platform::Screen::DefaultSize();
    DragUp(135.0f);
    ASSERT_FLOAT_EQ(controller_->GetTravel(), 0.5f);
    platform::Screen::SetSize(1920, 1080);
    // The window grew by 1920 / 1280 = 1.5, so 135 becomes 202.5 and the top stop 270 becomes 405.
    // No frame is stepped after the resize, so the new height must show at once.
    EXPECT_FLOAT_EQ(HandleHeight(), 202.5f);
    EXPECT_FLOAT_EQ(controller_->GetTravel(), 0.5f);
    controller_->SetValue(1.0f);
    EXPECT_FLOAT_EQ(HandleHeight(), 405.0f) << "the top stop of the larger track";
    EXPECT_EQ(controller_->GetValue(), 1.0f);
}

}  // namespace
