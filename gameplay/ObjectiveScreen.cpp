/*
 * Copies the level's objective and rewards into the labels each time the screen is enabled, and
 * passes button presses on through one shared event.
 */
#include "gameplay/ObjectiveScreen.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

platform::Event<ObjectiveScreen::ObjctvButtonClick> ObjectiveScreen::onOBJbuttonclick;

namespace {

void Show(const platform::Ref<platform::Text>& label, std::string value) {
    if (label) {
        label->SetText(std::move(value));
    }
}

}  // namespace

void ObjectiveScreen::buttonClick(platform::Button* btn) {
    onOBJbuttonclick.Raise(btn);
}

void ObjectiveScreen::OnEnable() {
    // The texts are written only here, so a model set while the screen is already up shows at the
    // next enabling.
    if (!_dataModel) {
        platform::Log::Warning("objective screen '" + GetSceneObject().GetName() +
                               "' shown before the gameplay manager gave it the level's objective");
        return;
    }
    Show(objectiveText, _dataModel->objectiveTxt);
    Show(coinsText, std::to_string(_dataModel->coins));
    Show(xpText, std::to_string(_dataModel->rewardXP));
}
