// The prison break-out: from the start of play, a prisoner breaks out at a fixed interval, cycling through
// the prisoner templates, until the level ends. Each prisoner is made at its template's pose under the
// object of this component (the level's root).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneTemplate.h"

class GamePlayManagerHook;

class PrisonEscapeLevel : public platform::Component {
public:
    platform::Ref<GamePlayManagerHook> _gpManager;       // gives the level script the prisoners join
    int _birthTimeInterval = 5;                          // seconds between two break-outs
    std::vector<platform::SceneTemplate> _prisonersArr;  // used in order, then from the start again

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayManager_OnStartGamePlay();
    // Waits an interval, lets one prisoner out, and goes on until the level has ended. The wait under way
    // when the level ends still completes with its prisoner.
    platform::Routine GeneratePrisonerCR();
    // Makes a prisoner from template `slot` under this object, numbered in the order of the break-outs,
    // hands it to the level script and starts it.
    void BreakOut(std::size_t slot);

    int index = 0;      // the template the next prisoner is made from
    int breakOuts = 0;  // prisoners made so far
};
