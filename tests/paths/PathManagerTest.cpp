// The path's curve: through every waypoint, in world space, measured so equal distances are equal steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/paths/PathManager.h"
#include "tests/paths/PathFixture.h"

namespace platform {
namespace {

// Checks the curve built from a list of waypoints through the queries that take or return a
// distance along it. The tests lay a path with AddPath, then compare its length and points with
// values worked out from the waypoints alone or from the path object's transform. The winding list
// is shared by the tests that need a real bend, while the straight line gives lengths that can be
// added up by hand. Vectors are compared axis by axis, so a failure shows which axis is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The gaps are deliberately uneven, about 2.2, 13.6, 18.1 and 16.0 units, so a curve measured per
// segment instead of by distance would fail the equal-step test.
const std::vector<Vec3> kWinding = {
    {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 12.0f}, {11.0f, 0.0f, 30.0f}, {-5.0f, 0.0f, 31.0f}};

TEST_F(PathFixture, StraightPathMeasuresItsLengthInWorldUnits) {
    PathManager& path = AddPath(StraightLine());
    EXPECT_NEAR(path.GetLength(), 30.0f, 1e-4f);
    EXPECT_NEAR(path.GetWaypointDistance(1), 10.0f, 1e-4f);
    ExpectNear(path.GetPointAt(25.0f), {0.0f, 0.0f, 25.0f}, 1e-2f);
    ExpectNear(path.GetDirectionAt(25.0f), math::kForward, 1e-4f);

    // The waypoints are set again after scaling, so the length is checked only for waypoints set
    // under the current scale: 30 local units at scale 2 measure 60.
    path.GetTransform().SetLocalScale(Vec3(2.0f));
    path.SetWaypoints(StraightLine());
    EXPECT_NEAR(path.GetLength(), 60.0f, 1e-3f);
}

TEST_F(PathFixture, CurvePassesThroughEveryWaypointWherePathObjectStands) {
    for (const bool closed : {false, true}) {
        PathManager& path = AddPath(kWinding, closed);
        Transform& transform = path.GetTransform();
        // The object moves after AddPath has set the waypoints, so the points must follow the
        // transform and not stay where they were first laid.
        transform.SetPosition({5.0f, 0.0f, -3.0f});
        transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
        for (int i = 0; i < path.GetWaypointCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "closed " << closed << " waypoint " << i);
            ExpectNear(path.GetPointAt(path.GetWaypointDistance(i)), transform.TransformPoint(kWinding[i]),
                       1e-3f);
        }
        const Vec3 end = path.GetPointAt(path.GetLength());
        ExpectNear(end, transform.TransformPoint(closed ? kWinding.front() : kWinding.back()), 1e-3f);
    }
}

TEST_F(PathFixture, EqualDistancesAreEqualStepsOnAnUnevenCurve) {
    PathManager& path = AddPath(kWinding);
    float polyline = 0.0f;
    for (std::size_t i = 1; i < kWinding.size(); ++i) {
        polyline += math::Distance(kWinding[i - 1], kWinding[i]);
    }
    // No curve through the waypoints can be shorter than the straight segments joining them, here
    // about 50 units.
    EXPECT_GE(path.GetLength(), polyline);

    const int steps = 400;
    const float step = path.GetLength() / steps;
    for (int i = 1; i <= steps; ++i) {
        // A chord is never longer than the curve between its ends, so 1% leaves room for the bend
        // within a step.
        const float chord = math::Distance(path.GetPointAt(step * static_cast<float>(i - 1)),
                                           path.GetPointAt(step * static_cast<float>(i)));
        ASSERT_NEAR(chord, step, step * 0.01f) << "step " << i;
    }
}

TEST_F(PathFixture, PathWithoutTwoSeparateWaypointsIsUnusable) {
    // No waypoints, one waypoint, and two at the same place: none of them gives the path a length.
    const std::vector<std::vector<Vec3>> cases = {{}, {{1.0f, 2.0f, 3.0f}}, {Vec3(4.0f), Vec3(4.0f)}};
    for (const std::vector<Vec3>& waypoints : cases) {
        PathManager& path = AddPath(waypoints);
        EXPECT_FALSE(path.IsUsable()) << waypoints.size() << " waypoints";
        EXPECT_EQ(path.GetLength(), 0.0f);
    }
}

}  // namespace
}  // namespace platform
