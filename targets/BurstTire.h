// A tyre of the getaway car that the player can shoot: the car crashes, and then the level is won, the
// criminal flees on foot, or a gang takes the driver's place.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animation;
class SceneObject;
class SplineMove;
}  // namespace platform

class CharacterBehaviour;
class SimpleVehicle;

class BurstTire : public platform::Component {
public:
    using EnemyCarAccident = void();
    // NOTE: class-wide by design: the gameplay manager completes the level on it while it is enabled.
    static platform::Event<EnemyCarAccident> OnEnemyCarAccident;

    platform::Ref<SimpleVehicle> simpleVehicleController;  // the car this tyre belongs to
    platform::Ref<platform::SplineMove> sMToBeStop;        // the car's follower, stopped by the hit
    platform::Ref<platform::Animation> animation_;         // plays the crash
    std::string nameOfAnim;                                // the crash clip
    bool isGang = false;                                   // after the crash a gang replaces the driver
    bool isCharacterEscaped = false;  // after the crash the criminal gets out and runs; wins over isGang
    platform::Ref<platform::Animation> carDoorAnim;  // the door the criminal opens
    platform::Ref<CharacterBehaviour> enemyChar;     // the criminal in the car
    platform::Ref<platform::SceneObject> gang;       // shown in the driver's place

    // Called by the rifle's hit resolution (by name) when a shot strikes this tyre's collider: the car
    // stops, crashes and loses its wheel colliders; then the accident is reported or the after-crash
    // sequence begins.
    void HitTire();

private:
    static constexpr float kEscapeDelay = 5.0f;  // from the crash to the door opening
    static constexpr float kGangDelay = 2.0f;    // from the crash to the gang's appearance

    platform::Routine AfterCrashCR();
    void PlayCrash();
    // Logs that the reference `field` is missing and what is skipped for it.
    void ReportMissing(const char* field, const char* skipped) const;
};
