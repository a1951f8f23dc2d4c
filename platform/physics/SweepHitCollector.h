// Collects the nearest hit of one Bullet convex sweep, leaving out what the swept shape overlaps at its
// start.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <optional>

#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class SweepHitCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHitCollector(float length, QueryFilter filter) : length_(length), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    std::optional<RaycastHit>& Hit() { return hit_; }

private:
    float length_;
    QueryFilter filter_;
    std::optional<RaycastHit> hit_;
};

}  // namespace platform
