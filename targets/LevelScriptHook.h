// The part of a level's script that the set pieces change. The level script lives in gameplay/, which builds
// on this folder, so it implements this interface and the set pieces reach it through the interface.
#pragma once

namespace platform {
class SceneObject;
}

class LevelScriptHook {
public:
    virtual ~LevelScriptHook() = default;

    // Appends a character made during play to the level's character list, so that alerts, slow motion and
    // the death bookkeeping include it.
    virtual void AddCharacter(platform::SceneObject& character) = 0;
    // Ends the hostage rules of the level: later deaths and missed shots no longer trigger them.
    virtual void ClearHostageLevel() = 0;
};
