/*
 * Fills empty references from its own object, then on each frame lets a pressed reload end an
 * active sprint.
 */
#include "platform/kit/FPSWalker.h"

#include "platform/kit/FPSPlayer.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/physics/CapsuleCollider.h"

namespace platform {

void FPSWalker::OnCreate() {
    if (!playerComponent) {
        playerComponent = GetSceneObject().GetComponent<FPSPlayer>();
    }
    if (!capsule) {
        capsule = GetSceneObject().GetComponent<CapsuleCollider>();
    }
}

void FPSWalker::OnFrame() {
    FPSPlayer* player = playerComponent.Get();
    if (!sprintActive || player == nullptr || !player->input || !player->input->reloadPress) {
        return;
    }
    // The sprint flags change only when the weapon reports a started reload; with no weapon or a
    // refusal, the sprint goes on.
    if (KitWeapon* weapon = player->CurrentWeapon(); weapon != nullptr && weapon->CheckForReload()) {
        sprintActive = false;
        sprintReload = true;
    }
}

}  // namespace platform
