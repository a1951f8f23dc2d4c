// What a physics query may strike, and how a struck Bullet object becomes a RaycastHit.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <optional>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class QueryFilter {
public:
    QueryFilter(LayerMask layerMask, QueryTriggers triggers) : layer_mask_(layerMask), triggers_(triggers) {}

    // By the struck object's layer and trigger flag.
    bool Accepts(const btBroadphaseProxy& proxy) const;
    // The hit on the collider of `shapeInfo`'s compound child; nothing when no collider answers to it.
    // `normal` is in Bullet's frame; `normalInWorld` false means in the object's axes.
    static std::optional<RaycastHit> MakeHit(const btCollisionObject& object,
                                             const btCollisionWorld::LocalShapeInfo* shapeInfo,
                                             const btVector3& point, btVector3 normal, bool normalInWorld,
                                             float distance);

private:
    LayerMask layer_mask_;
    QueryTriggers triggers_;
};

}  // namespace platform
