// The car's wheel spin, stop, escape and colliders.
#include "targets/SimpleVehicle.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/paths/SplineMove.h"
#include "platform/physics/BoxCollider.h"
#include "targets/CharacterBehaviour.h"

// All cars raise this one object, and it carries no argument, so a listener cannot tell which car
// escaped.
platform::Event<SimpleVehicle::EnemyCarEscaped> SimpleVehicle::OnEnemyCarEscaped;

void SimpleVehicle::OnCreate() {
    if (!splineMoveObj) {
        platform::Log::Warning("SimpleVehicle on '" + GetSceneObject().GetPath() +
                               "': no splineMoveObj; the wheels do not turn");
    }
}

void SimpleVehicle::OnFrame() {
    if (!isActive || !splineMoveObj) {
        return;
    }
    // The spin follows the follower's current speed and the frame time: speed 5 over a 0.02 s
    // frame gives -(0.02 * 5 * 100) = -10 degrees about x.
    const float degrees = -(platform::Time::Delta() * splineMoveObj->GetSpeed() * kSpinPerSpeed);
    for (const auto& wheel : wheelsArray) {
        if (wheel) {
            wheel->Rotate(platform::Vec3(degrees, 0.0f, 0.0f));
        }
    }
}

void SimpleVehicle::StopCar(platform::SceneObject* objToBeTurnedOn) {
    // Cleared ahead of the null check, so the wheels stop even when no object is passed.
    isActive = false;
    if (objToBeTurnedOn == nullptr) {
        return;
    }
    // Activated first, so the character is started on an object that has been switched on.
    objToBeTurnedOn->SetActive(true);
    if (auto* character = objToBeTurnedOn->GetComponent<CharacterBehaviour>()) {
        character->startCharacterBehaviour();
    }
}

void SimpleVehicle::ReachedEndPoint_LevelFailed() {
    OnEnemyCarEscaped.Raise();
}

void SimpleVehicle::TurnOffColliders() {
    isActive = false;
    for (const auto& wheel : wheelsArray) {
        // An unset wheel is skipped, as is one without a BoxCollider below, and the remaining
        // wheels are still handled.
        if (!wheel) {
            continue;
        }
        if (auto* collider = wheel->GetSceneObject().GetComponent<platform::BoxCollider>()) {
            collider->SetEnabled(false);
        }
    }
}
