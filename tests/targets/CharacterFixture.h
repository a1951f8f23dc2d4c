// A running engine with physics, a silent audio device and every type the characters use registered, and
// helpers that build characters on a straight path, a sound manager that shows which effects played, and
// scenes from the content folder's templates.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/KitRegistration.h"
#include "platform/paths/PathManager.h"
#include "platform/paths/PathRegistration.h"
#include "platform/paths/SplineMove.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TweenRegistration.h"
#include "targets/CharacterAnimEnum.h"
#include "targets/CharacterBehaviour.h"
#include "targets/CharacterRegistration.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/support/EngineFixture.h"
#include "weapon/LaserRegistration.h"

namespace platform {

class CharacterFixture : public EngineFixture {
protected:
    static constexpr float kPathLength = 100.0f;  // the characters' path runs along +z from the origin

    CharacterFixture() {
        RegisterAnimationComponents();
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterTweenComponents();
        RegisterKitComponents();
        RegisterLaserComponents();
        RegisterCharacterComponents();
        Log::Clear();
    }
    // The scene goes first, so its colliders and sources still find the world and the device.
    ~CharacterFixture() override {
        engine_.GetScenes().UnloadCurrent();
        std::filesystem::remove_all(TempDir());
    }

    // A character with every clip, its damage and a follower on a straight path that does not start by
    // itself. `setUp` sets the fields before the character is created, as a scene file would.
    template <typename SetUp>
    CharacterBehaviour& AddCharacter(SetUp&& setUp, const std::string& name = "Walker") {
        SceneObject& object = scene().CreateObject(name);
        object.SetActive(false);
        Animation& animation = object.AddComponent<Animation>();
        animation.SetPlayAutomatically(false);
        animation.SetClips(AnimationClipList(ClipNames()));
        SplineMove& follower = object.AddComponent<SplineMove>();
        follower.path = &Path();
        object.AddComponent<TarnCharacterDamage>();
        CharacterBehaviour& character = object.AddComponent<CharacterBehaviour>();
        character._walkSpeed = 1.5f;
        character._runSpeed = 4.0f;
        character.timeBeforeWalk = 3;
        character.timeBeforeRun = 2;
        character.type = CharacterTypeEnum::ENEMY;
        character.startAnimState = CharacterAnimEnum::unarmed_idle_01;
        character._alertAnimState = CharacterAnimEnum::Alert_02;
        character._deathAnimState = CharacterAnimEnum::standing_death_forward_01;
        character._runAnimState = CharacterAnimEnum::standard_run_inPlace;
        setUp(character);
        object.SetActive(true);
        return character;
    }
    CharacterBehaviour& AddCharacter() { return AddCharacter(kAsIs); }
    static constexpr auto kAsIs = [](CharacterBehaviour&) {};

    // The characters' path, made on first use.
    PathManager& Path() {
        if (path_ == nullptr) {
            path_ = &scene().CreateObject("Path").AddComponent<PathManager>();
            path_->SetWaypoints(
                {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kPathLength / 2}, {0.0f, 0.0f, kPathLength}});
        }
        return *path_;
    }
    static SplineMove& FollowerOf(const CharacterBehaviour& character) {
        return *character.GetSceneObject().GetComponent<SplineMove>();
    }
    static TarnCharacterDamage& DamageOf(const CharacterBehaviour& character) {
        return *character.GetSceneObject().GetComponent<TarnCharacterDamage>();
    }
    // The one clip the character's animation plays, or "" when none or several play.
    static std::string PlayingClip(const Component& character) {
        const Animation* animation = character.GetSceneObject().GetComponentInChildren<Animation>();
        std::string playing;
        for (CharacterAnimEnum clip : kCharacterClips) {
            const std::string name(CharacterAnimName(clip));
            if (animation->IsPlaying(name)) {
                if (!playing.empty()) {
                    return "";
                }
                playing = name;
            }
        }
        return playing;
    }

    // A sound manager whose head-shot, body-shot and human-hit sources are silent clips, so that
    // Played() tells which of them sounded.
    SoundManager& AddSoundManager() {
        SceneObject& object = scene().CreateObject("SoundManager");
        object.SetActive(false);
        SoundManager& manager = object.AddComponent<SoundManager>();
        manager.headShot = &AddSource("HeadShot");
        manager.bodyShot = &AddSource("BodyShot");
        manager.humanHitSounds.push_back(&AddSource("HumanHit"));
        object.SetActive(true);
        return manager;
    }
    static bool Played(const SoundManager::Source& source) { return source && source->IsPlaying(); }

    void Frames(int frames) { engine_.StepFrames(frames); }
    // Frames of the fixed step that make up `seconds`.
    int FramesOf(float seconds) const {
        return static_cast<int>(std::lround(seconds / engine_.GetFrameStep()));
    }
    void Seconds(float seconds) { Frames(FramesOf(seconds)); }

    // Loads a scene file with the given "objects" text and makes it the running scene, its components past
    // their first frame; templates come from the content folder.
    void LoadScene(const std::string& objects) {
        std::filesystem::create_directories(TempDir());
        const std::filesystem::path file = TempDir() / "Street.json";
        std::ofstream(file) << R"({"objects": )" << objects << "}";
        engine_.GetScenes().Register("Street", SceneFiles::Builder(file));
        engine_.GetScenes().Load("Street");
        engine_.StepFrames(2);
        ASSERT_EQ(engine_.GetScene().GetName(), "Street") << "the scene file was refused";
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << "no object at " << path;
        return *object;
    }

    PhysicsWorld world_{engine_};
    NullAudioDevice device_{engine_};

private:
    static std::vector<std::string> ClipNames() {
        std::vector<std::string> names;
        for (CharacterAnimEnum clip : kCharacterClips) {
            names.emplace_back(CharacterAnimName(clip));
        }
        return names;
    }
    AudioSource& AddSource(const std::string& name) {
        AudioSource& source = scene().CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(AudioClip::Silence(name, 2.0, Mixer::kDefaultSampleRate));
        return source;
    }
    static std::filesystem::path TempDir() {
        return std::filesystem::temp_directory_path() / ("sniper_characters_" + std::to_string(getpid()));
    }

    PathManager* path_ = nullptr;
};

}  // namespace platform
