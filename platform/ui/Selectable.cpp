/*
 * Turns pointer events into paired Pressed() and Released() calls; pressed_ records an accepted
 * press, so a release without one is dropped.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"

namespace platform {

const std::string& Selectable::GetTag() const {
    return GetSceneObject().GetTag();
}

bool Selectable::CompareTag(std::string_view tag) const {
    return GetSceneObject().CompareTag(tag);
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) {
        return;
    }
    // Set first, so that Pressed() overrides already see IsPressed() as true.
    pressed_ = true;
    Pressed(event);
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    Released(event);
}

}  // namespace platform
