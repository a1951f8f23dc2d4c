// The scope's zoom slider: moves the handle with the finger, turns its height into a value 0..1 and a zoom
// factor label, and raises the slider's events.
#include "weapon/SliderController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "weapon/TouchesHandler.h"

platform::Event<SliderController::SliderDelegate> SliderController::onSliderValueChange;
platform::Event<SliderController::SetZoomBG> SliderController::OnSetZoomBG;
platform::Event<SliderController::UpdateXFactor> SliderController::OnUpdateXFactor;
platform::Event<SliderController::TutorialSliderDelegate> SliderController::OnTutorialSliderDelegate;

namespace {

void SetHandleHeight(platform::RectTransform& handle, float height) {
    platform::Vec2 position = handle.GetLocalPosition();
    position.y = height;
    handle.SetLocalPosition(position);
}

float HandleHeight(const platform::Ref<platform::RectTransform>& handle) {
    return handle ? handle->GetSize().y : 0.0f;
}

}  // namespace

// Rounds up, so with a largest factor of 6 a value of 0.5 gives "3x" and 0.51 gives "4x". The
// lower clamp turns 0 into "1x", and the inner max keeps the clamp's range valid when maxFactor is
// below 1.
std::string SliderController::XFactorLabel(float value, int maxFactor) {
    const int factor = platform::math::Clamp(
        static_cast<int>(std::ceil(value * static_cast<float>(maxFactor))), 1, std::max(maxFactor, 1));
    return std::to_string(factor) + "x";
}

void SliderController::OnFirstFrame() {
    if (handleRT) {
        SetHandleHeight(*handleRT, 0.0f);
    }
    maxYRect = handleLeverRT ? handleLeverRT->GetSize().y : 0.0f;
    // Gives listeners a label before the first drag.
    OnUpdateXFactor.Raise(XFactorLabel(sliderValue, sliderXFactorValue));
}

void SliderController::OnEnable() {
    TouchesHandler::THonDragBegin.Add(this, &SliderController::onDragBegin);
    TouchesHandler::THonDrag.Add(this, &SliderController::onDrag);
}

void SliderController::OnDisable() {
    TouchesHandler::THonDragBegin.Remove(this, &SliderController::onDragBegin);
    TouchesHandler::THonDrag.Remove(this, &SliderController::onDrag);
}

// Measures the finger in the slider's own rectangle, so drag steps are in the same units as the
// handle's height. Without a rectangle it returns 0 and a drag moves nothing.
float SliderController::LocalY(const platform::PointerEvent& data) const {
    platform::Vec2 local{0.0f};
    if (const auto* own = GetSceneObject().GetComponent<platform::RectTransform>()) {
        own->ScreenPointToLocalPoint(data.position, &local);
    }
    return local.y;
}

void SliderController::onDragBegin(const platform::PointerEvent& data) {
    // The first drag step is measured from here; without it the handle would jump by the gap since
    // the previous drag.
    prevPosY = LocalY(data);
}

void SliderController::onDrag(const platform::PointerEvent& data) {
    const float y = LocalY(data);
    const float delta = y - prevPosY;
    prevPosY = y;
    // Starts from the handle's real, clamped height, so finger travel past a stop is not saved up.
    // With the top stop at 80, going 30 beyond it and then 10 back puts the handle at 70.
    const float current = handleRT ? handleRT->GetLocalPosition().y : 0.0f;
    Step(current + delta);
}

// Travel is not the slider's value: with a track of 100 and a handle of 20 the top stop is 80, so
// a travel of 0.5 puts the handle at 40 and the value at 0.4.
void SliderController::SetValue(float travel) {
    Step(platform::math::Clamp01(travel) * TopStop());
}

float SliderController::GetTravel() const {
    const float top = TopStop();
    // The test on top also avoids dividing by zero when the handle has no room to move.
    return handleRT && top > 0.0f ? platform::math::Clamp01(handleRT->GetLocalPosition().y / top) : 0.0f;
}

float SliderController::TopStop() const {
    // The handle's own height is taken off so that it stays inside the track; a handle taller than
    // the track gets 0.
    return std::max(TrackHeight() - HandleHeight(handleRT), 0.0f);
}

float SliderController::TrackHeight() const {
    return handleLeverRT ? handleLeverRT->GetSize().y : maxYRect;
}

void SliderController::Step(float height) {
    maxYRect = TrackHeight();
    if (!handleRT || maxYRect <= 0.0f) {
        return;  // a slider without its handle or track has nothing to move
    }
    const float top = TopStop();
    height = platform::math::Clamp(height, 0.0f, top);
    SetHandleHeight(*handleRT, height);
    // The value jumps at the stop: with a track of 100 and a stop at 80, a height of 79 gives 0.79
    // and 80 gives 1.
    sliderValue = height >= top ? 1.0f : height / maxYRect;
    onSliderValueChange.Raise(sliderValue);
    OnSetZoomBG.Raise(sliderValue != 0.0f);
    if (sliderValue >= 1.0f) {
        OnTutorialSliderDelegate.Raise();
    }
    OnUpdateXFactor.Raise(XFactorLabel(sliderValue, sliderXFactorValue));
}
