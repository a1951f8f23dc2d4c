// The scope's zoom slider: moves the handle with the finger, turns its height into a value 0..1 and a zoom
// factor label, and raises the slider's events.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace platform {
class RectTransform;
}  // namespace platform

// On the slider object, whose own rectangle is the drag area's frame (its pivot at the bottom of the track).
// The value is the handle's height over the track's; at the top stop it is exactly 1.
class SliderController : public platform::Component {
public:
    using SliderDelegate = void(float sliderValue);
    using SetZoomBG = void(bool val);
    using UpdateXFactor = void(const std::string& str);
    using TutorialSliderDelegate = void();

    // NOTE: class-wide, as there is one slider per scene; raised only while subscribed. The rifle's zoom
    // extension listens to the value from its start to its destruction; nothing of the game listens to the
    // other three, which are there for a zoom backdrop, a label and a tutorial.
    static platform::Event<SliderDelegate> onSliderValueChange;  // every step
    static platform::Event<SetZoomBG> OnSetZoomBG;               // every step: the value is not 0
    static platform::Event<UpdateXFactor> OnUpdateXFactor;       // at start and every step: "1x".."6x"
    static platform::Event<TutorialSliderDelegate> OnTutorialSliderDelegate;  // every step at the top

    platform::Ref<platform::RectTransform> handleRT;       // the handle that moves up and down
    platform::Ref<platform::RectTransform> handleLeverRT;  // the track: its height is the full travel
    int sliderXFactorValue = 6;                            // largest zoom factor on the label

    float GetValue() const { return sliderValue; }
    // How far up the handle is, 0..1 of its travel (SetValue's measure).
    float GetTravel() const;
    // Moves the handle to `travel` of its way up (0..1; 1 is the top stop) and raises the events of a drag
    // step: for the keys, the wheel and the pad that zoom on the desktop.
    void SetValue(float travel);
    // The label for `value` with the largest factor `maxFactor`: ceil(value × max) clamped to 1..max, and
    // "x".
    static std::string XFactorLabel(float value, int maxFactor);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onDragBegin(const platform::PointerEvent& data);
    void onDrag(const platform::PointerEvent& data);
    float LocalY(const platform::PointerEvent& data) const;
    float TopStop() const;
    // The track's height now: a resized window rescales the UI, so the height taken at the start goes stale.
    float TrackHeight() const;
    // Puts the handle at `height` (clamped to the track) and raises the step's events.
    void Step(float height);

    float maxYRect = 0.0f;
    float sliderValue = 0.0f;
    float prevPosY = 0.0f;
};
