// A slider: a value between a minimum and a maximum, set by pressing and dragging along its track.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// The value is read clamped to minValue..maxValue (and rounded with wholeNumbers), whatever order a scene
// file sets the four in. Every change of the value read by SetValue, from the pointer or from code, calls
// onValueChanged (scene-bound listeners, then code's), then raises valueChanged with the new value; setting
// the value it already has calls nothing. Changing the limits moves the value read without calling anyone:
// scene files set them while the scene is still being built.
//
// The fill rectangle stretches from the track's start to the value and the handle sits at the value: the
// slider sets their anchors along its direction. The track is the handle's parent rectangle (else the
// fill's parent, else the slider's own); a press on the slider, or a drag, sets the value under the pointer.
class Slider : public Selectable {
public:
    // Numbered as scene files store them.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Listeners onValueChanged;
    Event<void(float)> valueChanged;

    float GetValue() const;
    void SetValue(float value);
    // For restoring a stored position without calling the listeners.
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the way from minValue to maxValue.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float GetMinValue() const { return min_value_; }
    void SetMinValue(float value);
    float GetMaxValue() const { return max_value_; }
    void SetMaxValue(float value);
    bool IsWholeNumbers() const { return whole_numbers_; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    // The value follows the pointer from its first move.
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnable() override;
    void Pressed(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Limited(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screenPoint);
    const RectTransform* TrackRect() const;
    int Axis() const;
    bool IsReversed() const;

    float value_ = 0.0f;  // as set; read through Limited
    float min_value_ = 0.0f;
    float max_value_ = 1.0f;
    bool whole_numbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace platform
