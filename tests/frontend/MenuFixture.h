// A running headless engine for the menu components: an empty store, the recording advertising service and
// browser, and a sound manager whose click, stamp and music sources tell what was played.
#pragma once

#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "frontend/FrontendRegistration.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Browser.h"
#include "platform/store/Prefs.h"
#include "tests/audio/AudioFixture.h"

namespace platform {

class MenuFixture : public AudioFixture {
protected:
    MenuFixture() {
        Prefs::Use(PrefsStore::InMemory());
        Log::Clear();
        Browser::SetHeadless(true);
        Browser::ClearRecorded();
        auto service = std::make_unique<HeadlessAdService>(AdConfig::Load(AdConfig::DefaultFile()));
        ads_ = service.get();
        Ads::Use(std::move(service));
        RegisterMenuComponents();
        AddSoundManager();
    }

    // The object `name` under `parent` (or at the root) with a new component of type T.
    template <typename T>
    T& Add(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object =
            scene().CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        return object.AddComponent<T>();
    }
    // An inactive object, so that a component's fields can be set before it is first enabled.
    SceneObject& AddInactive(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object =
            scene().CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object.SetActive(false);
        return object;
    }

    // Whether the effect (or track) played since the last look; stops it for the next one.
    static bool Played(AudioSource& source) {
        const bool playing = source.IsPlaying();
        source.Stop();
        return playing;
    }
    bool Clicked() { return Played(*sound_->buttonClick); }
    // The exit adverts asked for so far.
    int ExitAds() const {
        int count = 0;
        for (const AdCall& call : ads_->Calls()) {
            count += call.name == "ShowExitAd" ? 1 : 0;
        }
        return count;
    }
    bool Stamped() { return Played(*sound_->stampSound); }

    SoundManager* sound_ = nullptr;
    HeadlessAdService* ads_ = nullptr;

private:
    void AddSoundManager() {
        SceneObject& object = AddInactive("SoundManager");
        sound_ = &object.AddComponent<SoundManager>();
        const auto source = [this, &object](const std::string& name) {
            AudioSource& added = Add<AudioSource>(name, &object);
            added.SetClip(AudioClip::Silence(name, 5.0, kRate));
            return &added;
        };
        sound_->buttonClick = source("ButtonClick");
        sound_->stampSound = source("Stamp");
        sound_->mainMenu = source("MainMenuMusic");
        sound_->loading = source("LoadingMusic");
        object.SetActive(true);
    }
};

}  // namespace platform
