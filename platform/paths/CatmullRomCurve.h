// A smooth curve through a list of points (uniform Catmull-Rom), in the points' own space.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

// Passes through every point in order. The parameter runs from 0 at the first point to SegmentCount() at
// the last one (or back at the first, for a closed curve): point i sits at parameter i. An open curve's end
// segments lean on mirrored neighbours, so it leaves its first point heading straight for the second.
// Uniform rather than centripetal: it has no division, so repeated points cannot break it.
class CatmullRomCurve {
public:
    CatmullRomCurve() = default;
    CatmullRomCurve(std::vector<Vec3> points, bool closed);

    // 0 with fewer than two points.
    int SegmentCount() const;
    // The point at `t`, clamped to 0..SegmentCount().
    Vec3 Evaluate(float t) const;
    // The derivative at `t` (not normalised), clamped like Evaluate.
    Vec3 Derivative(float t) const;

private:
    // One segment as a cubic in s: a + (b s + c s² + d s³) / 2.
    struct Cubic {
        Vec3 a, b, c, d;
        float s;  // 0..1 within the segment
    };

    Cubic CubicAt(float t) const;
    Vec3 Point(int index) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
};

}  // namespace platform
