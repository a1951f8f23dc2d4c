// Base of UI components that take pointer events: presses (down, up, click) and drags (begin, move, end).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

// The two families of pointer events, routed separately: a drag that starts on a button inside a scrolling
// strip goes to the strip, the button's press is then called off.
enum class PointerKind { Press, Drag };

// The EventSystem calls these on the active and enabled handler nearest to the top-most hit element (that
// element's own object first, then up its parents) that takes the event's kind. Order for one pointer:
// down; then, once it has moved past the drag threshold, begin-drag and a drag per move; then up, click
// (when released over the element that was pressed) and end-drag. Derived classes override what they need.
class PointerHandler : public Component {
public:
    // Which kinds this handler takes; a kind it declines goes on up to the parents.
    virtual bool Takes(PointerKind /*kind*/) const { return true; }
    // False starts the drag at the pointer's first move, for controls that follow the pointer at once.
    virtual bool UsesDragThreshold() const { return true; }

protected:
    friend class EventSystem;

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace platform
