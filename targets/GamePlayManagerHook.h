// What the set pieces need of the gameplay manager: its two class-wide events and the level it plays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class SceneObject;
}

class LevelScriptHook;

// The gameplay manager lives in gameplay/, which builds on this folder, so this base carries the manager's
// side of the set pieces: GamePlayManager derives from it, raises the two events and answers
// CurrentLevelScript. A scene names the manager in a set piece's field as {"path": ..., "component":
// "GamePlayManager"}; a derived type fits the field.
class GamePlayManagerHook : public platform::Component {
public:
    // Asked when an enemy character dies: true means that `killedGuy` was the wrong enemy. The manager takes
    // the answer of the handler subscribed last.
    using WrongEnemyKilled = bool(platform::SceneObject* killedGuy);
    // Raised when the objective screen's start button is pressed.
    using StartGamePlay = void();

    // NOTE: class-wide by design, like every event of the manager; the briefcase exchange and the prison
    // break-out subscribe while they are enabled.
    static platform::Event<WrongEnemyKilled> onWrongEnemyKilled;
    static platform::Event<StartGamePlay> OnStartGamePlay;

    // The level script of the level being played, or nullptr before the manager's first frame.
    virtual LevelScriptHook* CurrentLevelScript() const = 0;
};
