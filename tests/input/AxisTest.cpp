/*
 * Checks how key, stick and mouse state turns into raw and smoothed axis values. Each test feeds
 * devices through input_, steps the engine so that the new state takes effect, then reads the axis
 * through the static Input calls. The expected numbers follow from the bindings text in
 * InputFixture, so a change there shifts them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace platform {
namespace {

using AxisTest = InputFixture;

// "Horizontal" moves 3 units a second toward a pressed key and falls back at 6 units a second; frames are
// 1/60 s.
TEST_F(AxisTest, SmoothedValueFollowsTheRawValueAtSensitivityAndGravityInRealTime) {
    Time::SetScale(0.0f);  // a paused game still smooths its input
    input_.KeyDown("D");
    // Ten frames at 3/60 each climb to 0.5, while the raw value is 1 at once.
    engine_.StepFrames(10);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // Thirty more frames would add 1.5 and reach 2 without the clamp.
    engine_.StepFrames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "never past the raw value";

    input_.KeyUp("D");
    // Five frames at 6/60 each fall from 1 to 0.5.
    engine_.StepFrames(5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(AxisTest, SnappingAxisDropsToZeroWhenTheDirectionReverses) {
    input_.KeyDown("D");
    engine_.StepFrames(10);
    input_.KeyUp("D");
    input_.KeyDown("A");
    // The reversal first drops the 0.5 built up to 0, so this frame ends at -3/60 = -0.05; without
    // the snap it would still be positive.
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
}

struct SourceCase {
    const char* name;
    float pad;       // PadLeftX
    bool right_key;  // D
    float expected_raw;
};

void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.name;
}

class AxisSourceTest : public InputFixture, public testing::WithParamInterface<SourceCase> {};

// The source with the greatest magnitude wins and keeps its sign, so a key's 1 beats the stick's
// -0.5. The dead zone is 0.2: -0.15 reads as 0, and values past it are not rescaled.
TEST_P(AxisSourceTest, RawValueIsTheLargestSourcePastTheDeadZone) {
    input_.SetDeviceAxis("PadLeftX", GetParam().pad);
    if (GetParam().right_key) {
        input_.KeyDown("D");
    }
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), GetParam().expected_raw);
}

INSTANTIATE_TEST_SUITE_P(Sources, AxisSourceTest,
                         testing::Values(SourceCase{"StickInsideDeadZone", -0.15f, false, 0.0f},
                                         SourceCase{"StickPastDeadZone", -0.5f, false, -0.5f},
                                         SourceCase{"KeyOutweighsStick", -0.5f, true, 1.0f},
                                         SourceCase{"StickOutweighsNothing", 0.3f, false, 0.3f}),
                         [](const testing::TestParamInfo<SourceCase>& param) { return param.param.name; });

TEST_F(AxisTest, MouseMotionAddsUpWithinAFrameAndIsGoneTheNext) {
    input_.SetDeviceAxis("MouseX", 3.0f);
    input_.SetDeviceAxis("MouseX", 5.0f);
    // Both motions are summed before the scale applies: (3 + 5) * 0.1 = 0.8.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.8f) << "an axis without smoothing follows at once";
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
}

TEST_F(AxisTest, AbsoluteAxisHoldsItsValueAndScalesIt) {
    input_.SetDeviceAxis("PadRightTrigger", 0.25f);
    // Unlike mouse motion, one report lasts through all three frames: 0.25 * -2 = -0.5.
    engine_.StepFrames(3);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Trigger"), -0.5f);
}

}  // namespace
}  // namespace platform
