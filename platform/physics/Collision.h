// A solid contact as one of its two sides sees it: the other side and the points where they touch.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

struct ContactPoint {
    Vec3 point{0.0f};         // world point, midway between the two surfaces
    Vec3 normal{0.0f};        // unit, from the other collider toward this one
    float separation = 0.0f;  // negative while the two overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;              // the other side's
    Ref<SceneObject> object;             // the other collider's object
    Ref<Transform> transform;            // the other collider's object's transform
    Ref<Rigidbody> rigidbody;            // the other collider's body, or null
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace platform
