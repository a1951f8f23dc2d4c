// The sweep-test callback that keeps the nearest hit past the start.
#include "platform/physics/SweepHitCollector.h"

namespace platform {

bool SweepHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(*proxy);
}

btScalar SweepHitCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                            bool normalInWorldSpace) {
    // Bullet reports what the shape overlaps at its start at fraction 0.
    if (result.m_hitFraction <= 0.0f) {
        return m_closestHitFraction;
    }
    auto hit =
        QueryFilter::MakeHit(*result.m_hitCollisionObject, result.m_localShapeInfo, result.m_hitPointLocal,
                             result.m_hitNormalLocal, normalInWorldSpace, result.m_hitFraction * length_);
    if (!hit) {
        return m_closestHitFraction;
    }
    hit_ = std::move(hit);
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

}  // namespace platform
