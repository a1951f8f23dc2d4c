// A half-line in world space: an origin and a unit direction, as cameras hand them out for aiming.
#pragma once

#include "platform/math/Math.h"

namespace platform {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{math::kForward};  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
