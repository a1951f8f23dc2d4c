// A level-end dialog: the level-complete one pays the level out, the level-fail one shows the hint.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

// Two instances live in the gameplay scene, one per outcome; the gameplay manager shows one of them and then
// calls its show operation. Both share one button event.
class LevelCompleteFail : public platform::Component {
public:
    platform::Ref<platform::Text> txt_xp;        // the complete dialog's XP reward
    platform::Ref<platform::Text> txt_coins;     // the complete dialog's coin reward
    platform::Ref<platform::Text> txt_failHint;  // the fail dialog's hint, written by the deciding handler

    using LevelEndButtonEvent = void(platform::Button* btn);
    // NOTE: class-wide by design, shared by both dialogs: the gameplay manager tells retry, home and next
    // apart by tag and subscribes while it is enabled.
    static platform::Event<LevelEndButtonEvent> OnLevelEndBtnEvent;

    // Bound to the retry, home, next (and skip) buttons of both dialogs: raises OnLevelEndBtnEvent.
    void LevelCompleteFail_ButtonAction(platform::Button* btn);
    // The pay-out of the current level: its sound, its rewards shown and added to the stored totals, and
    // the next level unlocked when this one was the frontier.
    void showLevelComplete();
    // The fail sound; a failed level pays and stores nothing.
    void showLevelFail();

protected:
    // The large banner stands beside the dialog while it is up.
    void OnEnable() override;
    void OnDisable() override;
};
