// Running engines on a fresh install for the level selection and store screens: one with a sound manager
// whose click effect can be watched, for screens built from code, and one that loads the game's templates.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "audio/AudioRegistration.h"
#include "audio/SoundManager.h"
#include "frontend/FrontendRegistration.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneFiles.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRegistration.h"
#include "tests/audio/AudioFixture.h"
#include "tests/store/TempDir.h"

// In a namespace of their own: every front-end test shares one executable.
namespace platform::menu_screens {

// A headless advertising service whose rewarded videos the test completes, on the fresh store every fixture
// starts with.
inline HeadlessAdService& FreshInstall() {
    auto ads = std::make_unique<HeadlessAdService>();
    HeadlessAdService& headless = *ads;
    Ads::Use(std::move(ads));
    Log::Clear();
    return headless;
}

class ScreenFixture : public AudioFixture {
protected:
    ScreenFixture() : ads_(&FreshInstall()) {
        SceneObject& sounds = scene().CreateObject("SoundManager");
        sounds.SetActive(false);
        SoundManager& manager = sounds.AddComponent<SoundManager>();
        click_ = &AddSource(AudioClip::Silence("click", 2.0, kRate), "Click");
        manager.buttonClick = click_;
        sounds.SetActive(true);
    }

    // True when the click effect was played since the last call.
    bool TakeClick() {
        const bool played = click_->IsPlaying();
        click_->Stop();
        return played;
    }

    SceneObject& Make(const std::string& name, SceneObject* parent, bool active = true) {
        SceneObject& object =
            scene().CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object.SetActive(active);
        return object;
    }

    // An animation that plays only when code asks it to, so a playing one shows that code did.
    static Animation& AddIdleAnimation(SceneObject& object) {
        Animation& animation = object.AddComponent<Animation>();
        animation.SetPlayAutomatically(false);
        animation.AddClip(std::make_shared<AnimationClip>(
            "Pulse", 1.0f, WrapMode::Loop, std::vector<AnimationCurve>{}, std::vector<AnimationEvent>{}));
        animation.SetClipName("Pulse");
        return animation;
    }

    static bool IsActive(const SceneObject& object) { return object.IsActiveSelf(); }
    static SceneObject& ChildOf(const SceneObject& object, std::size_t index) {
        return object.GetTransform().GetChild(index)->GetSceneObject();
    }

    HeadlessAdService* ads_;
    AudioSource* click_ = nullptr;
};

// The menu scene's canvas with the two screens placed where the menu scene places them, from the game's own
// templates, both hidden as the templates leave them.
class ScreenSceneFixture : public EngineFixture {
protected:
    ScreenSceneFixture() : ads_(&FreshInstall()) {
        RegisterUiComponents();
        RegisterAnimationComponents();
        RegisterAudioComponents();
        RegisterLevelSelectionComponents();
        const std::filesystem::path file = folder_.Path() / "Screens.json";
        // The sound manager has no sources: the click effect is asked for and plays nothing.
        std::ofstream(file)
            << R"({"objects": [{"name": "Sounds", "components": {"SoundManager": {}}}, {"name": "Canvas",
            "components": {"Canvas": {}, "RectTransform": {}},
            "children": [{"name": "Screens",
                          "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                          "children": [{"name": "LevelSelection", "template": "LevelSelectionScreen"},
                                       {"name": "Store", "template": "StoreScreen"}]}]}]})";
        engine_.GetScenes().Register("Screens", SceneFiles::Builder(file));
        engine_.GetScenes().Load("Screens");
        engine_.StepFrames(1);
    }
    ~ScreenSceneFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // A template that fails to build stops the test here, with the reason the load logged.
    void SetUp() override {
        ASSERT_EQ(engine_.GetScenes().CurrentName(), "Screens") << testing::PrintToString(TakeProblems());
    }

    // A press and release at the centre of the element at `path`, as a finger would: the element must be the
    // one on top there.
    void Tap(const std::string& path) {
        ASSERT_TRUE(events_.Click(At(path))) << path << " is covered or outside its strip";
        events_.DispatchPending();
    }
    // The warnings and errors logged since the last call.
    static std::vector<std::string> TakeProblems() {
        std::vector<std::string> problems;
        for (const LogLine& line : Log::TakeNew()) {
            if (line.level != LogLevel::Info) {
                problems.push_back(line.text);
            }
        }
        return problems;
    }

    TempDir folder_;
    HeadlessAdService* ads_;
    EventSystem events_{engine_};
};

}  // namespace platform::menu_screens
