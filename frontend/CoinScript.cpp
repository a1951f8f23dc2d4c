/*
 * Closes the dialog by deactivating its own object, after the click effect.
 */
#include "frontend/CoinScript.h"

#include "audio/SoundManager.h"
#include "platform/core/SceneObject.h"

void CoinScript::CrossButtonClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    GetSceneObject().SetActive(false);
}
