// The Bullet world's life, its reconciliation with the components and the fixed step.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"
#include "platform/physics/BulletBody.h"
#include "platform/physics/BulletFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/IgnoredPairs.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Mirrors the scene's live colliders and bodies in a Bullet world and steps it. Joining only lists
// a component; the next Sync works out the recipe each object should have and replaces the object
// when its own differs. PhysicsStep syncs, pushes, steps, writes poses back and then updates
// contacts. The list built_ owns the objects, while home_ and the components' own slots (alone_,
// built_) hold plain pointers to them, so objects must enter through Insert and leave through
// Discard, which keep all of these in agreement.
PhysicsWorld* g_current = nullptr;

// Counts the ancestors: 0 for a root, 2 for a grandchild.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* step = transform.GetParent(); step != nullptr; step = step->GetParent()) {
        ++depth;
    }
    return depth;
}

// Bullet's own pools hold 4096 contact manifolds and pair algorithms, 4 MiB touched at start, where a scene
// of the game has a few dozen pairs at once. A pool that runs out hands out heap memory instead, so a smaller
// one changes nothing but the memory taken.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return pools;
}

// Dividing by 1 + drag * step slows a velocity without ever turning it round, however large the
// drag. A speed of 10 with drag 2 and a step of 0.02 becomes 10 / 1.04, about 9.62. A negative
// drag counts as 0.
btVector3 Damped(const btVector3& velocity, float drag, float step) {
    return velocity * (1.0f / (1.0f + std::max(drag, 0.0f) * step));
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      ignored_(std::make_unique<IgnoredPairs>()),
      filter_(std::make_unique<PairFilter>(*ignored_)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    assert(g_current == nullptr && "only one PhysicsWorld may run at a time");
    world_->setGravity(BulletFrame::ToBullet(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    g_current = this;
    engine_.AddSystem(*this);
    if (Scene* scene = engine_.GetScenes().Current()) {
        Adopt(*scene);
    }
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(*this);
    // Runs while the Bullet world still stands, and empties each component's slot, so that no
    // component is left pointing at a destroyed object.
    DiscardAll();
    colliders_.clear();
    for (Rigidbody* body : bodies_) {
        body->in_world_ = false;
        body->carried_.clear();
    }
    bodies_.clear();
    g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

void PhysicsWorld::Adopt(Scene& scene) {
    for (Rigidbody* body : scene.FindComponents<Rigidbody>()) {
        if (body->IsActiveAndEnabled()) {
            AddBody(*body);
        }
    }
    for (Collider* collider : scene.FindComponents<Collider>()) {
        if (collider->IsActiveAndEnabled()) {
            AddCollider(*collider);
        }
    }
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(BulletFrame::ToBullet(gravity));
    // Bullet's own setGravity passes over sleeping bodies, so each built object is told directly.
    // Objects built later take gravity_ in EnsureBuilt.
    for (const auto& built : built_) {
        built->SetGravity(gravity);
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    Sync();
    ApplyPushes(step);
    // With 0 substeps Bullet advances by exactly `step` in one go, with no time carried over and
    // no interpolation.
    world_->stepSimulation(step, 0);
    WriteBack();
    // Comes after WriteBack so that the transforms already show where the step left the bodies.
    contacts_->Update(*dispatcher_);
}

void PhysicsWorld::SceneUnloading(Scene& /*scene*/) {
    contacts_->Clear();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    assert(std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end() &&
           "a collider joins the world once");
    colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    // A collider that joined since the last Sync has no home yet. Otherwise the whole object goes,
    // even if it carries other colliders: a body with three loses its compound here and is rebuilt
    // from the remaining two by the next Rebuild.
    if (const auto home = home_.find(&collider); home != home_.end()) {
        Discard(*home->second);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    assert(std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end() &&
           "a body joins the world once");
    bodies_.push_back(&body);
    // Nothing is built yet. The flag lets the next Rebuild hand this body its colliders.
    body.in_world_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase(bodies_, &body);
    body.in_world_ = false;
    body.carried_.clear();
    // The body's solid colliders lose their Bullet object with it. As in_world_ is now false, the
    // next Rebuild lets those still live stand alone.
    if (body.built_ != nullptr) {
        Discard(*body.built_);
    }
}

void PhysicsWorld::Sync() {
    ignored_->ForgetDestroyed();
    // Objects are built before they follow their transforms, and bounds come last because building
    // and moving both leave them out of date.
    Rebuild();
    for (const auto& built : built_) {
        built->FollowTransform();
    }
    UpdateBounds();
}

void PhysicsWorld::UpdateBounds() {
    // In the world's own order, as Bullet would update them all: the broadphase comes out the same.
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (BulletBody::Of(*objects[i]).TakeBoundsDue()) {
            world_->updateSingleAabb(objects[i]);
        }
    }
}

void PhysicsWorld::Rebuild() {
    // Gathered afresh each time in the order of colliders_, so a body whose colliders did not
    // change gets them in the same order as before.
    for (Rigidbody* body : bodies_) {
        body->carried_.clear();
    }
    for (Collider* collider : colliders_) {
        // A trigger is kept out of its body's compound and gets an object of its own, even under a
        // Rigidbody.
        Rigidbody* body = collider->isTrigger ? nullptr : collider->GetAttachedRigidbody();
        if (body != nullptr && body->in_world_) {
            body->carried_.push_back(collider);
            if (collider->alone_ != nullptr) {
                Discard(*collider->alone_);  // it stood alone until a body took it in
            }
        } else if (collider->alone_ == nullptr || !collider->alone_->MatchesLone(*collider)) {
            BulletBody::LoneRecipe(*collider, wanted_);
            EnsureBuilt(collider->alone_, collider->GetSceneObject(), nullptr);
        }
    }
    // Needs the loop above to have finished, since a body's recipe covers everything it carries. A
    // body that carries nothing is built too.
    for (Rigidbody* body : bodies_) {
        BulletBody::BodyRecipe(*body, body->carried_, wanted_);
        EnsureBuilt(body->built_, body->GetSceneObject(), body);
    }
}

// Takes its recipe from wanted_, so the caller must fill that immediately before.
void PhysicsWorld::EnsureBuilt(BulletBody* built, SceneObject& object, Rigidbody* body) {
    if (built != nullptr) {
        if (built->GetRecipe() == wanted_) {
            return;
        }
        // Must come before the new object is made: Discard saves the old velocities into the body,
        // and they are read back below. It also destroys `built`, which must not be used after
        // this.
        Discard(*built);
    }
    auto made = std::make_unique<BulletBody>(wanted_, object, body, gravity_);
    if (body != nullptr && made->IsDynamic()) {
        made->GetRigidBody()->setLinearVelocity(BulletFrame::ToBullet(body->velocity_));
        made->GetRigidBody()->setAngularVelocity(BulletFrame::AxialToBullet(body->angular_velocity_));
    }
    Insert(std::move(made));
}

// Returns a reference to the pointer itself, so that Insert can fill it and Discard can clear it.
BulletBody*& PhysicsWorld::SlotOf(const BulletBody& built) {
    if (Rigidbody* body = built.GetOwner()) {
        return body->built_;
    }
    return built.GetRecipe().parts.front().collider->alone_;  // a lone collider's recipe has it alone
}

void PhysicsWorld::Insert(std::unique_ptr<BulletBody> built) {
    if (btRigidBody* rigid = built->GetRigidBody()) {
        // Given only the body, Bullet would put static and kinematic ones in a static group that
        // does not meet itself. Equal groups for all leave the choice to PairFilter.
        world_->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->addCollisionObject(&built->GetObject());
    }
    for (const auto& part : built->GetRecipe().parts) {
        home_[part.collider] = built.get();
    }
    // Moving the unique_ptr on the next line does not move the object, so the pointers stored here
    // and in home_ stay good. They have to be taken first, as `built` is null afterwards.
    SlotOf(*built) = built.get();
    built_.push_back(std::move(built));
}

void PhysicsWorld::Discard(BulletBody& built) {
    if (Rigidbody* body = built.GetOwner()) {
        // The velocities carry over to the body's next build; a kinematic body leaves none.
        const btRigidBody& rigid = *built.GetRigidBody();
        body->velocity_ = built.IsDynamic() ? BulletFrame::FromBullet(rigid.getLinearVelocity()) : Vec3(0.0f);
        body->angular_velocity_ =
            built.IsDynamic() ? BulletFrame::AxialFromBullet(rigid.getAngularVelocity()) : Vec3(0.0f);
    }
    // Bullet recognises a rigid body here and removes it as one, so this serves both ways of
    // adding in Insert.
    world_->removeCollisionObject(&built.GetObject());
    for (const auto& part : built.GetRecipe().parts) {
        // The entry may already belong to another object. When a carried collider becomes a
        // trigger, Rebuild inserts it alone before it discards the body's old compound, and
        // erasing blindly would lose the new home.
        if (const auto home = home_.find(part.collider); home != home_.end() && home->second == &built) {
            home_.erase(home);
        }
    }
    SlotOf(built) = nullptr;
    // Destroys the object `built` refers to, so it has to be the last step.
    std::erase_if(built_, [&built](const auto& held) { return held.get() == &built; });
}

void PhysicsWorld::DiscardAll() {
    // Discard erases from built_, which would upset an iterator over it; taking the last one until
    // none is left does not.
    while (!built_.empty()) {
        Discard(*built_.back());
    }
}

void PhysicsWorld::ApplyPushes(float step) {
    for (const auto& held : built_) {
        BulletBody& built = *held;
        Rigidbody* body = built.GetOwner();
        if (body == nullptr || !built.IsDynamic()) {
            continue;
        }
        btRigidBody& rigid = *built.GetRigidBody();
        // Drag acts on the velocity left by the last step, before this step's pushes are added, so
        // a push is not damped in the step that applies it.
        rigid.setLinearVelocity(Damped(rigid.getLinearVelocity(), body->drag, step));
        rigid.setAngularVelocity(Damped(rigid.getAngularVelocity(), body->angularDrag, step));
        rigid.applyCentralForce(BulletFrame::ToBullet(body->pending_force_));
        rigid.applyTorque(BulletFrame::AxialToBullet(body->pending_torque_));
    }
    // Covers all live bodies, including the kinematic ones skipped above, so that pushes they
    // cannot use do not pile up and strike at once when they turn dynamic.
    for (Rigidbody* body : bodies_) {
        body->pending_force_ = Vec3(0.0f);
        body->pending_torque_ = Vec3(0.0f);
    }
}

void PhysicsWorld::WriteBack() {
    std::vector<BulletBody*> dynamic;
    for (const auto& built : built_) {
        if (built->IsDynamic()) {
            dynamic.push_back(built.get());
        }
    }
    // Parents first: moving a parent moves its children's transforms, which would read as teleports.
    std::stable_sort(dynamic.begin(), dynamic.end(), [](const BulletBody* a, const BulletBody* b) {
        return DepthOf(a->GetSceneObject().GetTransform()) < DepthOf(b->GetSceneObject().GetTransform());
    });
    for (BulletBody* built : dynamic) {
        btRigidBody& rigid = *built->GetRigidBody();
        const btScalar limit = std::max(built->GetOwner()->maxAngularVelocity, 0.0f);
        // Shortens the spin and keeps its axis: 10 with a limit of 7 becomes 7. The limit is at
        // least 0, so a vector that gets past this test has a length and can be normalized.
        if (rigid.getAngularVelocity().length() > limit) {
            rigid.setAngularVelocity(rigid.getAngularVelocity().normalized() * limit);
        }
        built->WriteTransform();
    }
}

btRigidBody* PhysicsWorld::BulletBodyOf(const Rigidbody& body) {
    // Makes a body just added or changed answer with its current object. A later Sync may replace
    // that object, so the pointer should not be kept.
    Sync();
    return body.built_ != nullptr ? body.built_->GetRigidBody() : nullptr;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    ignored_->Set(a, b, ignore);
    const auto homeA = home_.find(&a);
    const auto homeB = home_.find(&b);
    // Without a home on either side there is no Bullet pair to drop yet, and two colliders carried
    // by the same object never form one.
    if (homeA == home_.end() || homeB == home_.end() || homeA->second == homeB->second) {
        return;
    }
    // Dropping the pair drops its contact points; the broadphase offers it again, filtered, at the next step.
    btBroadphaseProxy* proxyA = homeA->second->GetObject().getBroadphaseHandle();
    btBroadphaseProxy* proxyB = homeB->second->GetObject().getBroadphaseHandle();
    world_->getPairCache()->removeOverlappingPair(proxyA, proxyB, dispatcher_.get());
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return ignored_->Contains(a, b);
}

}  // namespace platform
