// The look area: turns drags on the part of the screen no button covers into the class-wide touch events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

class InputControl;

// A UI element under the HUD's buttons, covering the screen; the touch look listens to its events. The drag
// starts at the pointer's first move, so the view follows the finger from the first pixel.
//
// Desktop habits, through `input`: the left mouse button held still on the area for `kHoldDelay` seconds
// holds fire until it is released (dragging on meanwhile still looks); a shorter click that did not turn
// into a drag fires one shot. A press that moves first only looks.
class DvFPSTouchesHandler : public platform::PointerHandler {
public:
    using TouchDelegate = void(platform::Vec2 touch);

    static constexpr float kHoldDelay = 0.15f;  // real seconds a still mouse press waits before it fires

    // NOTE: class-wide, as there is one look area per scene; raised with the pointer's screen position in
    // pixels, only while subscribed. The touch look adds its handlers when it starts and removes them when
    // destroyed.
    static platform::Event<TouchDelegate> onTouchBeginEvent;
    static platform::Event<TouchDelegate> onTouchMovEvent;
    static platform::Event<TouchDelegate> onTouchEndEvent;

    platform::Ref<InputControl> input;  // fired by the mouse on the area; none leaves the mouse to looking

    bool UsesDragThreshold() const override { return false; }

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnPointerClick(const platform::PointerEvent& event) override;
    void OnBeginDrag(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnEndDrag(const platform::PointerEvent& event) override;

private:
    void HoldFire(bool held);

    bool dragged_ = false;      // the current press moved: its release is no click
    bool mouseDown_ = false;    // the mouse's press on the area lasts
    float mouseDownAt_ = 0.0f;  // real time of that press
    bool holdingFire_ = false;  // the press held still long enough: fire is held
    bool heldFired_ = false;    // the press that just ended held fire: its release is no extra shot
};
