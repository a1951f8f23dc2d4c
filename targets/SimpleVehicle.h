// The getaway car: turns its wheels with its path speed, lets its driver out when stopped, and reports
// an escape when it reaches the end of its path.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
class SplineMove;
class Transform;
}  // namespace platform

// StopCar and ReachedEndPoint_LevelFailed are called by the car's path: the scene binds them to the
// waypoint events of its follower, StopCar at a stopping point and ReachedEndPoint_LevelFailed at the end.
class SimpleVehicle : public platform::Component {
public:
    using EnemyCarEscaped = void();
    // NOTE: class-wide by design: the gameplay manager fails the level on it while it is enabled.
    static platform::Event<EnemyCarEscaped> OnEnemyCarEscaped;

    std::vector<platform::Ref<platform::Transform>> wheelsArray;  // each wheel carries a BoxCollider
    platform::Ref<platform::SplineMove> splineMoveObj;            // moves the car; its speed spins the wheels
    bool isActive = true;  // the wheels turn while true; once false nothing turns it back on

    // The car halts: the wheels stop, and `objToBeTurnedOn` (if any) is shown and, when it is a scripted
    // character, started, as a driver who gets out.
    void StopCar(platform::SceneObject* objToBeTurnedOn);
    // The car got away: raises OnEnemyCarEscaped.
    void ReachedEndPoint_LevelFailed();
    // The wheels stop and their colliders go off, so the car's tyres can be hit only once.
    void TurnOffColliders();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Wheel degrees per unit of path speed and second.
    static constexpr float kSpinPerSpeed = 100.0f;
};
