/*
 * Eases the main camera between the normal and the weapon's zoomed field of view, reading the zoom
 * flag from the player and the angle from its current weapon.
 */
#include "platform/kit/Ironsights.h"

#include "platform/core/Clock.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace platform {

SceneObject* Ironsights::GetWeaponCameraObj() const {
    return playerComponent ? playerComponent->weaponCameraObj.Get() : nullptr;
}

void Ironsights::OnCreate() {
    if (!playerComponent) {
        playerComponent = GetSceneObject().GetComponent<FPSPlayer>();
    }
}

void Ironsights::OnFirstFrame() {
    if (!mainCamera) {
        mainCamera = Camera::Main();
    }
    if (mainCamera) {
        mainCamera->fieldOfView = defaultFov;
    }
}

void Ironsights::OnLateFrame() {
    Camera* camera = mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    // With speed 8 and a 0.02 second frame the step is 0.16, so 60 easing toward 40 becomes 56.8.
    // The clamp makes frames of 0.125 seconds or longer land on the target without overshooting.
    const float step = math::Clamp01(zoomSpeed * Time::Delta());
    camera->fieldOfView += (TargetFov() - camera->fieldOfView) * step;
}

float Ironsights::TargetFov() const {
    const FPSPlayer* player = playerComponent.Get();
    const KitWeapon* weapon = player != nullptr ? player->CurrentWeapon() : nullptr;
    return player != nullptr && player->zoomed && weapon != nullptr ? weapon->ZoomFov() : defaultFov;
}

}  // namespace platform
