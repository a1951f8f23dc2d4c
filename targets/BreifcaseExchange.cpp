// The briefcase hand-over's three timed steps, and their end on any alert.
#include "targets/BreifcaseExchange.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/paths/SplineMove.h"
#include "targets/CharacterBehaviour.h"
#include "targets/GamePlayManagerHook.h"

namespace {
// Each name is used both to start its routine and to stop it on an alert, so the two uses have to
// match.
constexpr const char* kHandOverRoutine = "HandOverCR";
constexpr const char* kCaseSwapRoutine = "CaseSwapCR";
constexpr const char* kWalkOnRoutine = "WalkOnCR";
}  // namespace

void BreifcaseExchange::OnFirstFrame() {
    // Looked up once here; an exchange asked for before this has run finds no behaviour and ends
    // with the warning.
    _characterBehav = GetSceneObject().GetComponent<CharacterBehaviour>();
}

void BreifcaseExchange::OnEnable() {
    CharacterBehaviour::OnCharacterAlert.Add(this, &BreifcaseExchange::CharacterBehaviour_OnCharacterAlert);
    // Only the target answers the wrong-enemy query, as its answer compares the killed character
    // with itself.
    if (targetGuy) {
        GamePlayManagerHook::onWrongEnemyKilled.Add(this,
                                                    &BreifcaseExchange::GamePlayManager_onWrongEnemyKilled);
    }
}

void BreifcaseExchange::OnDisable() {
    CharacterBehaviour::OnCharacterAlert.Remove(this,
                                                &BreifcaseExchange::CharacterBehaviour_OnCharacterAlert);
    // Removed without asking targetGuy, so a flag changed while enabled leaves no handler behind.
    GamePlayManagerHook::onWrongEnemyKilled.Remove(this,
                                                   &BreifcaseExchange::GamePlayManager_onWrongEnemyKilled);
}

void BreifcaseExchange::BriefCaseExchangeWith(platform::SceneObject* otherGuy) {
    _otherGuy = otherGuy;
    otherGuyBehav = otherGuy != nullptr ? otherGuy->GetComponent<CharacterBehaviour>() : nullptr;
    if (!_characterBehav || !otherGuyBehav) {
        platform::Log::Warning("BreifcaseExchange on '" + GetSceneObject().GetPath() +
                               "': both partners need a CharacterBehaviour; no exchange");
        return;
    }
    // With the default talk of 10 s, the hand-over clip plays at 6 s, the cases swap at 7 s and
    // both walk on at 10 s. The first two times are fixed, so talkingTime has to stay above 7 for
    // the swap to happen while they still stand.
    StartRoutine(HandOverCR(), kHandOverRoutine);
    const auto talk = static_cast<float>(talkingTime);
    PauseFollower(*_characterBehav, talk);
    PauseFollower(*otherGuyBehav, talk);
    _characterBehav->playAnimation(CharacterAnimEnum::unarmed_idle_01);
    otherGuyBehav->playAnimation(CharacterAnimEnum::unarmed_idle_01);
    StartRoutine(WalkOnCR(), kWalkOnRoutine);
}

void BreifcaseExchange::PauseFollower(CharacterBehaviour& character, float seconds) {
    // A character without a path follower has nothing to pause and still takes part in the
    // exchange.
    if (auto* follower = character.GetSceneObject().GetComponent<platform::SplineMove>()) {
        follower->Pause(seconds);
    }
}

bool BreifcaseExchange::BothAlive() const {
    // Asked again after each wait, because either partner can die or disappear while a routine
    // sleeps.
    return _characterBehav && otherGuyBehav && !_characterBehav->isDead && !otherGuyBehav->isDead;
}

platform::Routine BreifcaseExchange::HandOverCR() {
    co_await platform::WaitForSeconds{kHandOverDelay};
    if (BothAlive()) {
        _characterBehav->playAnimation(CharacterAnimEnum::bage_exchange_L);
        // Started only now, so its 1 s counts from the clip, and a hand-over stopped during the
        // first 6 s never leads to a swap.
        StartRoutine(CaseSwapCR(), kCaseSwapRoutine);
    }
}

platform::Routine BreifcaseExchange::CaseSwapCR() {
    co_await platform::WaitForSeconds{kCaseSwapDelay};
    if (!BothAlive()) {
        co_return;
    }
    // No case object moves between the two: the partner's own case is shown and this one hidden. A
    // partner without this component, or without a case set, shows nothing, yet this side's case
    // still disappears.
    if (auto* other = _otherGuy->GetComponent<BreifcaseExchange>(); other != nullptr && other->briefCase) {
        other->briefCase->SetActive(true);
    }
    if (briefCase) {
        briefCase->SetActive(false);
    }
}

platform::Routine BreifcaseExchange::WalkOnCR() {
    co_await platform::WaitForSeconds{static_cast<float>(talkingTime)};
    if (BothAlive()) {
        _characterBehav->playAnimation(CharacterAnimEnum::Suitcase_walk);
        otherGuyBehav->playAnimation(CharacterAnimEnum::Suitcase_walk);
    }
}

void BreifcaseExchange::CharacterBehaviour_OnCharacterAlert(platform::SceneObject* /*character*/) {
    // All three are stopped because the alert can come at any stage; a routine left running would
    // later play an exchange clip or swap the cases on alerted characters.
    StopRoutine(kWalkOnRoutine);
    StopRoutine(kCaseSwapRoutine);
    StopRoutine(kHandOverRoutine);
    // Ends the pause set for the talk, which could otherwise hold the character for the rest of
    // talkingTime. Only this object's follower is resumed here.
    if (auto* follower = GetSceneObject().GetComponent<platform::SplineMove>()) {
        follower->Resume();
    }
}

bool BreifcaseExchange::GamePlayManager_onWrongEnemyKilled(platform::SceneObject* killedGuy) {
    return killedGuy != &GetSceneObject();
}
