#include "weapon/StartFiring.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "weapon/LaserScopeCSharp.h"

void StartFiring::OnFrame() {
    if (mainCamTransform && parent) {
        parent->LookAt(mainCamTransform->GetPosition());
    }
}

void StartFiring::StartLaser() {
    if (laserHandler) {
        laserHandler->ResetTarget();
    }
}

void StartFiring::TurnOffLaser() {
    if (!laserHandler) {
        return;
    }
    // Deactivated first, so the laser takes no further step in the frame of the death: destruction itself
    // waits for the end of the frame.
    platform::SceneObject& laser = laserHandler->GetSceneObject();
    laser.SetActive(false);
    laser.GetScene().Destroy(laser);
}
