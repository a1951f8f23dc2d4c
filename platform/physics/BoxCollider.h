// A box-shaped collider: walls, crates, tyres, hit zones.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // full edge lengths in the object's own axes, scaled with the object

    ColliderShape GetShape() const override;
};

}  // namespace platform
