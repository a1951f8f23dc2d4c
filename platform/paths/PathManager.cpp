/*
 * Measures the curve into a table of samples with running distances, then answers distance queries
 * by searching that table. The setters only mark the table stale; the next query that goes through
 * Samples rebuilds both curve and table, which is why const queries can change the mutable
 * members. Points stay in the path's own space and are transformed to world space on each query.
 */
#include "platform/paths/PathManager.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Transform.h"

namespace platform {

void PathManager::SetWaypoints(std::vector<Vec3> waypoints) {
    waypoints_ = std::move(waypoints);
    measured_ = false;
}

void PathManager::SetClosed(bool closed) {
    closed_ = closed;
    measured_ = false;
}

bool PathManager::IsUsable() const {
    return GetWaypointCount() >= 2 && GetLength() > 0.0f;
}

float PathManager::GetLength() const {
    const std::vector<Sample>& samples = Samples();
    return samples.empty() ? 0.0f : samples.back().distance;
}

float PathManager::GetWaypointDistance(int index) const {
    const std::vector<Sample>& samples = Samples();
    assert(index >= 0 && index <= curve_.SegmentCount() && "waypoint index outside the path");
    // Segments have equal numbers of samples, so waypoint 2 is sample 64 with 32 samples per
    // segment.
    return samples[static_cast<std::size_t>(index * kSamplesPerSegment)].distance;
}

Vec3 PathManager::GetPointAt(float distance) const {
    assert(IsUsable() && "ask IsUsable before walking a path");
    return GetTransform().TransformPoint(Locate(distance).point);
}

Vec3 PathManager::GetDirectionAt(float distance) const {
    assert(IsUsable() && "ask IsUsable before walking a path");
    // The curve's own tangent rather than the straight piece's, so the heading turns smoothly.
    const Vec3 local = curve_.Derivative(Locate(distance).t);
    // The w of 0 leaves the translation out: a direction turns and scales with the object but does
    // not shift.
    return math::Normalized(Vec3(GetTransform().LocalToWorld() * Vec4(local, 0.0f)));
}

const std::vector<PathManager::Sample>& PathManager::Samples() const {
    if (!measured_) {
        Measure();
    }
    return samples_;
}

void PathManager::Measure() const {
    curve_ = CatmullRomCurve(waypoints_, closed_);
    samples_.clear();
    measured_ = true;
    const int count = curve_.SegmentCount() * kSamplesPerSegment;
    if (count == 0) {
        return;
    }
    const Transform& transform = GetTransform();
    samples_.push_back({0.0f, curve_.Evaluate(0.0f), 0.0f});
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / kSamplesPerSegment;
        const Vec3 point = curve_.Evaluate(t);
        // Lengths are taken between world positions so that the object's scale counts, although
        // the stored points are local.
        const float step =
            math::Distance(transform.TransformPoint(samples_.back().point), transform.TransformPoint(point));
        samples_.push_back({t, point, samples_.back().distance + step});
    }
}

PathManager::Sample PathManager::Locate(float distance) const {
    const std::vector<Sample>& samples = Samples();
    const float clamped = std::clamp(distance, 0.0f, samples.back().distance);
    // The search finds the first sample strictly beyond the distance. Samples sharing one distance
    // are passed over, so the division below has a positive divisor, and the first sample, at 0,
    // is never the result, so a sample before it exists.
    auto after = std::upper_bound(samples.begin(), samples.end(), clamped,
                                  [](float d, const Sample& sample) { return d < sample.distance; });
    if (after == samples.end()) {
        return samples.back();
    }
    const Sample& before = *(after - 1);
    // Between samples at 2.0 and 2.5, a distance of 2.1 gives f = 0.2.
    const float f = (clamped - before.distance) / (after->distance - before.distance);
    return {before.t + (after->t - before.t) * f, before.point + (after->point - before.point) * f, clamped};
}

}  // namespace platform
