/*
 * Launches a pooled shell and times its return. InitializeShell must run after the weapon has
 * pushed the body, because it adds to the velocity found there.
 */
#include "platform/kit/ShellEjection.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void ShellEjection::InitializeShell() {
    if (!shellRigidbody) {
        shellRigidbody = GetSceneObject().GetComponent<Rigidbody>();
    }
    if (Rigidbody* body = shellRigidbody.Get()) {
        const Vec3 inherited = playerRigidbody ? playerRigidbody->GetVelocity() : Vec3(0.0f);
        body->SetVelocity(body->GetVelocity() + inherited);
        // With both rates at 0.25, the x spin falls between 0.125 and 0.25, in one direction, and
        // the y spin between -0.25 and 0.25. The spin is in the shell's own axes and is turned to
        // world space below.
        const Vec3 spin{Random::Range(0.5f, 1.0f) * rotateUp, Random::Range(-1.0f, 1.0f) * rotateSide, 0.0f};
        body->SetAngularVelocity(GetTransform().TransformDirection(spin));
    }
    IgnorePlayerColliders();
    // A reused shell may still have a return pending from its last flight, which would hide it too
    // early.
    StopAllRoutines();
    StartRoutine(ReturnToPool());
}

void ShellEjection::IgnorePlayerColliders() const {
    // Shells fly without a physics world only in tools and tests of other parts; nothing to ignore there.
    if (!playerObj || PhysicsWorld::Current() == nullptr) {
        return;
    }
    for (Collider* own : GetSceneObject().GetComponentsInChildren<Collider>()) {
        for (Collider* player : playerObj->GetComponentsInChildren<Collider>()) {
            Physics::IgnoreCollision(*own, *player);
        }
    }
}

Routine ShellEjection::ReturnToPool() {
    co_await WaitForSeconds{duration};
    GetSceneObject().SetActive(false);
}

}  // namespace platform
