// Base of the UI controls the player presses: the interactable flag, the pressed state and the tag.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/PointerHandler.h"

namespace platform {

// A control that is not interactable still catches the pointer (nothing below it is reached) but reacts to
// nothing. Pressed() and Released() come in pairs: a press the control accepted is released even if it
// stopped being interactable meanwhile. A control disabled or deactivated while held forgets the press
// without a release: no listener runs in the middle of an activation walk.
class Selectable : public PointerHandler {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool value) { interactable = value; }  // for by-name calls and listeners
    bool IsPressed() const { return pressed_; }

    // A control's tag is its object's tag; handlers of several buttons tell them apart by it.
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Selectable() = default;

    virtual void Pressed(const PointerEvent& /*event*/) {}
    virtual void Released(const PointerEvent& /*event*/) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace platform
