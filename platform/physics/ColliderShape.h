// What one collider's primitive is, in its object's own axes: the description the physics world builds from.
#pragma once

#include "platform/math/Math.h"

namespace platform {

// Before the object's world scale. Only the members of its kind are meaningful; the others keep their
// defaults so that two descriptions compare equal exactly when they build the same shape.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{0.0f};      // box: full edge lengths
    float radius = 0.0f;  // sphere, capsule
    float height = 0.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace platform
