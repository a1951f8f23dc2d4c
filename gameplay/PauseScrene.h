// The pause screen: the level's objective and the resume, home and restart buttons, over the large banner.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class PauseScrene : public platform::Component {
public:
    platform::Ref<platform::Text> gpText;  // the gameplay manager writes the objective here when pausing

    using PauseButtonClick = void(platform::Button* btn);
    // NOTE: class-wide by design: the gameplay manager tells the buttons apart by tag and subscribes while
    // it is enabled.
    static platform::Event<PauseButtonClick> onPausebuttonclick;

    // Bound to the resume, home and restart buttons: raises onPausebuttonclick with the pressed one.
    void buttonClick(platform::Button* btn);

protected:
    // The large banner stands beside the screen while it is up.
    void OnEnable() override;
    void OnDisable() override;
};
