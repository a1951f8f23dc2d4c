// The ray-test callback that keeps the nearest hit or every hit.
#include "platform/physics/RayHitCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace platform {

RayHitCollector::RayHitCollector(const btVector3& from, const btVector3& to, float length, QueryFilter filter,
                                 Mode mode)
    : from_(from), to_(to), length_(length), filter_(filter), mode_(mode) {
    // Bullet's default ray test against convex shapes is approximate, a few millimetres off at ten metres.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(*proxy);
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    btVector3 point;
    point.setInterpolate3(from_, to_, result.m_hitFraction);
    auto hit =
        QueryFilter::MakeHit(*result.m_collisionObject, result.m_localShapeInfo, point,
                             result.m_hitNormalLocal, normalInWorldSpace, result.m_hitFraction * length_);
    if (!hit) {
        return m_closestHitFraction;
    }
    m_collisionObject = result.m_collisionObject;
    if (mode_ == Mode::All) {
        hits_.push_back(std::move(*hit));
        // Keeping the full reach makes Bullet report every later object as well.
        return m_closestHitFraction;
    }
    hits_.assign(1, std::move(*hit));
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

}  // namespace platform
