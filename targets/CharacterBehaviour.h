// A scripted character: its clips, its walk and run along its path, its one alert, its escape and its death.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "targets/CharacterAnimEnum.h"
#include "targets/CharacterTypeEnum.h"
#include "targets/CommonCharacterBehaviour.h"

namespace platform {
class Animation;
class ExplosiveObject;
class SceneObject;
class SplineMove;
}  // namespace platform

class SimpleVehicle;
class StartFiring;
class TarnCharacterDamage;

// Standing (start clip) → walking (after the idle wait, or from the start when the path starts by itself)
// → alerted (once) → running (timeBeforeRun seconds later); dead (once, from any state) or escaped. The
// flags only ever go from false to true. The two waits are routines in game time, so slow motion stretches
// them; SlowDown ends the pending ones and freezes the character.
class CharacterBehaviour : public CommonCharacterBehaviour {
public:
    float _walkSpeed = 0.0f;  // path speed when walking starts
    float _runSpeed = 0.0f;   // path speed when running
    int timeBeforeWalk = 0;   // seconds of idle before the walk
    int timeBeforeRun = 0;    // seconds from the alert to the run
    bool isDead = false;
    bool isAlerted = false;
    bool isWalking = false;                             // set by the walking clips
    bool isRunning = false;                             // set by the running clips
    platform::Ref<platform::Animation> _animationComp;  // own clip player, taken when created
    platform::Ref<platform::SplineMove> _spMove;  // own path follower, taken when created; may be absent
    CharacterAnimEnum startAnimState = CharacterAnimEnum::NONE;
    CharacterAnimEnum _alertAnimState = CharacterAnimEnum::NONE;
    CharacterAnimEnum _deathAnimState = CharacterAnimEnum::NONE;
    CharacterAnimEnum _runAnimState = CharacterAnimEnum::NONE;
    CharacterTypeEnum type = CharacterTypeEnum::CIVILIANFEMALE;
    bool HeadshotKill = false;                                 // must be killed by a head shot
    platform::Ref<platform::ExplosiveObject> explosiveObject;  // bomb of a head-shot-only target
    CharacterAnimEnum _bombDeathAnimState = CharacterAnimEnum::NONE;
    bool isOnVehicle = false;
    platform::Ref<platform::Animation> vehicleAnim;   // its default clip plays on the driver's death
    platform::Ref<platform::SplineMove> vehicleSM;    // the vehicle's path follower
    platform::Ref<SimpleVehicle> vehicleTiresScript;  // the vehicle's wheels
    bool isLaserEnemy = false;                        // an enemy sniper with a laser sight
    platform::Ref<StartFiring> startFiringLaser;      // the sniper's laser starter

    using CharacterEscaped = void(platform::SceneObject* character);
    using CharacterAlerted = void(platform::SceneObject* character);
    // NOTE: class-wide by design, one list for every character: the gameplay manager hears of escapes, the
    // briefcase exchange of alerts. Both carry the character's own object.
    static platform::Event<CharacterEscaped> OnCharacterEscaped;
    static platform::Event<CharacterAlerted> OnCharacterAlert;

    // Starts the character: the idle-then-walk wait for an `unarmed_idle_01` start, the path follower
    // enabled, the start clip.
    void startCharacterBehaviour();
    // Plays the clip of `animationState` with its side effects (walking and running flags, run speed, the
    // sniper's laser on Shoot); NONE or a number outside the enumeration plays nothing. Does not look at
    // isDead.
    void playAnimation(CharacterAnimEnum animationState);
    // Once per life: raises OnCharacterAlert, ends the idle wait, shows the alert clip (a walking character
    // also stops) and runs timeBeforeRun seconds later.
    void onAlert() override;
    // Listener of the character's own OnDie; the argument is not used. Once per life.
    void TarnCharacterDamage_onDie(platform::SceneObject* characterObj);
    // Bound to the path's escape point: raises OnCharacterEscaped with this character's own object, whatever
    // was passed.
    void characterEscaped(platform::SceneObject* character);
    // Freezes the character for bullet time for the rest of its life: its clip at speed 0.01, its path
    // paused, its pending waits ended.
    void SlowDown();

    // The last value given to playAnimation.
    CharacterAnimEnum CurrentAnimState() const { return _currentAnimstate; }

    // Names of the two waits, for StopRoutine.
    static constexpr const char* kIdleThenWalk = "IdleThenWalkCR";
    static constexpr const char* kRunAfterAlert = "RunAfterAlertCR";

protected:
    void OnCreate() override;

private:
    platform::Routine IdleThenWalkCR();
    platform::Routine RunAfterAlertCR();
    void Run();
    // Plays `animationState`'s clip by name; a name the clip player lacks plays nothing.
    void PlayClip(CharacterAnimEnum animationState);
    void StopVehicle();
    void DetonateBomb();

    CharacterAnimEnum _currentAnimstate = CharacterAnimEnum::NONE;
    platform::Ref<TarnCharacterDamage> damage_;  // own damage, taken when created
};
