// Layer and trigger filtering of query candidates and the making of hit records.
#include "platform/physics/QueryFilter.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBody.h"
#include "platform/physics/BulletFrame.h"

namespace platform {

// Decides which Bullet objects a query may strike and turns a strike into a RaycastHit. Accepts
// judges a whole object, by its trigger flag and the layer of its scene object, before its shape
// matters. MakeHit then finds the single collider that was struck and converts the point and
// normal out of Bullet's frame.
bool QueryFilter::Accepts(const btBroadphaseProxy& proxy) const {
    const BulletBody& body = BulletBody::Of(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
    if (triggers_ == QueryTriggers::Ignore && body.IsTrigger()) {
        return false;
    }
    return (layer_mask_ & Physics::LayerBit(body.GetSceneObject().GetLayer())) != 0;
}

std::optional<RaycastHit> QueryFilter::MakeHit(const btCollisionObject& object,
                                               const btCollisionWorld::LocalShapeInfo* shapeInfo,
                                               const btVector3& point, btVector3 normal, bool normalInWorld,
                                               float distance) {
    const BulletBody& body = BulletBody::Of(object);
    // For a compound Bullet puts the child's index in m_triangleIndex; a plain shape may come
    // without shape info, and -1 stands for that.
    Collider* collider = body.ColliderAt(shapeInfo != nullptr ? shapeInfo->m_triangleIndex : -1);
    if (collider == nullptr) {
        return std::nullopt;
    }
    if (!normalInWorld) {
        // A normal is a direction, so it takes the object's rotation but not its position.
        normal = object.getWorldTransform().getBasis() * normal;
    }
    RaycastHit hit;
    hit.point = BulletFrame::FromBullet(point);
    hit.normal = math::Normalized(BulletFrame::FromBullet(normal));
    hit.distance = distance;
    hit.collider = collider;
    hit.object = &collider->GetSceneObject();
    hit.transform = &collider->GetTransform();
    hit.rigidbody = body.GetAttachedRigidbody();
    return hit;
}

}  // namespace platform
