// The zoom slider's drag area: re-raises its begin-drag and drag events as class-wide events.
#include "weapon/TouchesHandler.h"

platform::Event<TouchesHandler::TouchDelegate> TouchesHandler::THonDrag;
platform::Event<TouchesHandler::TouchDelegate> TouchesHandler::THonDragBegin;

// The drag begins where the finger went down, so its first move already moves the handle.
void TouchesHandler::OnBeginDrag(const platform::PointerEvent& event) {
    platform::PointerEvent begin = event;
    begin.position = event.press_position;
    THonDragBegin.Raise(begin);
}

void TouchesHandler::OnDrag(const platform::PointerEvent& event) {
    THonDrag.Raise(event);
}
