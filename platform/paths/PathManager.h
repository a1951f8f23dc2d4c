// An authored path: waypoints and the smooth curve through them, measured so followers can move at a speed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/paths/CatmullRomCurve.h"

namespace platform {

// Waypoints are positions in the path object's own space; the curve passes through each of them in order
// and, when closed, back to the first. Distances are along the curve in world units, so a follower's speed
// is uniform whatever the spacing of the waypoints.
//
// The curve and its measure are rebuilt when the waypoints or the closed flag change. Moving or turning the
// path object carries the path along; scaling it afterwards does not re-measure it.
class PathManager : public Component {
public:
    const std::vector<Vec3>& GetWaypoints() const { return waypoints_; }
    void SetWaypoints(std::vector<Vec3> waypoints);
    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed);

    int GetWaypointCount() const { return static_cast<int>(waypoints_.size()); }
    // Two waypoints at least and a length above zero; followers refuse a path that is not.
    bool IsUsable() const;
    float GetLength() const;
    // Distance along the path of waypoint `index`; for a closed path, index GetWaypointCount() is the first
    // waypoint again, at the full length.
    float GetWaypointDistance(int index) const;
    // World position at `distance` along the path, clamped to 0..GetLength().
    Vec3 GetPointAt(float distance) const;
    // World direction of travel at `distance` (unit length; zero where the curve stands still).
    Vec3 GetDirectionAt(float distance) const;

private:
    static constexpr int kSamplesPerSegment = 32;

    // One measured point of the curve: its parameter, its place in the path's space and its distance from
    // the start. Between two samples a follower moves in a straight line, so its speed is exactly uniform;
    // the samples are close enough that the straight pieces stay within a hair of the curve.
    struct Sample {
        float t;
        Vec3 point;
        float distance;
    };

    void Measure() const;
    // The point of the measured curve at `distance`, between the two samples around it.
    Sample Locate(float distance) const;
    const std::vector<Sample>& Samples() const;

    std::vector<Vec3> waypoints_;
    bool closed_ = false;
    mutable CatmullRomCurve curve_;
    mutable std::vector<Sample> samples_;  // empty until measured
    mutable bool measured_ = false;
};

}  // namespace platform
