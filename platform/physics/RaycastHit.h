// What a physics query struck: where, facing which way, how far along, and whose collider it was.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// The references stay safe to keep: they read as absent once their targets are destroyed.
struct RaycastHit {
    Vec3 point{0.0f};       // world point struck; for a sphere cast, the point of contact
    Vec3 normal{0.0f};      // unit surface normal there, facing the query
    float distance = 0.0f;  // along the query's direction from its origin (a sphere cast: of the centre)
    Ref<Collider> collider;
    Ref<SceneObject> object;   // the collider's object
    Ref<Transform> transform;  // the collider's object's transform
    Ref<Rigidbody> rigidbody;  // the body the collider is attached to, or null
};

}  // namespace platform
