/*
 * Turns an identifier into an audio source of the registered manager, sets that source's volume
 * and then acts on it. The static operations reach the sources through Instance, which OnEnable
 * fills, if it is empty, before it reads the stored volumes. The two volume setters write the
 * store as well as the fields, so both go through one path at start-up and on a later change.
 */
#include "audio/SoundManager.h"

#include <string>

#include "data/Constants.h"
#include "data/Progress.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"

using platform::AudioSource;
using platform::Prefs;
using SingleSceneTemplate::Constants;

platform::Ref<SoundManager> SoundManager::Instance;

void SoundManager::SetMusic(Music music, MusicState musicState) {
    SoundManager* manager = Registered("SetMusic", static_cast<int>(music));
    // A missing manager and an absent source both end as null here, but only the missing manager
    // is logged.
    AudioSource* source = manager != nullptr ? manager->MusicSource(music) : nullptr;
    if (source == nullptr) {
        return;
    }
    // Set before the switch, so that a track does not start at an older volume; a pause or stop
    // refreshes it too.
    source->SetVolume(manager->musicVolume);
    switch (musicState) {
        case MusicState::Play:
            source->Play();
            break;
        case MusicState::Pause:
            source->Pause();
            break;
        case MusicState::UnPause:
            source->UnPause();
            break;
        case MusicState::Stop:
            source->Stop();
            break;
    }
}

void SoundManager::PlayFX(FX fx) {
    SoundManager* manager = Registered("PlayFX", static_cast<int>(fx));
    AudioSource* source = manager != nullptr ? manager->EffectSource(fx) : nullptr;
    if (source == nullptr) {
        return;
    }
    source->SetVolume(manager->soundVolume);
    source->Play();
}

void SoundManager::StopFX(FX fx) {
    // No manager means its scene and sources are gone: nothing can be playing, so nothing to report.
    if (!Instance) {
        return;
    }
    // Checked before the lookup: for HumanHit, EffectSource would draw a new random variant, not
    // necessarily the one playing.
    if (fx != FX::Scratch && fx != FX::Alert && fx != FX::SirenAmbiance && fx != FX::HelicopterAmbiance) {
        return;
    }
    if (AudioSource* source = Instance->EffectSource(fx)) {
        source->Stop();
    }
}

void SoundManager::SoundVolume(float value) {
    soundVolume = value;
    Prefs::SetFloat(Constants::sound, value);
    Prefs::Flush();
}

void SoundManager::MusicVolume(float value) {
    Prefs::SetFloat(Constants::music, value);
    Prefs::Flush();
    musicVolume = value;
    // The braces copy the two references, not the sources, so the volume reaches the real tracks.
    for (const Source& track : {mainMenu, gamePlay}) {
        if (track) {
            track->SetVolume(value);
        }
    }
}

void SoundManager::OnEnable() {
    if (!Instance) {
        Instance = this;
    }
    // Going through the setters writes the value just read back to the store. A manager that is
    // not the registered one does this as well.
    SoundVolume(Prefs::GetFloatWithin(Constants::sound, Progress::kDefaultSoundVolume, 0.0f, 1.0f));
    MusicVolume(Prefs::GetFloatWithin(Constants::music, Progress::kDefaultMusicVolume, 0.0f, 1.0f));
}

SoundManager* SoundManager::Registered(const char* call, int id) {
    if (!Instance) {
        // PlayFX(FX::Stamp) without a manager logs "SoundManager::PlayFX(11)" and the text below;
        // the caller then gets null and must check for it.
        platform::Log::Warning(std::string("SoundManager::") + call + "(" + std::to_string(id) +
                               "): no sound manager in this scene; nothing plays");
    }
    return Instance.Get();
}

AudioSource* SoundManager::MusicSource(Music music) const {
    switch (music) {
        case Music::MainMenu:
            return mainMenu.Get();
        case Music::GamePlay:
            return gamePlay.Get();
        case Music::Loading:
            return loading.Get();
    }
    // Reached only by a value outside the enumeration, such as 3 cast to Music.
    return nullptr;
}

AudioSource* SoundManager::EffectSource(FX fx) const {
    switch (fx) {
        case FX::ButtonClick:
            return buttonClick.Get();
        case FX::LevelFail:
            return levelFail.Get();
        case FX::LevelComplete:
            return levelComplete.Get();
        case FX::Scratch:
            return scratch.Get();
        case FX::Alert:
            return alert.Get();
        case FX::HeadShot:
            return headShot.Get();
        case FX::BodyShot:
            return bodyShot.Get();
        case FX::GlassBreak:
            return glassBreak.Get();
        case FX::DialogBox:
            return dialogBox.Get();
        case FX::Fire:
            return fire.Get();
        case FX::SlowMo:
            return slowMo.Get();
        case FX::Stamp:
            return stampSound.Get();
        case FX::HumanHit:
            return RandomHumanHitSound();
        case FX::SirenAmbiance:
            return sirenAmbiance.Get();
        case FX::HelicopterAmbiance:
            return helicopterAmbiance.Get();
    }
    return nullptr;
}

AudioSource* SoundManager::RandomHumanHitSound() const {
    if (humanHitSounds.empty()) {
        return nullptr;
    }
    // The index relies on Range leaving out its upper bound: with three variants the pick is 0, 1
    // or 2.
    const int pick = platform::Random::Range(0, static_cast<int>(humanHitSounds.size()));
    return humanHitSounds[static_cast<std::size_t>(pick)].Get();
}
