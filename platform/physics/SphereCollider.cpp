// The sphere collider's shape description.
#include "platform/physics/SphereCollider.h"

namespace platform {

ColliderShape SphereCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace platform
