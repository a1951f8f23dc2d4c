// One side of a briefcase hand-over: two characters meet on their paths, talk, swap the case and walk on;
// one of them may be the target the player must pick out.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class SceneObject;
class SplineMove;
}  // namespace platform

class CharacterBehaviour;

// Sits beside each partner's CharacterBehaviour. The exchange's timed sequences belong to the side whose
// BriefCaseExchangeWith was called (only one side needs to be), and any character's alert cuts them short.
class BreifcaseExchange : public platform::Component {
public:
    platform::Ref<platform::SceneObject> briefCase;  // the case this character carries, shown or hidden
    int talkingTime = 10;                            // seconds the two stand and talk
    bool targetGuy = false;  // this character is the one to kill; killing any other enemy is wrong

    // Bound to the waypoint where the two meet: both stop and talk; the case changes hands 7 s after they
    // meet (with the default talk) and both walk on when the talk ends.
    void BriefCaseExchangeWith(platform::SceneObject* otherGuy);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kHandOverDelay = 6.0f;  // from the meeting to the hand-over clip
    static constexpr float kCaseSwapDelay = 1.0f;  // from the hand-over clip to the swap of the cases

    // Any character's alert ends this side's sequences and lets its own character walk on at once.
    void CharacterBehaviour_OnCharacterAlert(platform::SceneObject* character);
    // The wrong-enemy query: true for any killed character but this one.
    bool GamePlayManager_onWrongEnemyKilled(platform::SceneObject* killedGuy);

    platform::Routine HandOverCR();
    platform::Routine CaseSwapCR();
    platform::Routine WalkOnCR();
    // Both partners are still there and alive.
    bool BothAlive() const;
    static void PauseFollower(CharacterBehaviour& character, float seconds);

    platform::Ref<CharacterBehaviour> _characterBehav;  // this character
    platform::Ref<CharacterBehaviour> otherGuyBehav;    // the partner of the exchange under way
    platform::Ref<platform::SceneObject> _otherGuy;     // the partner's object
};
