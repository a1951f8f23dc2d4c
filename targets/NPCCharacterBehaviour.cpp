/*
 * Finds the AI of its own object on the first frame, then overwrites its two ranges at the first
 * alert.
 */
#include "targets/NPCCharacterBehaviour.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AI.h"

void NPCCharacterBehaviour::OnFirstFrame() {
    _npcAI = GetSceneObject().GetComponent<platform::AI>();
}

void NPCCharacterBehaviour::onAlert() {
    if (isAlerted) {
        return;
    }
    // Set before the AI is tested, so a character without one logs the warning once.
    isAlerted = true;
    if (!_npcAI) {
        platform::Log::Warning("NPCCharacterBehaviour on '" + GetSceneObject().GetPath() +
                               "': no AI on its object; the alert changes nothing");
        return;
    }
    _npcAI->shootRange = static_cast<float>(ShootRange);
    _npcAI->attackRange = static_cast<float>(AttackRange);
}
