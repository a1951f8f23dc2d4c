/*
 * Checks the alpha fade and the fill amount of images. A fade changes a factor of its own that is
 * advanced by the engine's frames, on game time or on real time, and the drawn alpha combines that
 * factor with the image's colour. The tests start a fade, step the engine by real seconds and read
 * both values back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

using GraphicTest = UiFixture;

struct FadeCase {
    const char* name;
    bool ignore_time_scale;
    float time_scale;
    float expected_after_one_second;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

class CrossFadeTest : public UiFixture, public testing::WithParamInterface<FadeCase> {};

// The fade goes from 1 to 0 in two seconds and is read after one real second. At full speed that
// is 0.5. At half scale only half a second of game time has passed, which leaves 1 - 0.5 / 2 =
// 0.75. At scale 0 a fade on game time stays at 1.
TEST_P(CrossFadeTest, FadeRunsOnGameTimeOrOnRealTime) {
    Image& image = *AddImage(AddCanvas(), "Background", {0, 0}, {10, 10}).GetComponent<Image>();
    Time::SetScale(GetParam().time_scale);
    image.CrossFadeAlpha(0.0f, 2.0f, GetParam().ignore_time_scale);
    engine_.StepSeconds(1.0f);
    EXPECT_NEAR(image.GetFadeAlpha(), GetParam().expected_after_one_second, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, CrossFadeTest,
                         testing::Values(FadeCase{"ScaledRunning", false, 1.0f, 0.5f},
                                         FadeCase{"ScaledPaused", false, 0.0f, 1.0f},
                                         FadeCase{"UnscaledPaused", true, 0.0f, 0.5f},
                                         FadeCase{"ScaledSlowMotion", false, 0.5f, 0.75f}),
                         CaseName());

TEST_F(GraphicTest, FadeBeyondOneSaturatesTheDrawnAlphaAndANewFadeStartsWhereTheOldOneIs) {
    Image& image = *AddImage(AddCanvas(), "Background", {0, 0}, {10, 10}).GetComponent<Image>();
    image.color.w = 0.8f;
    // A duration of 0 takes effect at once, without a frame in between, and gives the next fade a
    // known start.
    image.CrossFadeAlpha(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(image.GetDrawnAlpha(), 0.0f);

    image.CrossFadeAlpha(2.0f, 2.0f, true);
    engine_.StepSeconds(1.5f);
    EXPECT_NEAR(image.GetFadeAlpha(), 1.5f, 1e-4f);
    // The factor itself may go above 1; only the product is capped: 0.8 * 1.5 = 1.2 is drawn as 1.
    EXPECT_FLOAT_EQ(image.GetDrawnAlpha(), 1.0f);

    // The new fade starts from the current 1.5, not from the old target of 2. Halfway to 0.5 it is
    // at 1, so the image's own alpha of 0.8 is drawn.
    image.CrossFadeAlpha(0.5f, 1.0f, true);
    engine_.StepSeconds(0.5f);
    EXPECT_NEAR(image.GetFadeAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(image.GetDrawnAlpha(), 0.8f, 1e-4f);
}

TEST_F(GraphicTest, FillAmountStaysWithinZeroAndOne) {
    Image& bar = *AddImage(AddCanvas(), "HealthBar", {0, 0}, {10, 10}).GetComponent<Image>();
    bar.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(bar.GetFillAmount(), 0.25f);
    bar.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar.GetFillAmount(), 1.0f);
    bar.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(bar.GetFillAmount(), 0.0f);
}

}  // namespace
}  // namespace platform
