// A running engine with a code-built player rig (player, walker, ironsights, input, camera, weapon list of
// stand-in weapons) and helpers to step game time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace platform {

// Records what the kit asks of it.
class FakeWeapon : public KitWeapon {
public:
    void InitializeWeapon() override {
        ++initialized;
        switchingWhenInitialized = list != nullptr && list->switching;
    }
    bool CheckForReload() override {
        ++reloadChecks;
        return reloadStarts;
    }
    void CancelWeaponPull() override { ++pullsCancelled; }
    float ZoomFov() const override { return zoomFov; }

    const PlayerWeapons* list = nullptr;
    float zoomFov = 20.0f;
    bool reloadStarts = true;
    int initialized = 0;
    int reloadChecks = 0;
    int pullsCancelled = 0;
    bool switchingWhenInitialized = false;
};

class KitFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    KitFixture() { Random::Seed(7); }

    // The rig: "Player" (FPSPlayer, FPSWalker, Ironsights, KitInput) with the main camera "Player/Camera"
    // (Camera, CameraControl) and the weapon holder "Player/Camera/Weapons" with `slots` stand-in weapons.
    // Everything is attached before the rig goes live, as a scene file does.
    void BuildRig(int slots = 2, int firstWeapon = 0) {
        SceneObject& root = scene().CreateObject("Player");
        root.SetActive(false);
        input = &root.AddComponent<KitInput>();
        walker = &root.AddComponent<FPSWalker>();
        ironsights = &root.AddComponent<Ironsights>();
        player = &root.AddComponent<FPSPlayer>();
        SceneObject& cameraObject = scene().CreateObject("Camera", &root.GetTransform());
        cameraObject.SetTag(Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<CameraControl>();
        SceneObject& holder = scene().CreateObject("Weapons", &cameraObject.GetTransform());
        weapons = &holder.AddComponent<PlayerWeapons>();
        weapons->firstWeapon = firstWeapon;
        for (int i = 0; i < slots; ++i) {
            SceneObject& slot = scene().CreateObject("Weapon" + std::to_string(i), &holder.GetTransform());
            FakeWeapon& weapon = slot.AddComponent<FakeWeapon>();
            weapon.list = weapons;
            fakes.push_back(&weapon);
            weapons->weaponOrder.push_back(&slot);
        }
        player->playerWeapons = weapons;
        root.SetActive(true);
    }

    void Frames(int count) { engine_.StepFrames(count); }
    void Seconds(float seconds) { engine_.StepSeconds(seconds); }

    FPSPlayer* player = nullptr;
    FPSWalker* walker = nullptr;
    Ironsights* ironsights = nullptr;
    KitInput* input = nullptr;
    Camera* camera = nullptr;
    PlayerWeapons* weapons = nullptr;
    std::vector<FakeWeapon*> fakes;
};

}  // namespace platform
