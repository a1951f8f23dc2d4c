/*
 * Passes each scene event to the sound manager as one effect.
 */
#include "audio/PlaySound.h"

#include "audio/SoundManager.h"

void PlaySound::PlayLevelSound() {
    SoundManager::PlayFX(SoundManager::FX::DialogBox);
}

void PlaySound::PlayStampSound() {
    SoundManager::PlayFX(SoundManager::FX::Stamp);
}
