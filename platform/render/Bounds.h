// An axis-aligned box in world or local space: what a renderer covers, for culling and picking.
#pragma once

#include "platform/math/Math.h"

namespace platform {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size along each axis; never negative

    static Bounds FromMinMax(const Vec3& min, const Vec3& max);

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    // Faces count as inside.
    bool Contains(const Vec3& point) const;
    // Grows the box just enough to hold `point`.
    void Encapsulate(const Vec3& point);
    // The axis-aligned box around this box carried through `matrix` (rotation, scale, translation).
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace platform
