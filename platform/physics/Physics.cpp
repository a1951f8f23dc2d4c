// The query facade: casts turned into Bullet ray tests and sweeps in Bullet's frame.
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

#include "platform/physics/BulletFrame.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RayHitCollector.h"
#include "platform/physics/SweepHitCollector.h"

namespace platform {
namespace {

// A query's unit direction and reach, or nothing when it can strike nothing.
struct Reach {
    Vec3 direction;
    float length;
};

// Turns a caller's direction and distance into a unit direction and a finite length. A direction
// of (0, 0, 2) with an infinite distance becomes (0, 0, 1) and 100000.
std::optional<Reach> ReachOf(const Vec3& direction, float maxDistance) {
    const float length = std::min(maxDistance, Physics::kMaxDistance);
    // The negated comparison turns away a NaN distance along with 0 and negative ones, since NaN
    // passes through std::min here and fails every comparison. The length test on the direction
    // keeps a zero vector from being normalized.
    if (math::Length(direction) <= 0.0f || !(length > 0.0f)) {
        return std::nullopt;
    }
    return Reach{math::Normalized(direction), length};
}

// The running world, brought up to date for a query; nullptr when none runs.
PhysicsWorld* QueryWorld() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world != nullptr) {
        // Fields and transforms may have changed since the last physics step, so the Bullet
        // objects are matched to them before anything is searched.
        world->Sync();
    }
    return world;
}

std::vector<RaycastHit> CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                LayerMask layerMask, QueryTriggers triggers, RayHitCollector::Mode mode) {
    const std::optional<Reach> reach = ReachOf(direction, maxDistance);
    // A query that can strike nothing skips the Sync, which walks every live collider and body.
    PhysicsWorld* world = reach ? QueryWorld() : nullptr;
    if (world == nullptr) {
        return {};
    }
    const btVector3 from = BulletFrame::ToBullet(origin);
    const btVector3 to = BulletFrame::ToBullet(origin + reach->direction * reach->length);
    // Bullet gives a hit as a fraction of the way from `from` to `to`, so the collector needs the
    // length as well: 0.25 of a reach of 40 is 10 units.
    RayHitCollector collector(from, to, reach->length, QueryFilter(layerMask, triggers), mode);
    world->GetBulletWorld().rayTest(from, to, collector);
    return std::move(collector.Hits());
}

// Passes on the first element without comparing distances, so it relies on the caller having cast
// in Nearest mode. On a miss `hit` keeps whatever it held.
bool Report(std::vector<RaycastHit> hits, RaycastHit* hit) {
    if (hits.empty()) {
        return false;
    }
    if (hit != nullptr) {
        *hit = std::move(hits.front());
    }
    return true;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                      RaycastHit* hit, QueryTriggers triggers) {
    return Report(
        CastRay(origin, direction, maxDistance, layerMask, triggers, RayHitCollector::Mode::Nearest), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggers triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, RayHitCollector::Mode::All);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                         LayerMask layerMask, RaycastHit* hit, QueryTriggers triggers) {
    assert(radius >= 0.0f && "a sphere cast needs a radius of 0 or more");
    const std::optional<Reach> reach = ReachOf(direction, maxDistance);
    PhysicsWorld* world = reach ? QueryWorld() : nullptr;
    if (world == nullptr) {
        return false;
    }
    // Where asserts are compiled out, a negative radius is swept as a ball of radius 0.
    const btSphereShape ball(std::max(radius, 0.0f));
    // A ball looks the same from all sides, so both ends use the identity rotation and the sweep
    // is a pure translation.
    const btTransform from(btQuaternion::getIdentity(), BulletFrame::ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(),
                         BulletFrame::ToBullet(origin + reach->direction * reach->length));
    SweepHitCollector collector(reach->length, QueryFilter(layerMask, triggers));
    world->GetBulletWorld().convexSweepTest(&ball, from, to, collector);
    if (!collector.Hit()) {
        // As with Raycast, a miss leaves `hit` untouched.
        return false;
    }
    if (hit != nullptr) {
        *hit = std::move(*collector.Hit());
    }
    return true;
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, LayerMask layerMask, RaycastHit* hit,
                       QueryTriggers triggers) {
    // The difference serves as direction and its length as reach: from (0, 0, 0) to (3, 4, 0) the
    // ray runs 5 units. Equal ends give a zero direction and so no hit, and a segment longer than
    // kMaxDistance is searched only up to that length.
    return Raycast(start, end - start, math::Distance(start, end), layerMask, hit, triggers);
}

void Physics::SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld* world = PhysicsWorld::Current();
    assert(world != nullptr && "IgnoreCollision needs a running PhysicsWorld");
    // Where asserts are compiled out, a call without a world does nothing and the pair is not
    // remembered for a later one.
    if (world != nullptr) {
        world->IgnoreCollision(a, b, ignore);
    }
}

bool Physics::IsCollisionIgnored(const Collider& a, const Collider& b) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->IsCollisionIgnored(a, b);
}

Vec3 Physics::GetGravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this is the gravity a new one starts with, (0, -9.81, 0).
    return world != nullptr ? world->GetGravity() : Vec3(0.0f, PhysicsWorld::kDefaultGravity, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    PhysicsWorld* world = PhysicsWorld::Current();
    assert(world != nullptr && "SetGravity needs a running PhysicsWorld");
    // A value set while no world runs is dropped where asserts are compiled out; the next world
    // begins with its default.
    if (world != nullptr) {
        world->SetGravity(gravity);
    }
}

}  // namespace platform
