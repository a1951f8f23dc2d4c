/*
 * Moves a character through its life with clips, a path follower and two named waits. Starting it
 * plays the start clip, and clips that walk or run set the flags that onAlert and Run read later
 * to start, pause or resume the path. An alert swaps the idle wait for the run wait. Death sets
 * isDead and leaves pending waits alone, so each tests the flag when it wakes.
 */
#include "targets/CharacterBehaviour.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/paths/SplineMove.h"
#include "targets/SimpleVehicle.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/StartFiring.h"

namespace {

constexpr float kSlowMotionClipSpeed = 0.01f;
constexpr float kBombDamage = 100.0f;  // enough to set any of the kit's explosives off

}  // namespace

platform::Event<CharacterBehaviour::CharacterEscaped> CharacterBehaviour::OnCharacterEscaped;
platform::Event<CharacterBehaviour::CharacterAlerted> CharacterBehaviour::OnCharacterAlert;

// The siblings are looked up once here, so startCharacterBehaviour has to come later; one that is
// absent leaves its reference empty, which the users below test.
void CharacterBehaviour::OnCreate() {
    platform::SceneObject& self = GetSceneObject();
    _animationComp = self.GetComponent<platform::Animation>();
    _spMove = self.GetComponent<platform::SplineMove>();
    damage_ = self.GetComponent<TarnCharacterDamage>();
}

void CharacterBehaviour::startCharacterBehaviour() {
    if (startAnimState == CharacterAnimEnum::unarmed_idle_01) {
        // Started under a name so that onAlert can end this wait without touching others.
        StartRoutine(IdleThenWalkCR(), kIdleThenWalk);
    }
    if (_spMove) {
        _spMove->SetEnabled(true);
    }
    playAnimation(startAnimState);
}

void CharacterBehaviour::playAnimation(CharacterAnimEnum animationState) {
    switch (animationState) {
        case CharacterAnimEnum::Girl_walk_inPlace:
        case CharacterAnimEnum::walking_inPlace:
            isWalking = true;
            break;
        case CharacterAnimEnum::Girl_normal_run_inPlace:
            isRunning = true;
            break;
        case CharacterAnimEnum::fast_run_inPlace_Girl:
        case CharacterAnimEnum::standard_run_inPlace:
        case CharacterAnimEnum::Suitcase_Run:
            isRunning = true;
            // Needed when such a clip is the start clip; Run sets the speed itself before it plays
            // one.
            if (_spMove) {
                _spMove->ChangeSpeed(_runSpeed);
            }
            break;
        default:
            break;
    }
    PlayClip(animationState);
    if (animationState == CharacterAnimEnum::Shoot && isLaserEnemy) {
        if (startFiringLaser) {
            startFiringLaser->StartLaser();
        } else {
            platform::Log::Warning("CharacterBehaviour on '" + GetSceneObject().GetPath() +
                                   "': a laser enemy without startFiringLaser; it shoots without a laser");
        }
    }
    _currentAnimstate = animationState;
}

void CharacterBehaviour::PlayClip(CharacterAnimEnum animationState) {
    const std::string_view name = CharacterAnimName(animationState);
    if (!name.empty() && _animationComp) {
        _animationComp->Play(std::string(name));
    }
}

void CharacterBehaviour::onAlert() {
    if (isDead || isAlerted) {
        return;
    }
    OnCharacterAlert.Raise(&GetSceneObject());
    isAlerted = true;
    StopRoutine(kIdleThenWalk);
    StartRoutine(RunAfterAlertCR(), kRunAfterAlert);
    // A standing character shows the alert clip here. One that is running and has never walked
    // skips both branches and keeps its clip and path until Run.
    if (!isWalking && !isRunning) {
        playAnimation(_alertAnimState);
    }
    // Tested after the clip above, so an alert clip that walks counts as walking.
    if (isWalking) {
        // Pausing holds the walker in place during the alert clip; Run resumes the path because
        // isWalking stays true.
        playAnimation(_alertAnimState);
        if (_spMove) {
            _spMove->Pause(0.0f);
        }
    }
}

