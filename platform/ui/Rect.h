// An axis-aligned rectangle in pixels: the laid-out area of a UI element, on the screen or in local space.
#pragma once

#include "platform/math/Math.h"

namespace platform {

struct Rect {
    Vec2 min{0.0f};   // bottom-left corner
    Vec2 size{0.0f};  // width and height; a negative extent contains nothing

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    // The bottom and left edges belong to the rectangle, the top and right ones to its neighbours, so that
    // a point on a shared edge lies in exactly one of two adjacent rectangles.
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    Rect Intersect(const Rect& other) const {
        const Vec2 low = glm::max(min, other.min);
        const Vec2 high = glm::min(Max(), other.Max());
        return {low, high - low};
    }
};

}  // namespace platform
