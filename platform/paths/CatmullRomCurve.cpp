/*
 * Turns a curve parameter into a position or tangent by reducing it to one cubic segment. CubicAt
 * picks the segment and gathers four neighbouring points through Point, which wraps or mirrors
 * indices outside the list; Evaluate and Derivative then work from the coefficients it returns.
 * Nothing is cached between calls.
 */
#include "platform/paths/CatmullRomCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

CatmullRomCurve::CatmullRomCurve(std::vector<Vec3> points, bool closed)
    : points_(std::move(points)), closed_(closed) {}

int CatmullRomCurve::SegmentCount() const {
    const int count = static_cast<int>(points_.size());
    if (count < 2) {
        return 0;
    }
    return closed_ ? count : count - 1;
}

Vec3 CatmullRomCurve::Point(int index) const {
    const int count = static_cast<int>(points_.size());
    if (closed_) {
        // The remainder keeps the sign of a negative index, so count is added before the second
        // one: with 4 points, -1 becomes 3.
        return points_[static_cast<std::size_t>((index % count + count) % count)];
    }
    // Mirror the neighbour across the end point, so the end tangent points along the first or last segment.
    if (index < 0) {
        return 2.0f * points_.front() - points_[1];
    }
    if (index >= count) {
        return 2.0f * points_.back() - points_[points_.size() - 2];
    }
    return points_[static_cast<std::size_t>(index)];
}

CatmullRomCurve::Cubic CatmullRomCurve::CubicAt(float t) const {
    assert(SegmentCount() > 0 && "a curve needs two points before it can be evaluated");
    const int segments = SegmentCount();
    const float clamped = std::clamp(t, 0.0f, static_cast<float>(segments));
    // At t equal to the segment count the floor would name a segment past the end; the minimum
    // keeps the last one, with s = 1.
    const int segment = std::min(static_cast<int>(std::floor(clamped)), segments - 1);
    const Vec3 p0 = Point(segment - 1);
    const Vec3 p1 = Point(segment);
    const Vec3 p2 = Point(segment + 1);
    const Vec3 p3 = Point(segment + 2);
    return {p1, p2 - p0, 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3, 3.0f * (p1 - p2) + p3 - p0,
            clamped - static_cast<float>(segment)};
}

Vec3 CatmullRomCurve::Evaluate(float t) const {
    const auto [a, b, c, d, s] = CubicAt(t);
    return a + 0.5f * s * (b + s * (c + s * d));
}

Vec3 CatmullRomCurve::Derivative(float t) const {
    const auto [a, b, c, d, s] = CubicAt(t);
    return 0.5f * (b + s * (2.0f * c + 3.0f * s * d));
}

}  // namespace platform
