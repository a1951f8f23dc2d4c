#include "platform/render/Bounds.h"

namespace platform {

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

void Bounds::Encapsulate(const Vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // The new half-extent along each world axis is the sum of the box's axes projected onto it.
    const glm::mat3 linear(matrix);
    Vec3 worldExtents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        worldExtents += glm::abs(linear[axis]) * extents[axis];
    }
    return {Vec3(matrix * Vec4(center, 1.0f)), worldExtents};
}

}  // namespace platform
