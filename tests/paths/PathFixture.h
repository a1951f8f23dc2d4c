// A running engine with the path components registered, and helpers that lay out paths and followers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/paths/PathManager.h"
#include "platform/paths/PathRegistration.h"
#include "platform/paths/SplineMove.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace platform {

class PathFixture : public EngineFixture {
protected:
    PathFixture() { RegisterPathComponents(); }

    PathManager& AddPath(std::vector<Vec3> waypoints, bool closed = false, const std::string& name = "Path") {
        PathManager& path = scene().CreateObject(name).AddComponent<PathManager>();
        path.SetWaypoints(std::move(waypoints));
        path.SetClosed(closed);
        return path;
    }

    SplineMove& AddFollower(PathManager& path, float speed, const std::string& name = "Walker") {
        SplineMove& follower = scene().CreateObject(name).AddComponent<SplineMove>();
        follower.path = &path;
        follower.ChangeSpeed(speed);
        return follower;
    }

    // Records the waypoint index of every event the follower calls, through code-added listeners.
    std::vector<int>& RecordEvents(SplineMove& follower, int waypoints) {
        for (int i = 0; i < waypoints; ++i) {
            follower.events.At(static_cast<std::size_t>(i)).AddListener([this, i] { reached_.push_back(i); });
        }
        return reached_;
    }

    static Vec3 PositionOf(const SplineMove& follower) {
        return follower.GetSceneObject().GetTransform().GetPosition();
    }

    void Seconds(float seconds) { engine_.StepSeconds(seconds); }

    std::vector<int> reached_;
};

// Straight along +z: waypoints at z = 0, 10 and 30.
inline std::vector<Vec3> StraightLine() {
    return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 30.0f}};
}

}  // namespace platform
