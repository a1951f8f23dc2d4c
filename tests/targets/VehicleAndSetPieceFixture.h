// A running engine with physics and every type the vehicles and set pieces use, fixture scenes from
// tests/targets/VehicleScenes, and helpers that make scripted characters in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationRegistration.h"
#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitRegistration.h"
#include "platform/math/Math.h"
#include "platform/paths/PathManager.h"
#include "platform/paths/PathRegistration.h"
#include "platform/paths/SplineMove.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "targets/CharacterBehaviour.h"
#include "targets/CharacterRegistration.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/LevelScriptHook.h"
#include "targets/TarnCharacterDamage.h"
#include "targets/VehicleRegistration.h"
#include "tests/support/EngineFixture.h"

namespace platform {

// Stands in for a level script: notes what the set pieces ask of it.
class RecordingLevel : public Component, public LevelScriptHook {
public:
    void AddCharacter(SceneObject& character) override { added.emplace_back(&character); }
    void ClearHostageLevel() override { ++hostageLevelClears; }

    std::vector<Ref<SceneObject>> added;
    int hostageLevelClears = 0;
};

// Stands in for the gameplay manager: answers with the level it is given.
class StubGamePlayManager : public GamePlayManagerHook {
public:
    LevelScriptHook* CurrentLevelScript() const override { return level; }

    LevelScriptHook* level = nullptr;
};

class VehicleAndSetPieceFixture : public EngineFixture {
protected:
    VehicleAndSetPieceFixture() : physics_(engine_) {
        RegisterAnimationComponents();
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterKitComponents();
        RegisterCharacterComponents();
        RegisterVehicleAndSetPieceComponents();
        TypeRegistry::Get().Register<StubGamePlayManager, GamePlayManagerHook>("StubGamePlayManager");
    }
    ~VehicleAndSetPieceFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // Loads <folder>/<name>.json, from tests/targets/VehicleScenes unless told otherwise; the scene's first
    // frame has run when this returns.
    void LoadScene(const std::string& name, const std::filesystem::path& folder = SceneDir()) {
        engine_.GetScenes().Register(name, SceneFiles::Builder(folder / (name + ".json")));
        ASSERT_TRUE(engine_.GetScenes().Load(name));
        engine_.StepFrames(2);
        ASSERT_EQ(engine_.GetScenes().CurrentName(), name) << "the scene file failed to load";
    }

    static std::filesystem::path SceneDir() {
        return std::filesystem::path(__FILE__).parent_path() / "VehicleScenes";
    }

    SceneObject& Find(const std::string& path) {
        SceneObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <typename T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    void Seconds(float seconds) { engine_.StepSeconds(seconds); }
    // Steps on to `seconds` of game time after `since`.
    void RunUntil(double since, float seconds) {
        const double target = since + seconds;
        while (engine_.GetClock().GameTime() < target) {
            engine_.StepFrames(1);
        }
    }
    double Now() const { return engine_.GetClock().GameTime(); }

    // A scripted character walking from `from` to `to` at 2 units a second once started, killed by
    // Kill(); its path follower is on its own object, as the behaviour expects.
    CharacterBehaviour& MakeCharacter(const std::string& name, const Vec3& from, const Vec3& to,
                                      CharacterTypeEnum type = CharacterTypeEnum::ENEMY) {
        PathManager& path = scene().CreateObject(name + "Path").AddComponent<PathManager>();
        path.SetWaypoints({from, to});
        SceneObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(from);
        SplineMove& follower = object.AddComponent<SplineMove>();
        follower.path = &path;
        follower.ChangeSpeed(2.0f);
        TarnCharacterDamage& damage = object.AddComponent<TarnCharacterDamage>();
        CharacterBehaviour& character = object.AddComponent<CharacterBehaviour>();
        character.type = type;
        character.startAnimState = CharacterAnimEnum::walking_inPlace;
        character._alertAnimState = CharacterAnimEnum::Alert_02;
        character._runAnimState = CharacterAnimEnum::standard_run_inPlace;
        character._deathAnimState = CharacterAnimEnum::front_death;
        character._walkSpeed = 2.0f;
        character._runSpeed = 5.0f;
        character.timeBeforeRun = 2;
        damage.OnDie.AddListener([&character] { character.TarnCharacterDamage_onDie(nullptr); });
        return character;
    }
    // Starts a character made by MakeCharacter walking along its path.
    static void StartWalking(CharacterBehaviour& character) {
        character.startCharacterBehaviour();
        character.GetSceneObject().GetComponent<SplineMove>()->StartMove();
    }
    static void Kill(CharacterBehaviour& character) {
        character.GetSceneObject().GetComponent<TarnCharacterDamage>()->ApplyDamage(
            100.0f, Vec3(0.0f), Vec3(0.0f), nullptr, true, false, nullptr, 0.0f);
    }
    static SplineMove& FollowerOf(const CharacterBehaviour& character) {
        return *character.GetSceneObject().GetComponent<SplineMove>();
    }

    PhysicsWorld physics_;
};

}  // namespace platform
