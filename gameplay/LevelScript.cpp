// The level script's level-wide actions over its characters and path movers.
#include "gameplay/LevelScript.h"

#include "platform/core/SceneObject.h"
#include "platform/paths/SplineMove.h"
#include "targets/CharacterBehaviour.h"
#include "targets/CommonCharacterBehaviour.h"

template <typename T, typename Act>
void LevelScript::ForEachCharacter(Act act) {
    // The size is read again on each pass, so a character appended by `act` is visited in the same
    // walk.
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        platform::SceneObject* character = _characters[i].Get();
        T* behaviour = character != nullptr ? character->GetComponent<T>() : nullptr;
        // A character without a T is passed over, which lets one list hold both scripted and
        // kit-driven characters.
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            act(*behaviour);
        }
    }
}

template <typename Act>
void LevelScript::ForEachEnabledMover(Act act) {
    for (std::size_t i = 0; i < _sMs.size(); ++i) {
        if (platform::SplineMove* mover = _sMs[i].Get(); mover != nullptr && mover->IsEnabled()) {
            act(*mover);
        }
    }
}

void LevelScript::startGame() {
    ForEachCharacter<CharacterBehaviour>([](CharacterBehaviour& c) { c.startCharacterBehaviour(); });
    ForEachEnabledMover([](platform::SplineMove& mover) { mover.StartMove(); });
    // Comes last, so the scripted characters have been started before onAlert reaches them.
    if (isAlerted) {
        alertAllcharacters();
    }
}

void LevelScript::alertAllcharacters() {
    if (isSlowMotion) {
        return;
    }
    ForEachCharacter<CommonCharacterBehaviour>([](CommonCharacterBehaviour& c) { c.onAlert(); });
}

void LevelScript::SlowDownEnvironment() {
    // Set before the walks, so an alert raised by one of the calls below is already ignored.
    isSlowMotion = true;
    ForEachCharacter<CharacterBehaviour>([](CharacterBehaviour& c) { c.SlowDown(); });
    // A pause of 0 seconds holds until resumed, and nothing resumes it.
    ForEachEnabledMover([](platform::SplineMove& mover) { mover.Pause(0.0f); });
}

void LevelScript::stopsMs() {
    ForEachEnabledMover([](platform::SplineMove& mover) { mover.Stop(); });
}

// The character is listed before the event is raised, so a handler already finds it in
// `_characters`. It is neither started nor alerted here, even when `isAlerted` is set.
void LevelScript::AddCharacter(platform::SceneObject& character) {
    _characters.emplace_back(&character);
    onCharacterAdded.Raise(character);
}

// Changes the flag alone; characters and movers carry on as they were.
void LevelScript::ClearHostageLevel() {
    isHostageLevel = false;
}
