/*
 * Sets the mine off through the inherited Explode on solid and trigger contacts alike, ignoring
 * colliders that have no rigid body.
 */
#include "platform/kit/MineExplosion.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace platform {

void MineExplosion::OnCollisionEnter(const Collision& collision) {
    if (collision.rigidbody) {
        Explode();
    }
}

void MineExplosion::OnTriggerEnter(Collider& other) {
    if (other.GetAttachedRigidbody() != nullptr) {
        Explode();
    }
}

}  // namespace platform