platform::Routine CharacterBehaviour::IdleThenWalkCR() {
    co_await platform::WaitForSeconds{static_cast<float>(timeBeforeWalk)};
    // The character may have died during the wait, and death does not stop this routine.
    if (!_spMove || isDead) {
        co_return;
    }
    // A path that starts by itself is already under way, so neither its start nor its speed is
    // touched and only the clip changes.
    if (!_spMove->startAutomatically) {
        _spMove->StartMove();
        _spMove->ChangeSpeed(_walkSpeed);
    }
    const bool male = type == CharacterTypeEnum::CIVILIANMALE || type == CharacterTypeEnum::ENEMY;
    playAnimation(male ? CharacterAnimEnum::walking_inPlace : CharacterAnimEnum::Girl_walk_inPlace);
}

platform::Routine CharacterBehaviour::RunAfterAlertCR() {
    co_await platform::WaitForSeconds{static_cast<float>(timeBeforeRun)};
    Run();
}

void CharacterBehaviour::Run() {
    if (!_spMove || isDead) {
        return;
    }
    // A standing character whose path has not begun starts it, and a walker resumes from the pause
    // of onAlert. A standing one on a self-starting path needs neither and only gets the new speed
    // and clip.
    if (!_spMove->startAutomatically && !isRunning && !isWalking) {
        _spMove->StartMove();
    } else if (isWalking) {
        _spMove->Resume();
    }
    _spMove->ChangeSpeed(_runSpeed);
    playAnimation(_runAnimState);
}

void CharacterBehaviour::SlowDown() {
    // NOTE: a character standing in NONE, or whose clip is missing, has no clip to slow; its path and waits
    // are still frozen.
    const std::string_view name = CharacterAnimName(_currentAnimstate);
    if (!name.empty() && _animationComp) {
        if (platform::AnimationState* state = _animationComp->GetState(std::string(name))) {
            // At 0.01 a clip of one second takes 100 seconds, so the pose looks frozen.
            state->SetSpeed(kSlowMotionClipSpeed);
        }
    }
    if (_spMove && _spMove->IsEnabled()) {
        _spMove->Pause(0.0f);
    }
    // Without this, a run wait left over from an alert would wake, resume the paused path and play
    // the running clip.
    StopAllRoutines();
}

void CharacterBehaviour::TarnCharacterDamage_onDie(platform::SceneObject* /*characterObj*/) {
    if (isDead) {
        return;
    }
    // Set before anything else, so a repeated death does nothing and the waits still pending end
    // without moving the body.
    isDead = true;
    if (_spMove && _spMove->IsActiveAndEnabled()) {
        _spMove->Stop();
    }
    playAnimation(_deathAnimState);
    SoundManager::PlayFX(SoundManager::FX::HumanHit);
    if (isOnVehicle) {
        StopVehicle();
    }
    if (isLaserEnemy && startFiringLaser) {
        startFiringLaser->TurnOffLaser();
    }
    // The bomb goes off when a head-shot-only target dies any other way. With no damage component
    // the death counts as not a head shot. hitHeadShot is read here, so it must be set before the
    // death is reported.
    if (HeadshotKill && explosiveObject && !(damage_ && damage_->hitHeadShot)) {
        DetonateBomb();
    }
}

void CharacterBehaviour::StopVehicle() {
    // One warning covers all three references, and each is then tested alone, so a vehicle lacking
    // only its animation still stops.
    if (!vehicleSM || !vehicleAnim || !vehicleTiresScript) {
        platform::Log::Warning("CharacterBehaviour on '" + GetSceneObject().GetPath() +
                               "': a driver needs vehicleSM, vehicleAnim and vehicleTiresScript; the missing "
                               "ones are skipped");
    }
    if (vehicleSM) {
        vehicleSM->Stop();
    }
    if (vehicleAnim) {
        vehicleAnim->Play();
    }
    if (vehicleTiresScript) {
        vehicleTiresScript->isActive = false;
    }
}

void CharacterBehaviour::DetonateBomb() {
    // Relies on the caller having tested explosiveObject. The object is activated before it is
    // damaged, and the bomb clip comes last so that it replaces the ordinary death clip.
    explosiveObject->GetSceneObject().SetActive(true);
    explosiveObject->ApplyDamage(kBombDamage);
    playAnimation(_bombDeathAnimState);
}

void CharacterBehaviour::characterEscaped(platform::SceneObject* /*character*/) {
    OnCharacterEscaped.Raise(&GetSceneObject());
}
