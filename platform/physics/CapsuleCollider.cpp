// The capsule collider's shape description.
#include "platform/physics/CapsuleCollider.h"

namespace platform {

ColliderShape CapsuleCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = direction;
    return shape;
}

}  // namespace platform
