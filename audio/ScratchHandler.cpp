/*
 * Forwards start and stop to the sound manager, whose StopFX accepts Scratch.
 */
#include "audio/ScratchHandler.h"

#include "audio/SoundManager.h"

void ScratchHandler::PlayScratchSound() {
    SoundManager::PlayFX(SoundManager::FX::Scratch);
}

void ScratchHandler::StopScratchSound() {
    SoundManager::StopFX(SoundManager::FX::Scratch);
}
