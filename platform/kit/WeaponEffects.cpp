/*
 * Turns weapon hits and shots into pooled effect objects. ImpactEffects, BulletMarks and
 * BulletTracers each work out a pose and pass it with a pool index to the private Spawn, which
 * forwards it to the ObjectPool. OnCreate finds that pool if none was set, and without one the
 * effects are skipped.
 */
#include "platform/kit/WeaponEffects.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
namespace {

constexpr float kMarkLift =
    0.01f;  // a mark floats this far off its surface so that the surface never hides it

}  // namespace

void WeaponEffects::ImpactEffects(const Collider* hitCollider, const Vec3& point, bool /*npcAttack*/,
                                  bool /*melee*/, const Vec3& normal) {
    // A hit without a collider gets the ordinary impact.
    const bool flesh = hitCollider != nullptr && IsFlesh(hitCollider->GetSceneObject());
    Spawn(flesh ? fleshImpactPoolIndex : impactPoolIndex, point, math::LookRotation(normal));
}

void WeaponEffects::BulletMarks(const RaycastHit& hit, bool melee) {
    if (melee) {
        return;
    }
    // A mark is a quad showing its face toward -z, so its forward axis points into the surface.
    const Quat facing =
        math::AngleAxis(Random::Range(0.0f, 360.0f), hit.normal) * math::LookRotation(-hit.normal);
    SceneObject* mark = Spawn(bulletMarkPoolIndex, hit.point + hit.normal * kMarkLift, facing);
    // Parenting with the world pose kept lets the mark follow a moving object. If that object is
    // destroyed along with the mark, the pool drops the lost copy and can make another.
    if (mark != nullptr && hit.transform) {
        mark->GetTransform().SetParent(hit.transform.Get(), true);
    }
}

void WeaponEffects::BulletTracers(const Vec3& direction, const Vec3& position, float length, float swimLength,
                                  bool isPlayer) {
    // An empty walker reference counts as being above water, and shots not made by the player
    // always use the normal length.
    const bool underWater = isPlayer && walker && walker->holdingBreath;
    // Unit length makes the offset below a true distance; a direction of zero leaves the tracer at
    // `position` with the identity rotation.
    const Vec3 heading = math::Normalized(direction);
    Spawn(tracerPoolIndex, position + heading * (underWater ? swimLength : length),
          math::LookRotation(heading));
}

bool WeaponEffects::IsFlesh(const SceneObject& object) {
    return object.CompareTag(kFleshTag) || object.CompareTag(kHeadTag);
}

void WeaponEffects::OnCreate() {
    if (!objectPool) {
        objectPool = GetSceneObject().GetScene().FindComponent<ObjectPool>();
    }
    // A component with all four indices negative asks for nothing, so a missing pool is not worth
    // a warning.
    const bool wantsEffects =
        fleshImpactPoolIndex >= 0 || impactPoolIndex >= 0 || bulletMarkPoolIndex >= 0 || tracerPoolIndex >= 0;
    if (wantsEffects && !objectPool) {
        Log::Warning("WeaponEffects on '" + GetSceneObject().GetPath() +
                     "': the scene has no ObjectPool; no impacts, marks or tracers are shown");
    }
}

SceneObject* WeaponEffects::Spawn(int poolIndex, const Vec3& position, const Quat& rotation) {
    // A negative index means the effect is switched off. It must stop here, since
    // ObjectPool::Spawn would log it as an error.
    if (poolIndex < 0 || !objectPool) {
        return nullptr;
    }
    return objectPool->Spawn(poolIndex, position, rotation);
}

}  // namespace platform
