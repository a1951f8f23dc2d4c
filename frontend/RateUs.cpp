/*
 * Handles the rating prompt's three answers, two of which store a flag that ends the prompting for
 * good.
 */
#include "frontend/RateUs.h"

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "services/DovAdSdkHelper.h"

using SingleSceneTemplate::Constants;

void RateUs::RateUsClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    // MainMenu counts showings only while this value is 0, so storing 1 stops both the count and
    // the prompt.
    platform::Prefs::SetInt(Constants::rateUs, 1);
    DovAdSdkHelper::RateApp();
    Close();
}

void RateUs::NotNowClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    Close();
}

void RateUs::NeverClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    platform::Prefs::SetInt(Constants::rateUs, 1);
    Close();
}

void RateUs::Close() {
    GetSceneObject().SetActive(false);
}
