// The look area: turns drags on the part of the screen no button covers into the class-wide touch events.
#include "input/DvFPSTouchesHandler.h"

#include "input/InputControl.h"

platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchBeginEvent;
platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchMovEvent;
platform::Event<DvFPSTouchesHandler::TouchDelegate> DvFPSTouchesHandler::onTouchEndEvent;

void DvFPSTouchesHandler::OnPointerDown(const platform::PointerEvent& /*event*/) {
    dragged_ = false;
}

void DvFPSTouchesHandler::OnPointerClick(const platform::PointerEvent& event) {
    // The release of a drag also lands on this element; only a press that stayed put is a shot.
    if (event.pointer_id == platform::PointerEvent::kMouse && !dragged_ && input) {
        input->FireOneShot();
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
