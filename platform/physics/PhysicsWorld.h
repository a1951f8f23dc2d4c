// The physics world: owns the Bullet world, keeps it in step with the scene's colliders and bodies, steps it
// on the engine's fixed physics step and reports contacts.
#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/physics/BulletBody.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace platform {

class Collider;
class Component;
class ContactTracker;
class IgnoredPairs;
class PairFilter;
class Rigidbody;

// Each physics step, in this order: bring the Bullet objects up to date (Sync), apply drag and the pushes
// added since the last step, step Bullet once by the engine's fixed step, write the dynamic bodies' poses to
// their transforms, then deliver the contact changes (ContactListener). While the time scale is 0 the engine
// takes no steps, so nothing moves and no contact is reported.
//
// Joins the engine's frame when constructed and leaves it when destroyed; it must go before its engine.
// Colliders and bodies already live in the running scene join at construction.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kDefaultGravity = -9.81f;  // along y

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // NOTE: the module's one singleton, behind the Physics facade and the components. Null while none runs.
    static PhysicsWorld* Current();

    Vec3 GetGravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);

    void PhysicsStep(float step) override;
    void SceneUnloading(Scene& scene) override;

    // For the module's components: they join while live.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // For the module's queries and components: rebuilds what the components' fields, trigger flags, world
    // scales and bodies no longer match, moves the objects whose transforms moved to their poses and
    // refreshes the bounds that queries search.
    void Sync();
    btDiscreteDynamicsWorld& GetBulletWorld() { return *world_; }
    // The body's Bullet body after a Sync, or nullptr when it is not simulated.
    btRigidBody* BulletBodyOf(const Rigidbody& body);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

private:
    // A built body's owner: the lone Collider, or the Rigidbody.
    using Owner = const Component*;

    void Adopt(Scene& scene);
    void Rebuild();
    void EnsureBuilt(Owner owner, std::span<Collider* const> colliders, Rigidbody* body);
    void Insert(Owner owner, std::unique_ptr<BulletBody> built);
    void Discard(Owner owner);
    void DiscardAll();
    // The bounds of the objects that moved since they were last updated: built, moved to their transforms or
    // by the last step.
    void UpdateBounds();
    void ApplyPushes(float step);
    void WriteBack();

    Engine& engine_;
    Vec3 gravity_{0.0f, kDefaultGravity, 0.0f};
    // Teardown runs upward: the world goes before the filter it consults.
    std::unique_ptr<IgnoredPairs> ignored_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;  // live, in the order they joined
    std::vector<Rigidbody*> bodies_;    // live, in the order they joined
    std::unordered_map<Owner, std::unique_ptr<BulletBody>> built_;
    std::vector<Owner> built_order_;                   // in the order the bodies entered the world
    std::unordered_map<const Collider*, Owner> home_;  // the owner of the built body carrying a collider
    // Kept between steps for their storage: the colliders each body carries, and the recipe being checked.
    std::unordered_map<const Rigidbody*, std::vector<Collider*>> carried_;
    BulletBody::Recipe wanted_;
};

}  // namespace platform
