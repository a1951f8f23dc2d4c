/*
 * Buttons on the about page either raise a class-wide event with their index, leaving the response
 * to its subscribers, or play the click effect and open a configured link in the browser.
 */
#include "frontend/AboutUS.h"

#include "audio/SoundManager.h"
#include "platform/ads/AdConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Browser.h"

platform::Event<AboutUS::AUButtonClick> AboutUS::onAUbuttonclick;

void AboutUS::buttonClick(int index) {
    onAUbuttonclick.Raise(index);
}

void AboutUS::btnAction(int index) {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    // Checked before the cast below, which would turn -1 into a huge array index.
    if (index < 0 || index >= static_cast<int>(platform::AdConfig::kAboutLinkCount)) {
        return;
    }
    // Read at each press: the addresses are deployment configuration, and a press is rare.
    const platform::AdConfig config = platform::AdConfig::Load(platform::AdConfig::DefaultFile());
    platform::Browser::Open(config.about_links[static_cast<std::size_t>(index)]);
}

void AboutUS::SetActive(bool active) {
    GetSceneObject().SetActive(active);
}
