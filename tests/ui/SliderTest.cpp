#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

// A slider spanning (100, 100) to (300, 120) with a fill and a handle, each in an area that fills the slider.
class SliderTest : public UiFixture {
protected:
    SliderTest() {
        SceneObject& object = AddImage(AddCanvas(), "Slider", {100, 100}, {200, 20});
        slider_ = &object.AddComponent<Slider>();
        slider_->fillRect =
            AddStretched(AddStretched(object, "Fill Area"), "Fill").GetComponent<RectTransform>();
        slider_->handleRect =
            AddStretched(AddStretched(object, "Handle Slide Area"), "Handle").GetComponent<RectTransform>();
        slider_->onValueChanged.AddListener([this] { ++listener_calls_; });
        slider_->valueChanged.Add([this](float value) { reported_.push_back(value); });
    }
    SceneObject& AddStretched(SceneObject& parent, const std::string& name) {
        SceneObject& object = AddElement(parent, name, {0, 0}, {0, 0});
        object.GetComponent<RectTransform>()->anchorMax = Vec2(1.0f);
        return object;
    }

    Slider* slider_ = nullptr;
    int listener_calls_ = 0;
    std::vector<float> reported_;
};

TEST_F(SliderTest, PressAndDragSetTheValueUnderThePointerClampedAndNotifiedOncePerChange) {
    events_.PointerDown(0, {150, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider_->GetValue(), 0.25f);

    events_.PointerMove(0, {153, 115});  // within the drag threshold: a slider follows at once
    events_.PointerMove(0, {250, 130});  // off the track vertically: only the horizontal position counts
    events_.PointerMove(0, {250, 90});   // the same value again
    events_.PointerMove(0, {900, 110});  // far past the end
    events_.PointerMove(0, {950, 110});
    events_.PointerUp(0, {950, 110});
    Frame();

    EXPECT_FLOAT_EQ(slider_->GetValue(), 1.0f);
    ASSERT_EQ(reported_.size(), 4u);
    EXPECT_FLOAT_EQ(reported_[0], 0.25f);
    EXPECT_FLOAT_EQ(reported_[1], 0.265f);
    EXPECT_FLOAT_EQ(reported_[2], 0.75f);
    EXPECT_FLOAT_EQ(reported_[3], 1.0f);
    EXPECT_EQ(listener_calls_, 4);
}

TEST_F(SliderTest, CodeSetsAreClampedAndAnUnchangedValueNotifiesNobody) {
    slider_->SetValue(5.0f);
    slider_->SetValue(7.0f);
    slider_->SetValue(-1.0f);
    EXPECT_EQ(reported_, (std::vector<float>{1.0f, 0.0f}));

    // Limits and value in any order, as a scene file may set them: the value reads within the final limits.
    slider_->SetValueWithoutNotify(7.4f);
    slider_->SetMaxValue(10.0f);
    slider_->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider_->GetValue(), 7.0f);
    EXPECT_EQ(listener_calls_, 2);
}

TEST_F(SliderTest, WholeNumbersRoundThePointersValue) {
    slider_->SetMinValue(0.0f);
    slider_->SetMaxValue(10.0f);
    slider_->SetWholeNumbers(true);
    events_.PointerDown(0, {166, 110});  // 3.3 of the way
    Frame();
    EXPECT_FLOAT_EQ(slider_->GetValue(), 3.0f);
}

struct DirectionCase {
    const char* name;
    Slider::Direction direction;
    Vec2 press;
    float expected_value;
    int axis;
    float fill_min;  // along the axis
    float fill_max;
};

void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderDirectionTest : public SliderTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirectionTest, ValueRunsAlongTheDirectionAndFillAndHandleFollowIt) {
    const DirectionCase& c = GetParam();
    slider_->GetSceneObject().GetComponent<RectTransform>()->sizeDelta = {200, 200};
    slider_->SetDirection(c.direction);
    events_.PointerDown(0, c.press);
    Frame();

    EXPECT_FLOAT_EQ(slider_->GetValue(), c.expected_value);
    const RectTransform& fill = *slider_->fillRect;
    const RectTransform& handle = *slider_->handleRect;
    EXPECT_FLOAT_EQ(fill.anchorMin[c.axis], c.fill_min);
    EXPECT_FLOAT_EQ(fill.anchorMax[c.axis], c.fill_max);
    const float handleAt = c.fill_min == 0.0f ? c.fill_max : c.fill_min;
    EXPECT_FLOAT_EQ(handle.anchorMin[c.axis], handleAt);
    EXPECT_FLOAT_EQ(handle.anchorMax[c.axis], handleAt);
}

// The slider spans (100, 100) to (300, 300); every press is a quarter of the way from the left and bottom.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderDirectionTest,
    testing::Values(
        DirectionCase{"LeftToRight", Slider::Direction::LeftToRight, {150, 150}, 0.25f, 0, 0, 0.25f},
        DirectionCase{"RightToLeft", Slider::Direction::RightToLeft, {150, 150}, 0.75f, 0, 0.25f, 1},
        DirectionCase{"BottomToTop", Slider::Direction::BottomToTop, {150, 150}, 0.25f, 1, 0, 0.25f},
        DirectionCase{"TopToBottom", Slider::Direction::TopToBottom, {150, 150}, 0.75f, 1, 0.25f, 1}),
    CaseName());

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider_->interactable = false;
    events_.Drag({150, 110}, {250, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider_->GetValue(), 0.0f);
    EXPECT_TRUE(reported_.empty());
}

}  // namespace
}  // namespace platform
