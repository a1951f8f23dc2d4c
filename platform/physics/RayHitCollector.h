// Collects the hits of one Bullet ray test: the nearest one, or every one in the order Bullet reports them.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class RayHitCollector : public btCollisionWorld::RayResultCallback {
public:
    enum class Mode { Nearest, All };

    RayHitCollector(const btVector3& from, const btVector3& to, float length, QueryFilter filter, Mode mode);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    // Nearest: at most one. All: in the order reported.
    std::vector<RaycastHit>& Hits() { return hits_; }

private:
    btVector3 from_;
    btVector3 to_;
    float length_;
    QueryFilter filter_;
    Mode mode_;
    std::vector<RaycastHit> hits_;
};

}  // namespace platform
