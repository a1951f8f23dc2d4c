// Turns finger movement on the look area into changes of the look angles, slower while zoomed.
#include "input/TouchScriptNavy.h"

#include "input/DvFPSTouchesHandler.h"
#include "input/InputControl.h"
#include "input/SmoothMouseLook.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/FPSPlayer.h"

namespace {

// The pad's look stick, fully over, drags this many pixels a frame: two degrees unzoomed at 60 frames a
// second, a fifth of one at full zoom.
constexpr float kPadDragPixels = 10.0f;

}  // namespace

// These are raised by this class for its own listeners. The events of the same names in
// DvFPSTouchesHandler are the ones it receives.
platform::Event<TouchScriptNavy::TouchDelegate> TouchScriptNavy::onTouchBeginEvent;
platform::Event<TouchScriptNavy::TouchDelegate> TouchScriptNavy::onTouchMovEvent;
platform::Event<TouchScriptNavy::TouchDelegate> TouchScriptNavy::onTouchEndEvent;

void TouchScriptNavy::OnFirstFrame() {
    smoothMouseLook = GetSceneObject().GetComponent<SmoothMouseLook>();
    // Keeps the zoomed rate before the slider overwrites it; otherwise each slider change would
    // scale the result of the last one.
    defaultZoomedTouchDrag = ZoomedTouchDrag;
    DvFPSTouchesHandler::onTouchBeginEvent.Add(this, &TouchScriptNavy::OnTouchDown);
    DvFPSTouchesHandler::onTouchMovEvent.Add(this, &TouchScriptNavy::OnTouchMoved);
    DvFPSTouchesHandler::onTouchEndEvent.Add(this, &TouchScriptNavy::OnTouchUp);
    subscribed_ = true;
}

void TouchScriptNavy::OnDestroy() {
    // An object destroyed before its first frame has added no handlers. For the others, each Add
    // needs its Remove, because the events are class-wide and outlive this object.
    if (!subscribed_) {
        return;
    }
    DvFPSTouchesHandler::onTouchBeginEvent.Remove(this, &TouchScriptNavy::OnTouchDown);
    DvFPSTouchesHandler::onTouchMovEvent.Remove(this, &TouchScriptNavy::OnTouchMoved);
    DvFPSTouchesHandler::onTouchEndEvent.Remove(this, &TouchScriptNavy::OnTouchUp);
}

void TouchScriptNavy::OnFrame() {
    if (!FPSPlayerComponent) {
        return;
    }
    // The player's input may be of another type; the cast then gives null and the pad is left out.
    if (auto* control = dynamic_cast<InputControl*>(FPSPlayerComponent->input.Get())) {
        Turn(control->PadLook() * kPadDragPixels);
    }
}

// A new touch only sets the starting point, so the view does not jump by the distance from the
// previous finger position.
void TouchScriptNavy::OnTouchDown(platform::Vec2 touch) {
    onTouchBeginEvent.Raise(touch);
    sx = touch.x;
    sy = touch.y;
}

void TouchScriptNavy::OnTouchMoved(platform::Vec2 touch) {
    // Movement is measured from the last event, and sx and sy advance afterwards, so each pixel
    // counts once. From 100, moves to 110 and 130 give 10 and 20 pixels, together 6 degrees at 5
    // pixels a degree.
    const platform::Vec2 moved{touch.x - sx, touch.y - sy};
    onTouchMovEvent.Raise(touch);
    Turn(moved);
    sx = touch.x;
    sy = touch.y;
}

void TouchScriptNavy::OnTouchUp(platform::Vec2 touch) {
    onTouchEndEvent.Raise(touch);
}

void TouchScriptNavy::updateTouchDragWithSlider(float sliderValue) {
    // With rates of 5 unzoomed and 50 zoomed, a slider value of 0.5 gives 27.5 and a value of 1
    // gives 50.
    ZoomedTouchDrag = UnZoomedTouchDrag + (defaultZoomedTouchDrag - UnZoomedTouchDrag) * sliderValue;
}

float TouchScriptNavy::DragRate() const {
    // Without a player the unzoomed rate applies.
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    return zoomed ? ZoomedTouchDrag : UnZoomedTouchDrag;
}

void TouchScriptNavy::Turn(platform::Vec2 pixels) {
    const float rate = DragRate();
    // A rate of 0 would divide by zero, and a negative one would reverse the look.
    if (!smoothMouseLook || rate <= 0.0f || pixels == platform::Vec2{0.0f}) {
        return;
    }
    // The angles may pass the limits here; SmoothMouseLook clamps them in its own frame step. A
    // positive y movement lowers rotationY and so tilts the view up.
    smoothMouseLook->rotationX += pixels.x / rate;
    smoothMouseLook->rotationY -= pixels.y / rate;
}
