// Game code's entry to physics: ray, sphere and line casts against layer masks, ignored pairs and gravity.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;

// Whether a query strikes trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// Every query reads the world as it is at the call: colliders and bodies are brought up to date with their
// components and transforms first. A query strikes only colliders in the world (active, enabled, a
// PhysicsWorld running) whose object's layer is in the mask. A query whose origin lies inside a collider
// does not strike that collider. Without a running PhysicsWorld a query strikes nothing.
//
// Directions need not be unit vectors; a zero direction strikes nothing. A distance beyond kMaxDistance,
// infinity included, is taken as kMaxDistance.
class Physics {
public:
    static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
    static constexpr float kMaxDistance = 100000.0f;

    static constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

    // The nearest hit along the ray, written to `hit` when given. True when there is one.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = math::kInfinity,
                        LayerMask layerMask = kAllLayers, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray strikes, each once, triggers included unless `triggers` says otherwise. The
    // order is the one in which Bullet's broadphase meets the colliders' objects (moving bodies' tree first,
    // then the resting objects' tree, each in its tree's layout): stable while the world is unchanged, but
    // not by distance. SortByDistance puts them nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = math::kInfinity,
                                              LayerMask layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider a ball of `radius` meets when swept from `origin` along `direction`; `distance` is
    // how far its centre travelled. Colliders the ball overlaps at its start are not struck.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                           float maxDistance = math::kInfinity, LayerMask layerMask = kAllLayers,
                           RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit on the segment from `start` to `end`.
    static bool Linecast(const Vec3& start, const Vec3& end, LayerMask layerMask = kAllLayers,
                         RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);
    // Stable: hits at equal distances keep their order.
    static void SortByDistance(std::vector<RaycastHit>& hits);

    // Stops (or, with `ignore` false, resumes) contacts between two colliders: they pass through each other
    // and report nothing, from the next step on; a contact under way ends with its Exit. The pair is kept
    // while both colliders exist, enabled or not. Needs a running PhysicsWorld.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool IsCollisionIgnored(const Collider& a, const Collider& b);

    static Vec3 GetGravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace platform
