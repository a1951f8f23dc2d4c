// Turns finger movement on the look area into changes of the look angles, slower while zoomed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class FPSPlayer;
}  // namespace platform

class SmoothMouseLook;

// On the camera rig, beside SmoothMouseLook. A drag of `rate` pixels turns the view one degree, `rate` being
// `ZoomedTouchDrag` while the player is zoomed and `UnZoomedTouchDrag` otherwise; the zoom slider scales the
// zoomed rate. The pad's look stick turns the view the same way, as if it dragged.
class TouchScriptNavy : public platform::Component {
public:
    using TouchDelegate = void(platform::Vec2 touch);

    // NOTE: class-wide, for listeners of the look's touches (a tutorial); raised with the screen position
    // before the look handles each touch, only while subscribed.
    static platform::Event<TouchDelegate> onTouchBeginEvent;
    static platform::Event<TouchDelegate> onTouchMovEvent;
    static platform::Event<TouchDelegate> onTouchEndEvent;

    float ZoomedTouchDrag = 50.0f;   // pixels of drag per degree while zoomed (then set by the slider)
    float UnZoomedTouchDrag = 5.0f;  // pixels of drag per degree while not zoomed
    platform::Ref<platform::FPSPlayer> FPSPlayerComponent;  // gives the zoomed state
    float sx = 0.0f;                                        // finger position of the previous touch event
    float sy = 0.0f;

    void OnTouchDown(platform::Vec2 touch);
    void OnTouchMoved(platform::Vec2 touch);
    void OnTouchUp(platform::Vec2 touch);
    // The zoom slider's value `sliderValue` (above 0) moves the zoomed rate from the unzoomed one to the
    // editor's zoomed one at the top.
    void updateTouchDragWithSlider(float sliderValue);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    float DragRate() const;
    void Turn(platform::Vec2 pixels);

    platform::Ref<SmoothMouseLook> smoothMouseLook;
    float defaultZoomedTouchDrag = 50.0f;
    bool subscribed_ = false;
};
