// One rifle shot's hit resolution in a small range on the real physics: the frame a shot leaves in (cast,
// hit resolution, events) against the same frame without one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "input/InputControl.h"
#include "input/InputRegistration.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitRegistration.h"
#include "platform/paths/PathRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TweenRegistration.h"
#include "targets/CharacterRegistration.h"
#include "targets/TarnCharacterDamage.h"
#include "targets/VehicleRegistration.h"
#include "weapon/LaserRegistration.h"
#include "weapon/WeaponBehavior.h"
#include "weapon/WeaponRegistration.h"

namespace {

using namespace platform;

// The rig, a wall 30 units ahead, six humanoids between it and the rig but off the line of fire, and a
// seventh on the line of fire that is shown for the head shots.
constexpr const char* kRange = R"({"objects": [
  {"name": "Player", "tag": "Player",
   "components": {"InputControl": {}, "FPSWalker": {}, "Ironsights": {}, "FPSPlayer": {}},
   "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 1.68, 0],
     "components": {"Camera": {}, "CameraControl": {"playerObj": "Player", "weaponObj": "Player/Camera/Weapons"}},
     "children": [{"name": "Weapons", "template": "PlayerRifles"}]}]},
  {"name": "Wall", "position": [0, 1.68, 30], "scale": [20, 5, 0.5], "components": {"BoxCollider": {}}},
  {"name": "Target", "template": "Humanoid", "position": [0, 0, 20], "active": false,
   "components": {"SplineMove": {"path": "Route"}}},
  {"name": "Route", "components": {"PathManager": {"waypoints": [[0, 0, 50], [0, 0, 60]]}}},
  {"name": "A", "template": "Humanoid", "position": [-6, 0, 10], "components": {"SplineMove": {"path": "Route"}}},
  {"name": "B", "template": "Humanoid", "position": [-3, 0, 20], "components": {"SplineMove": {"path": "Route"}}},
  {"name": "C", "template": "Humanoid", "position": [3, 0, 15], "components": {"SplineMove": {"path": "Route"}}},
  {"name": "D", "template": "Humanoid", "position": [6, 0, 25], "components": {"SplineMove": {"path": "Route"}}},
  {"name": "E", "template": "Humanoid", "position": [-8, 0, 28], "components": {"SplineMove": {"path": "Route"}}},
  {"name": "F", "template": "Humanoid", "position": [8, 0, 12], "components": {"SplineMove": {"path": "Route"}}}
]})";

class Range {
public:
    Range() {
        Log::SetEcho(false);
        ContentPath::SetRoot(SNIPER_CONTENT_DIR);
        Prefs::Use(PrefsStore::InMemory());
        Audio::RegisterTypes();
        RegisterAnimationComponents();
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterTweenComponents();
        RegisterKitComponents();
        RegisterLaserComponents();
        RegisterCharacterComponents();
        RegisterVehicleAndSetPieceComponents();
        RegisterInputComponents();
        RegisterWeaponComponents();
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "sniper_shot_bench.json";
        std::ofstream(file) << kRange;
        engine_.GetScenes().Register("Range", SceneFiles::Builder(file));
        engine_.GetScenes().Load("Range");
        engine_.StepFrames(180);
        rifle_ =
            engine_.GetScene().FindByPath("Player/Camera/Weapons/Rifle1")->GetComponent<WeaponBehavior>();
        input_ = engine_.GetScene().FindByPath("Player")->GetComponent<InputControl>();
        rifle_->shotSpread = 0.0f;
        rifle_->useWeaponKick = false;
    }
    ~Range() { engine_.GetScenes().UnloadCurrent(); }

    // Puts the seventh humanoid in the line of fire; the rifle then only grazes it, so that it never dies.
    void ShowTarget() {
        target_ = engine_.GetScene().FindByPath("Target");
        target_->SetActive(true);
        damage_ = target_->GetComponent<TarnCharacterDamage>();
        head_ = engine_.GetScene().FindByPath("Target/Model/Torso/Head");
        rifle_->damage = 1;
        engine_.StepFrames(2);
    }
    // Heals the target and gives the head back its tag, which the last hit changed to flesh.
    void HealTarget() {
        damage_->hitPoints = 100.0f;
        head_->SetTag("Head");
    }
    // One frame; with `shoot`, a shot is due and leaves in it.
    void Frame(bool shoot) {
        if (shoot) {
            rifle_->bulletsLeft = rifle_->bulletsPerClip;
            rifle_->lastFireTime = -1.0e9;
            rifle_->nextFireTime = 0.0;
            rifle_->shootStartTime = -16.0f;
            rifle_->semiState = false;
        }
        input_->fireHoldUI = shoot;
        engine_.StepFrames(1);
    }

private:
    Engine engine_;
    PhysicsWorld world_{engine_};
    NullAudioDevice device_{engine_};
    WeaponBehavior* rifle_ = nullptr;
    InputControl* input_ = nullptr;
    SceneObject* target_ = nullptr;
    SceneObject* head_ = nullptr;
    TarnCharacterDamage* damage_ = nullptr;
};

void BM_FrameWithAShot(benchmark::State& state) {
    Range range;
    for (auto _ : state) {
        range.Frame(true);
    }
}
BENCHMARK(BM_FrameWithAShot);

void BM_FrameWithAHeadShot(benchmark::State& state) {
    Range range;
    range.ShowTarget();
    for (auto _ : state) {
        range.HealTarget();
        range.Frame(true);
    }
}
BENCHMARK(BM_FrameWithAHeadShot);

void BM_FrameWithoutAShot(benchmark::State& state) {
    Range range;
    for (auto _ : state) {
        range.Frame(false);
    }
}
BENCHMARK(BM_FrameWithoutAShot);

}  // namespace
