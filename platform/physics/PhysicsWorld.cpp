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

PhysicsWorld* g_current = nullptr;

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
    DiscardAll();
    colliders_.clear();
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
    for (auto& [owner, built] : built_) {
        built->SetGravity(gravity);
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    Sync();
    ApplyPushes(step);
    world_->stepSimulation(step, 0);
    WriteBack();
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
    if (const auto home = home_.find(&collider); home != home_.end()) {
        Discard(home->second);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    assert(std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end() &&
           "a body joins the world once");
    bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase(bodies_, &body);
    Discard(&body);
}

void PhysicsWorld::Sync() {
    ignored_->ForgetDestroyed();
    Rebuild();
    for (Owner owner : built_order_) {
        built_.at(owner)->FollowTransform();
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
    std::erase_if(carried_, [this](const auto& entry) {
        return std::find(bodies_.begin(), bodies_.end(), entry.first) == bodies_.end();
    });
    for (const Rigidbody* body : bodies_) {
        carried_[body].clear();
    }
    for (Collider* collider : colliders_) {
        const Rigidbody* body = collider->isTrigger ? nullptr : collider->GetAttachedRigidbody();
        if (const auto found = carried_.find(body); found != carried_.end()) {
            found->second.push_back(collider);
            if (built_.contains(collider)) {
                Discard(collider);  // it stood alone until a body took it in
            }
        } else {
            EnsureBuilt(collider, std::span(&collider, 1), nullptr);
        }
    }
    for (Rigidbody* body : bodies_) {
        EnsureBuilt(body, carried_.at(body), body);
    }
}

void PhysicsWorld::EnsureBuilt(Owner owner, std::span<Collider* const> colliders, Rigidbody* body) {
    if (body != nullptr) {
        BulletBody::BodyRecipe(*body, colliders, wanted_);
    } else {
        BulletBody::LoneRecipe(*colliders.front(), wanted_);
    }
    if (const auto found = built_.find(owner); found != built_.end()) {
        if (found->second->GetRecipe() == wanted_) {
            return;
        }
        Discard(owner);
    }
    auto built = std::make_unique<BulletBody>(wanted_, owner->GetSceneObject(), body, gravity_);
    if (body != nullptr && built->IsDynamic()) {
        built->GetRigidBody()->setLinearVelocity(BulletFrame::ToBullet(body->velocity_));
        built->GetRigidBody()->setAngularVelocity(BulletFrame::AxialToBullet(body->angular_velocity_));
    }
    Insert(owner, std::move(built));
}

void PhysicsWorld::Insert(Owner owner, std::unique_ptr<BulletBody> built) {
    if (btRigidBody* rigid = built->GetRigidBody()) {
        world_->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->addCollisionObject(&built->GetObject());
    }
    for (const auto& part : built->GetRecipe().parts) {
        home_[part.collider] = owner;
    }
    built_order_.push_back(owner);
    built_.emplace(owner, std::move(built));
}

void PhysicsWorld::Discard(Owner owner) {
    const auto found = built_.find(owner);
    if (found == built_.end()) {
        return;
    }
    BulletBody& built = *found->second;
    if (Rigidbody* body = built.GetOwner()) {
        // The velocities carry over to the body's next build; a kinematic body leaves none.
        const btRigidBody& rigid = *built.GetRigidBody();
        body->velocity_ = built.IsDynamic() ? BulletFrame::FromBullet(rigid.getLinearVelocity()) : Vec3(0.0f);
        body->angular_velocity_ =
            built.IsDynamic() ? BulletFrame::AxialFromBullet(rigid.getAngularVelocity()) : Vec3(0.0f);
    }
    world_->removeCollisionObject(&built.GetObject());
    for (const auto& part : built.GetRecipe().parts) {
        if (const auto home = home_.find(part.collider); home != home_.end() && home->second == owner) {
            home_.erase(home);
        }
    }
    std::erase(built_order_, owner);
    built_.erase(found);
}

void PhysicsWorld::DiscardAll() {
    while (!built_order_.empty()) {
        Discard(built_order_.back());
    }
}

void PhysicsWorld::ApplyPushes(float step) {
    for (Owner owner : built_order_) {
        BulletBody& built = *built_.at(owner);
        Rigidbody* body = built.GetOwner();
        if (body == nullptr || !built.IsDynamic()) {
            continue;
        }
        btRigidBody& rigid = *built.GetRigidBody();
        rigid.setLinearVelocity(Damped(rigid.getLinearVelocity(), body->drag, step));
        rigid.setAngularVelocity(Damped(rigid.getAngularVelocity(), body->angularDrag, step));
        rigid.applyCentralForce(BulletFrame::ToBullet(body->pending_force_));
        rigid.applyTorque(BulletFrame::AxialToBullet(body->pending_torque_));
    }
    for (Rigidbody* body : bodies_) {
        body->pending_force_ = Vec3(0.0f);
        body->pending_torque_ = Vec3(0.0f);
    }
}

void PhysicsWorld::WriteBack() {
    std::vector<BulletBody*> dynamic;
    for (Owner owner : built_order_) {
        if (BulletBody& built = *built_.at(owner); built.IsDynamic()) {
            dynamic.push_back(&built);
        }
    }
    // Parents first: moving a parent moves its children's transforms, which would read as teleports.
    std::stable_sort(dynamic.begin(), dynamic.end(), [](const BulletBody* a, const BulletBody* b) {
        return DepthOf(a->GetSceneObject().GetTransform()) < DepthOf(b->GetSceneObject().GetTransform());
    });
    for (BulletBody* built : dynamic) {
        btRigidBody& rigid = *built->GetRigidBody();
        const btScalar limit = std::max(built->GetOwner()->maxAngularVelocity, 0.0f);
        if (rigid.getAngularVelocity().length() > limit) {
            rigid.setAngularVelocity(rigid.getAngularVelocity().normalized() * limit);
        }
        built->WriteTransform();
    }
}

btRigidBody* PhysicsWorld::BulletBodyOf(const Rigidbody& body) {
    Sync();
    const auto found = built_.find(&body);
    return found != built_.end() ? found->second->GetRigidBody() : nullptr;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    ignored_->Set(a, b, ignore);
    const auto homeA = home_.find(&a);
    const auto homeB = home_.find(&b);
    if (homeA == home_.end() || homeB == home_.end() || homeA->second == homeB->second) {
        return;
    }
    // Dropping the pair drops its contact points; the broadphase offers it again, filtered, at the next step.
    btBroadphaseProxy* proxyA = built_.at(homeA->second)->GetObject().getBroadphaseHandle();
    btBroadphaseProxy* proxyB = built_.at(homeB->second)->GetObject().getBroadphaseHandle();
    world_->getPairCache()->removeOverlappingPair(proxyA, proxyB, dispatcher_.get());
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return ignored_->Contains(a, b);
}

}  // namespace platform
