// The hostage level's two reactions to a death.
#include "targets/HostageMechanism.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "targets/CharacterBehaviour.h"
#include "targets/LevelScriptHook.h"

void HostageMechanism::AlertHostage() {
    // A missing or dead hostage returns before ClearHostageLevel, so the hostage rules stay on in
    // that case too.
    if (!hostageCharacterBehaviour || hostageCharacterBehaviour->isDead) {
        return;
    }
    hostageCharacterBehaviour->onAlert();
    if (auto* level = GetSceneObject().GetComponent<LevelScriptHook>()) {
        level->ClearHostageLevel();
    } else {
        platform::Log::Warning("HostageMechanism on '" + GetSceneObject().GetPath() +
                               "': no level script beside it; the hostage rules stay on");
    }
}

void HostageMechanism::AlertEnemy() {
    // playAnimation does not look at isDead, so the test belongs here; otherwise a dead hostage
    // taker would rise to shoot, with its laser if it has one.
    if (enemyCharacterBehaviour && !enemyCharacterBehaviour->isDead) {
        enemyCharacterBehaviour->playAnimation(CharacterAnimEnum::Shoot);
    }
}
