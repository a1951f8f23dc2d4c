// The break-out sequence and the making of each prisoner.
#include "targets/PrisonEscapeLevel.h"

#include <string>

#include "data/SessionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "targets/CharacterBehaviour.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/LevelScriptHook.h"

void PrisonEscapeLevel::OnEnable() {
    GamePlayManagerHook::OnStartGamePlay.Add(this, &PrisonEscapeLevel::GamePlayManager_OnStartGamePlay);
}

void PrisonEscapeLevel::OnDisable() {
    GamePlayManagerHook::OnStartGamePlay.Remove(this, &PrisonEscapeLevel::GamePlayManager_OnStartGamePlay);
}

void PrisonEscapeLevel::GamePlayManager_OnStartGamePlay() {
    if (_prisonersArr.empty()) {
        platform::Log::Error("PrisonEscapeLevel on '" + GetSceneObject().GetPath() +
                             "': _prisonersArr is empty; no prisoner breaks out");
        return;
    }
    StartRoutine(GeneratePrisonerCR(), "GeneratePrisonerCR");
}

platform::Routine PrisonEscapeLevel::GeneratePrisonerCR() {
    do {
        co_await platform::WaitForSeconds{static_cast<float>(_birthTimeInterval)};
        BreakOut(static_cast<std::size_t>(index));
        index = (index + 1) % static_cast<int>(_prisonersArr.size());
    } while (!SessionManager::Get().LEVEL_END);
}

void PrisonEscapeLevel::BreakOut(std::size_t slot) {
    const platform::SceneTemplate& prisoner = _prisonersArr[slot];
    if (!prisoner.IsSet()) {
        platform::Log::Error("PrisonEscapeLevel on '" + GetSceneObject().GetPath() +
                             "': _prisonersArr element " + std::to_string(slot) +
                             " names no template; no prisoner this time");
        return;
    }
    // Under the level's own object the prisoner goes with the level and is found among its people; the
    // running number tells apart the copies of one template, which would otherwise share one scene path.
    platform::SceneObject* copy =
        prisoner.Instantiate(GetSceneObject().GetScene(), &GetSceneObject().GetTransform());
    if (copy == nullptr) {
        return;  // Instantiate has said why; the break-out goes on with the next template
    }
    copy->SetName(copy->GetName() + "-" + std::to_string(++breakOuts));
    LevelScriptHook* level = _gpManager ? _gpManager->CurrentLevelScript() : nullptr;
    if (level != nullptr) {
        level->AddCharacter(*copy);
    } else {
        platform::Log::Warning("PrisonEscapeLevel on '" + GetSceneObject().GetPath() +
                               "': no level script through _gpManager; prisoner '" + copy->GetName() +
                               "' is left out of alerts and slow motion");
    }
    if (auto* character = copy->GetComponent<CharacterBehaviour>();
        character && character->IsActiveAndEnabled()) {
        character->startCharacterBehaviour();
    }
}
