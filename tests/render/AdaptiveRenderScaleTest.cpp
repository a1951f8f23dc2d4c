// The render scale's share stepping down while frames run long and back up when they have room.
#include <gtest/gtest.h>

#include "platform/render/AdaptiveRenderScale.h"

namespace platform {
namespace {

constexpr float kSlow = AdaptiveRenderScale::kBudget * 1.5f;
constexpr float kFine = AdaptiveRenderScale::kBudget * 0.8f;  // within the budget, without room to rise
constexpr float kFast = AdaptiveRenderScale::kBudget * 0.3f;

// Frames of `seconds` for about `windows` seconds, ending with the frame that closes the last window.
float Feed(AdaptiveRenderScale& scale, float seconds, int windows) {
    float share = scale.Share();
    for (int window = 0; window < windows; ++window) {
        float elapsed = 0.0f;
        while (elapsed < AdaptiveRenderScale::kWindow) {
            share = scale.AddFrame(seconds);
            elapsed += seconds;
        }
    }
    return share;
}

TEST(AdaptiveRenderScaleTest, SlowFramesLowerTheShareAStepEachSecondDownToTheLowest) {
    AdaptiveRenderScale scale;
    EXPECT_EQ(scale.Share(), 1.0f);
    const auto& steps = AdaptiveRenderScale::kSteps;
    for (std::size_t step = 1; step < steps.size(); ++step) {
        EXPECT_EQ(Feed(scale, kSlow, 1), steps[step]) << step;
    }
    EXPECT_EQ(Feed(scale, kSlow, 3), steps.back()) << "the lowest step holds";
}

TEST(AdaptiveRenderScaleTest, FramesWithinTheBudgetHoldTheShareAndFastOnesRaiseItBack) {
    AdaptiveRenderScale scale;
    Feed(scale, kSlow, 2);
    const float lowered = scale.Share();
    EXPECT_LT(lowered, 1.0f);
    EXPECT_EQ(Feed(scale, kFine, 3), lowered) << "no room to rise without going over again";
    EXPECT_GT(Feed(scale, kFast, 1), lowered);
    EXPECT_EQ(Feed(scale, kFast, 5), 1.0f) << "never above the level's own scale";
}

TEST(AdaptiveRenderScaleTest, ASecondOfFineFramesWithOneLongHitchKeepsTheShare) {
    AdaptiveRenderScale scale;
    scale.AddFrame(0.5f);  // a scene loading
    EXPECT_EQ(Feed(scale, kFine, 1), 1.0f);
}

TEST(AdaptiveRenderScaleTest, ResetGivesTheFullShareBack) {
    AdaptiveRenderScale scale;
    Feed(scale, kSlow, 3);
    scale.Reset();
    EXPECT_EQ(scale.Share(), 1.0f);
    EXPECT_EQ(Feed(scale, kFine, 1), 1.0f);
}

}  // namespace
}  // namespace platform
