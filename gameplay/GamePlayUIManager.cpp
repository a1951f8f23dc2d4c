/*
 * Drives the in-game HUD: it turns button presses into static events, and writes ammunition, kills
 * and health to the widgets. Pressed buttons are remembered in `held_` until released, and
 * disabling the HUD raises the missing releases, so a listener isn't left with a button stuck
 * down.
 */
#include "gameplay/GamePlayUIManager.h"

#include <algorithm>
#include <array>

#include "data/SessionManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

platform::Event<GamePlayUIManager::ButtonDownEvent> GamePlayUIManager::OnButtonDown;
platform::Event<GamePlayUIManager::ButtonUpEvent> GamePlayUIManager::OnButtonUp;
platform::Event<GamePlayUIManager::PauseButtonEvent> GamePlayUIManager::OnPauseBtnEvent;

namespace {

// Searched linearly, so order is free: level 7 shows the bar, level 8 doesn't.
constexpr std::array kHealthBarLevels{6, 7, 11, 14, 18, 19, 20, 22, 24, 25, 27, 29};

void Write(const platform::Ref<platform::Text>& label, const std::string& value) {
    if (label) {
        label->SetText(value);
    }
}

}  // namespace

bool GamePlayUIManager::HasHealthBar(int level) {
    return std::find(kHealthBarLevels.begin(), kHealthBarLevels.end(), level) != kHealthBarLevels.end();
}

// A null object is still announced but not remembered.
void GamePlayUIManager::ButtonDown(platform::SceneObject* obj) {
    if (obj != nullptr) {
        held_.emplace_back(obj);
    }
    OnButtonDown.Raise(obj);
}

// Forgets the button, duplicates included, before raising, so a listener that disables the HUD
// causes no second release.
void GamePlayUIManager::ButtonUp(platform::SceneObject* obj) {
    std::erase_if(held_,
                  [obj](const platform::Ref<platform::SceneObject>& held) { return held.Get() == obj; });
    OnButtonUp.Raise(obj);
}

void GamePlayUIManager::pauseButtonAction() {
    OnPauseBtnEvent.Raise();
}

void GamePlayUIManager::UpdateText(const std::string& str, const std::string& value) {
    if (str == "Ammo") {
        Write(clipText, value);
    } else if (str == "Kills") {
        Write(killCountText, value);
    }
}

void GamePlayUIManager::UpdateHealthFiller(float value) {
    if (healthBarFiller) {
        healthBarFiller->SetFillAmount(value);
    }
}

// Remaining comes first: clip size 5 with 3 left reads "3/5".
void GamePlayUIManager::updateRemainingBullets(int clipSize, int remainingBullets) {
    Write(clipText, std::to_string(remainingBullets) + "/" + std::to_string(clipSize));
}

void GamePlayUIManager::OnFirstFrame() {
    if (healthBar && HasHealthBar(SessionManager::Get().currentLevelNumber)) {
        healthBar->SetActive(true);
    }
}

void GamePlayUIManager::OnDisable() {
    // Moved to a local because a listener may call back into `ButtonUp`, which erases from `held_`
    // during the loop.
    std::vector<platform::Ref<platform::SceneObject>> held = std::move(held_);
    held_.clear();
    for (const auto& button : held) {
        if (button) {
            OnButtonUp.Raise(button.Get());
        }
    }
}
