// The box collider's shape description.
#include "platform/physics/BoxCollider.h"

namespace platform {

ColliderShape BoxCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace platform
