// The device's back key on the menu screens: a press clicks the back or close button of the top-most open
// screen or dialog, as a finger would.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace SingleSceneTemplate {

// The scene lists the buttons front first: the dialogs over everything, then the screens' own dialogs, then
// the screens' back buttons. A press goes to the first that is showing, interactable and gets the pointer at
// its centre, so a dialog hidden under another, or under an advert, is passed over. When none does, the key
// is left to the main menu, which asks for the exit advert.
class BackKey : public platform::Component {
public:
    std::vector<platform::Ref<platform::Button>> buttons;  // front first

    // The logical button the device's back key is bound to (content/config/input.json).
    static constexpr const char* kBackKey = "Back Key";

    // The button a press would click now, or null.
    platform::Button* Target() const;
    // Whether the key belongs to a button: this press clicked one, or one is there for it to click. The main
    // menu leaves such a key alone, in whichever order the two run in a frame.
    bool OwnsKey() const;

protected:
    void OnFrame() override;
    void OnDisable() override { owns_press_ = false; }

private:
    bool owns_press_ = false;  // the press now held clicked a button; cleared when the key is let go
};

}  // namespace SingleSceneTemplate
