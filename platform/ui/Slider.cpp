/*
 * Keeps the value exactly as it was set and applies rounding and limits each time it is read.
 * Pointer input becomes a fraction along the track, then a value, and goes through SetValue, which
 * notifies. Each setter ends in UpdateVisuals(), which rewrites the anchors of the fill and the
 * handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::GetValue() const {
    return Limited(value_);
}

void Slider::SetValue(float value) {
    // Compares the values as read, not as stored. In a range of 0 to 1, going from 1 to 5 stores 5
    // but still reads 1, so nobody is called; raising the maximum to 10 later makes it read 5.
    const float before = GetValue();
    value_ = value;
    UpdateVisuals();
    const float after = GetValue();
    if (after != before) {
        onValueChanged.Invoke();
        valueChanged.Raise(after);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = value;
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    return math::InverseLerp(min_value_, max_value_, GetValue());
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_value_ + (max_value_ - min_value_) * math::Clamp01(fraction));
}

void Slider::SetMinValue(float value) {
    min_value_ = value;
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max_value_ = value;
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    whole_numbers_ = whole;
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::Pressed(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    // A press refused because the slider was not interactable must not move the value when it
    // turns into a drag.
    if (IsPressed()) {
        SetFromPointer(event.position);
    }
}

float Slider::Limited(float value) const {
    // Written out rather than std::clamp: a scene may set the minimum above the maximum for a moment.
    const float low = std::min(min_value_, max_value_);
    const float high = std::max(min_value_, max_value_);
    // Rounding comes before limiting, so a fractional limit can still be read: with a maximum of
    // 2.5, 2.7 rounds to 3 and reads as 2.5.
    const float rounded = whole_numbers_ ? std::round(value) : value;
    return std::min(std::max(rounded, low), high);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    // For a reversed slider at a quarter of its range, at is 0.75 and the fill spans 0.75 to 1.
    const float at = IsReversed() ? 1.0f - GetNormalizedValue() : GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = IsReversed() ? at : 0.0f;
        fill->anchorMax[axis] = IsReversed() ? 1.0f : at;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const Vec2& screenPoint) {
    const RectTransform* track = TrackRect();
    if (track == nullptr) {
        return;
    }
    const Rect rect = track->GetScreenRect();
    const int axis = Axis();
    // The fraction grows rightward or upward on screen, so reversed directions flip it before it
    // becomes a value.
    const float along = math::InverseLerp(rect.min[axis], rect.Max()[axis], screenPoint[axis]);
    SetNormalizedValue(IsReversed() ? 1.0f - along : along);
}

const RectTransform* Slider::TrackRect() const {
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (part != nullptr && part->GetParentRect() != nullptr) {
            return part->GetParentRect();
        }
    }
    return GetSceneObject().GetComponent<RectTransform>();
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

}  // namespace platform
