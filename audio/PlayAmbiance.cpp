/*
 * Forwards scene events to the sound manager's static operations and keeps no state of its own.
 */
#include "audio/PlayAmbiance.h"

#include "audio/SoundManager.h"

void PlayAmbiance::PlaySirenAmbiance() {
    SoundManager::PlayFX(SoundManager::FX::SirenAmbiance);
}

void PlayAmbiance::PlayHelicopterAmbiance() {
    SoundManager::PlayFX(SoundManager::FX::HelicopterAmbiance);
}

void PlayAmbiance::StopSirenAmbiance() {
    SoundManager::StopFX(SoundManager::FX::SirenAmbiance);
}

void PlayAmbiance::StopHelicopterAmbiance() {
    SoundManager::StopFX(SoundManager::FX::HelicopterAmbiance);
}

// Both are stopped whether or not they were started, since nothing records that.
void PlayAmbiance::OnDisable() {
    StopSirenAmbiance();
    StopHelicopterAmbiance();
}
