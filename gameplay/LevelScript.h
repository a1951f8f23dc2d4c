// A level's script: its characters, its independent path movers, its kill count and flags, and the
// level-wide actions the gameplay manager drives (start, alert, slow down, stop the movers).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "targets/LevelScriptHook.h"

namespace platform {
class SceneObject;
class SplineMove;
}  // namespace platform

// One per level root object. The gameplay manager takes the script of the chosen level on its first frame;
// it removes each character that dies from `_characters`, and the prison break-out appends the prisoners it
// makes. Every walk over the lists skips entries whose object has gone and goes by index, so a character
// added by a call made during the walk is safe.
class LevelScript : public platform::Component, public LevelScriptHook {
public:
    std::vector<platform::Ref<platform::SceneObject>> _characters;  // each with a (NPC)CharacterBehaviour
    std::vector<platform::Ref<platform::SplineMove>> _sMs;          // movers no character drives
    std::int32_t killCount = 0;                                     // kills made in this level
    bool isDay = false;                                             // day sky and warm light, otherwise night
    bool isHostageLevel = false;  // deaths alert the hostage mechanism; a missed shot fails the level
    bool isAlerted = false;       // every character starts alerted
    bool isSlowMotion = false;    // bullet time has begun: alerts are ignored from then on

    // Raised by AddCharacter, so that the gameplay manager hears the death of a character made during play.
    platform::Event<void(platform::SceneObject& character)> onCharacterAdded;

    // Starts each active scripted character, then each enabled mover, then alerts everyone if the level
    // starts alerted. Kit-driven characters start by themselves.
    void startGame();
    // Alerts every active character of either kind, unless bullet time has begun.
    void alertAllcharacters();
    // Bullet time: the scripted characters freeze and the movers pause for good.
    void SlowDownEnvironment();
    // Stops the enabled movers; for scene content.
    void stopsMs();

    void AddCharacter(platform::SceneObject& character) override;
    void ClearHostageLevel() override;

private:
    // Calls `act` on each live component of type T that is active and enabled on a listed character.
    template <typename T, typename Act>
    void ForEachCharacter(Act act);
    // Calls `act` on each mover whose own enabled flag is set.
    template <typename Act>
    void ForEachEnabledMover(Act act);
};
