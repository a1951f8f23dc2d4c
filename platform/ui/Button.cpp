/*
 * Forwards press, release and click to their listener lists; pointer clicks and clicks from code
 * share one interactable check.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Pressed(const PointerEvent& /*event*/) {
    onPress.Invoke();
}

void Button::Released(const PointerEvent& /*event*/) {
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

}  // namespace platform
