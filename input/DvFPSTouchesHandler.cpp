// The look area: turns drags on the part of the screen no button covers into the class-wide touch events.
#include "input/DvFPSTouchesHandler.h"

#include "input/InputControl.h"
#include "platform/core/Clock.h"

platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchBeginEvent;
platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchMovEvent;
platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchEndEvent;

void DvFPSTouchesHandler::OnFrame() {
    if (mouseDown_ && !dragged_ && !holdingFire_ && platform::Time::RealNow() - mouseDownAt_ >= kHoldDelay) {
        HoldFire(true);
    }
}

void DvFPSTouchesHandler::OnDisable() {
    mouseDown_ = false;
    HoldFire(false);
}

void DvFPSTouchesHandler::OnPointerDown(const platform::PointerEvent& event) {
    dragged_ = false;
    if (event.pointer_id == platform::PointerEvent::kMouse) {
        mouseDown_ = true;
        mouseDownAt_ = platform::Time::RealNow();
    }
}

void DvFPSTouchesHandler::OnPointerUp(const platform::PointerEvent& event) {
    if (event.pointer_id != platform::PointerEvent::kMouse) {
        return;
    }
    mouseDown_ = false;
    heldFired_ = holdingFire_;
    HoldFire(false);
}

void DvFPSTouchesHandler::OnPointerClick(const platform::PointerEvent& event) {
    // The release of a drag also lands on this element; only a press that stayed put is a shot.
    if (event.pointer_id == platform::PointerEvent::kMouse && !dragged_ && !heldFired_ && input) {
        input->FireOneShot();
    }
}

void DvFPSTouchesHandler::HoldFire(bool held) {
    holdingFire_ = held;
    if (input) {
        input->SetPointerFireHeld(held);
    }
}

// The drag begins where the finger went down, so the first move already turns the view.
void DvFPSTouchesHandler::OnBeginDrag(const platform::PointerEvent& event) {
    dragged_ = true;
    onTouchBeginEvent.Raise(event.press_position);
}

void DvFPSTouchesHandler::OnDrag(const platform::PointerEvent& event) {
    onTouchMovEvent.Raise(event.position);
}

void DvFPSTouchesHandler::OnEndDrag(const platform::PointerEvent& event) {
    onTouchEndEvent.Raise(event.position);
}
