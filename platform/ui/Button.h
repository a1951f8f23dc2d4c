// A push button: listeners for its press, its release and its click.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A click is a press and a release over the same button while it is interactable. Press and release suit
// buttons that are held (a fire button): the release follows every accepted press, wherever the pointer is
// let go (unless the button is hidden first, see Selectable). Each list calls its scene-bound listeners, then
// the ones code added.
class Button : public Selectable {
public:
    Listeners onClick;
    Listeners onPress;
    Listeners onRelease;

    // Clicks from code (by-name calls, automation) as the pointer would: only while interactable.
    void Click();

    bool Takes(PointerKind kind) const override { return kind == PointerKind::Press; }

protected:
    void Pressed(const PointerEvent& event) override;
    void Released(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace platform
