// The look area: turns drags on the part of the screen no button covers into the class-wide touch events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

class InputControl;

// A UI element under the HUD's buttons, covering the screen; the touch look listens to its events. The drag
// starts at the pointer's first move, so the view follows the finger from the first pixel.
//
// Desktop habit: a mouse click on the area that did not turn into a drag fires one shot through `input`.
class DvFPSTouchesHandler : public platform::PointerHandler {
public:
    using TouchDelegate = void(platform::Vec2 touch);

    // NOTE: class-wide, as there is one look area per scene; raised with the pointer's screen position in
    // pixels, only while subscribed. The touch look adds its handlers when it starts and removes them when
    // destroyed.
    static platform::Event<TouchDelegate> onTouchBeginEvent;
    static platform::Event<TouchDelegate> onTouchMovEvent;
    static platform::Event<TouchDelegate> onTouchEndEvent;

    platform::Ref<InputControl> input;  // fired by a mouse click on the area; none leaves clicks alone

    bool UsesDragThreshold() const override { return false; }

protected:
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerClick(const platform::PointerEvent& event) override;
    void OnBeginDrag(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnEndDrag(const platform::PointerEvent& event) override;

private:
    bool dragged_ = false;  // the current press moved: its release is no click
};
