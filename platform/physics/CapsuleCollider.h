// A capsule-shaped collider: a cylinder with half-ball ends, for bodies and limbs.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the larger of the object's two world scales across the axis
    float height = 2.0f;  // end to end along the axis, caps included, scaled by the world scale along it;
                          // a height below twice the radius makes a ball
    int direction = 1;    // the axis in the object's own axes: 0 x, 1 y, 2 z

    ColliderShape GetShape() const override;
};

}  // namespace platform
