/*
 * On the frame the back key goes down, clicks the first listed button that is interactable and
 * top-most at its own centre. The press then counts as owned until release, so OwnsKey still
 * answers true after the click has hidden that button and Target no longer finds it.
 */
#include "frontend/BackKey.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace SingleSceneTemplate {
namespace {

// Without a pointer router (tests of the screens alone) every showing button counts as reachable.
bool GetsThePointer(const platform::Button& button) {
    const platform::EventSystem* events = platform::EventSystem::Current();
    if (events == nullptr) {
        return true;
    }
    const auto* rect = button.GetSceneObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const platform::SceneObject* top = events->TopMostAt(rect->GetScreenRect().Center());
    // The top-most object may be a child of the button, such as its label.
    return top != nullptr && (top == &button.GetSceneObject() ||
                              top->GetTransform().IsChildOf(button.GetSceneObject().GetTransform()));
}

}  // namespace

platform::Button* BackKey::Target() const {
    for (const platform::Ref<platform::Button>& button : buttons) {
        if (button && button->IsInteractable() && GetsThePointer(*button)) {
            return button.Get();
        }
    }
    return nullptr;
}

bool BackKey::OwnsKey() const {
    return IsActiveAndEnabled() &&
           (owns_press_ || (platform::Input::GetButtonDown(kBackKey) && Target() != nullptr));
}

void BackKey::OnFrame() {
    if (!platform::Input::GetButton(kBackKey)) {
        owns_press_ = false;
        return;
    }
    // A held key clicks once, not on every frame.
    if (!platform::Input::GetButtonDown(kBackKey)) {
        return;
    }
    if (platform::Button* target = Target()) {
        // Set before the click, because a handler may disable this component and OnDisable must
        // then have the last word.
        owns_press_ = true;
        target->Click();
    }
}

}  // namespace SingleSceneTemplate
