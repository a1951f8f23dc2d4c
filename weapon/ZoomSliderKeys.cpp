// The desktop's and the pad's ways to move the zoom slider: the mouse wheel, the +/- keys, a zoom toggle key
// and the left trigger.
#include "weapon/ZoomSliderKeys.h"

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "weapon/SliderController.h"

using platform::Input;

void ZoomSliderKeys::OnCreate() {
    if (!slider) {
        slider = GetSceneObject().GetComponent<SliderController>();
    }
}

void ZoomSliderKeys::OnFrame() {
    if (!slider) {
        return;
    }
    if (slider->GetValue() > 0.0f) {
        lastZoomed_ = slider->GetTravel();  // a finger may have put it there
    }
    const float trigger = Input::GetAxisRaw("Xbox L Trigger");
    if (trigger > kTriggerDeadZone) {
        triggerHeld_ = true;
        MoveTo(trigger);
        return;
    }
    if (triggerHeld_) {
        triggerHeld_ = false;
        MoveTo(0.0f);
        return;
    }
    if (Input::GetButtonDown("Zoom")) {
        Toggle();
        return;
    }
    const float step = Input::GetAxisRaw("Mouse Scroll Wheel") * wheelTravel +
                       Input::GetAxisRaw("Zoom Step") * stepsPerSecond * platform::Time::UnscaledDelta();
    if (step != 0.0f) {
        MoveTo(slider->GetTravel() + step);
    }
}

void ZoomSliderKeys::Toggle() {
    if (slider) {
        MoveTo(slider->GetValue() > 0.0f ? 0.0f : lastZoomed_);
    }
}

void ZoomSliderKeys::MoveTo(float travel) {
    slider->SetValue(platform::math::Clamp01(travel));
}
