// The physics world: owns the Bullet world, keeps it in step with the scene's colliders and bodies, steps it
// on the engine's fixed physics step and reports contacts.
#pragma once

#include <memory>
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
class ContactTracker;
class IgnoredPairs;
class PairFilter;
class Rigidbody;
class SceneObject;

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
    void Adopt(Scene& scene);
    void Rebuild();
    // Builds the Bullet object of a lone collider or of a body, anew when it no longer matches `wanted_`;
    // `built` is the one it has (the collider's or the body's own slot), nullptr for none.
    void EnsureBuilt(BulletBody* built, SceneObject& object, Rigidbody* body);
    void Insert(std::unique_ptr<BulletBody> built);
    void Discard(BulletBody& built);
    void DiscardAll();
    // Where the owner of `built` (the lone Collider, or the Rigidbody) keeps it.
    static BulletBody*& SlotOf(const BulletBody& built);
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
    std::vector<Collider*> colliders_;                       // live, in the order they joined
    std::vector<Rigidbody*> bodies_;                         // live, in the order they joined
    std::vector<std::unique_ptr<BulletBody>> built_;         // in the order they entered the world
    std::unordered_map<const Collider*, BulletBody*> home_;  // the built body carrying each collider
    BulletBody::Recipe wanted_;  // the recipe being checked, kept between steps for its storage
};

}  // namespace platform
