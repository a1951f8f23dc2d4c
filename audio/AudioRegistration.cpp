/*
 * Binds the names of the audio components, and of their fields and operations, to C++ members in
 * the registry that TypeRegistry::Get returns. SoundManager exposes its fields and two volume
 * setters, while the other components expose operations only. The strings are separate from the
 * member names: a C++ member can be renamed freely while its string stays, but a changed string
 * breaks whatever refers to it by that name.
 */
#include "audio/AudioRegistration.h"

#include "audio/PlayAmbiance.h"
#include "audio/PlaySound.h"
#include "audio/ScratchHandler.h"
#include "audio/SoundManager.h"
#include "platform/core/TypeRegistry.h"

// Has to run before anything looks these components up by name.
void RegisterAudioComponents() {
    // Held by reference, so the entries land in the shared registry.
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    // The settings panel's sliders may be bound to the volume setters.
    registry.Register<SoundManager>("SoundManager")
        .Field("mainMenu", &SoundManager::mainMenu)
        .Field("gamePlay", &SoundManager::gamePlay)
        .Field("loading", &SoundManager::loading)
        .Field("buttonClick", &SoundManager::buttonClick)
        .Field("levelFail", &SoundManager::levelFail)
        .Field("levelComplete", &SoundManager::levelComplete)
        .Field("scratch", &SoundManager::scratch)
        .Field("alert", &SoundManager::alert)
        .Field("headShot", &SoundManager::headShot)
        .Field("bodyShot", &SoundManager::bodyShot)
        .Field("glassBreak", &SoundManager::glassBreak)
        .Field("dialogBox", &SoundManager::dialogBox)
        .Field("fire", &SoundManager::fire)
        .Field("slowMo", &SoundManager::slowMo)
        .Field("stampSound", &SoundManager::stampSound)
        .Field("humanHitSounds", &SoundManager::humanHitSounds)
        .Field("sirenAmbiance", &SoundManager::sirenAmbiance)
        .Field("helicopterAmbiance", &SoundManager::helicopterAmbiance)
        .Operation("SoundVolume", &SoundManager::SoundVolume)
        .Operation("MusicVolume", &SoundManager::MusicVolume);
    // Each ambiance has its own start and stop, so the siren and the helicopter are controlled
    // independently.
    registry.Register<PlayAmbiance>("PlayAmbiance")
        .Operation("PlaySirenAmbiance", &PlayAmbiance::PlaySirenAmbiance)
        .Operation("PlayHelicopterAmbiance", &PlayAmbiance::PlayHelicopterAmbiance)
        .Operation("StopSirenAmbiance", &PlayAmbiance::StopSirenAmbiance)
        .Operation("StopHelicopterAmbiance", &PlayAmbiance::StopHelicopterAmbiance);
    registry.Register<PlaySound>("PlaySound")
        .Operation("PlayLevelSound", &PlaySound::PlayLevelSound)
        .Operation("PlayStampSound", &PlaySound::PlayStampSound);
    // Scratching is exposed as a start and stop pair, unlike the PlaySound operations, which have
    // no stop.
    registry.Register<ScratchHandler>("ScratchHandler")
        .Operation("PlayScratchSound", &ScratchHandler::PlayScratchSound)
        .Operation("StopScratchSound", &ScratchHandler::StopScratchSound);
}
