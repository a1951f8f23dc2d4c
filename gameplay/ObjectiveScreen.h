// The screen shown over the vantage view before play: the level's objective, its rewards and the start
// button.
#pragma once

#include <memory>

#include "gameplay/ObjectiveScreenModel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class ObjectiveScreen : public platform::Component {
public:
    platform::Ref<platform::Text> objectiveText;
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::Text> xpText;
    std::shared_ptr<const ObjectiveScreenModel> _dataModel;  // set by the gameplay manager before showing

    using ObjctvButtonClick = void(platform::Button* btn);
    // NOTE: class-wide by design: the gameplay manager tells the buttons apart by tag and subscribes while
    // it is enabled.
    static platform::Event<ObjctvButtonClick> onOBJbuttonclick;

    // Bound to the screen's buttons: raises onOBJbuttonclick with the pressed one.
    void buttonClick(platform::Button* btn);

protected:
    // Fills the texts from the model; a screen shown without one keeps its texts and says so.
    void OnEnable() override;
};
