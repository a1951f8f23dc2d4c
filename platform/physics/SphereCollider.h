// A ball-shaped collider.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest of the object's three world scales

    ColliderShape GetShape() const override;
};

}  // namespace platform
