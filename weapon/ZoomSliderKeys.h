// The desktop's and the pad's ways to move the zoom slider: the mouse wheel, the +/- keys, a zoom toggle key
// and the left trigger.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SliderController;

// Beside the SliderController (or pointing at it). Each way moves the handle as a drag would, so the rifle
// zooms through the slider's own events: a wheel notch moves it a tenth of its travel, a held +/- key
// `stepsPerSecond` of it a second of real time, the "Zoom" button toggles between the bottom and the last
// zoomed place, and the left trigger holds the handle at its pull, back to the bottom on release.
class ZoomSliderKeys : public platform::Component {
public:
    static constexpr float kTriggerDeadZone = 0.05f;

    platform::Ref<SliderController> slider;  // the slider on the same object when left empty
    float wheelTravel = 1.0f;                // travel per unit of "Mouse Scroll Wheel" (0.1 a notch)
    float stepsPerSecond = 0.8f;             // travel a second while a +/- key is held

    // Zooms out when zoomed, else back to the last zoom (full zoom the first time): the "Zoom" button's
    // and the HUD's zoom button's action.
    void Toggle();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void MoveTo(float travel);

    float lastZoomed_ = 1.0f;  // the travel the toggle returns to
    bool triggerHeld_ = false;
};
