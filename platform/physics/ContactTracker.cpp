// Reading touching pairs from Bullet's manifolds and delivering Enter, Stay and Exit to both sides.
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <map>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBody.h"
#include "platform/physics/BulletFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

using Key = std::pair<const Collider*, const Collider*>;

// Turns the contact manifolds of a physics step into Enter, Stay and Exit calls. Gather folds
// manifold points into one Touch per pair of colliders, Update compares these with touches_ from
// the step before, and Deliver tells both sides, with normals and colliders turned round for the
// second. Pairs are keyed by address in std::less order, so that (a, b) and (b, a) share one
// entry. Colliders and listeners are held by Ref, because a callback may destroy what later calls
// would use.
Key KeyOf(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? Key(a, b) : Key(b, a);
}

void CollectListeners(const SceneObject& object, std::vector<Ref<Component>>& listeners) {
    for (const auto& component : object.GetAllComponents()) {
        // ContactListener is not a Component, so this casts sideways and finds only components
        // that derive from both.
        if (component->IsActiveAndEnabled() && dynamic_cast<ContactListener*>(component.get()) != nullptr) {
            listeners.emplace_back(component.get());
        }
    }
}

// The live listeners of the collider's object and of its body's object, taken before any of them runs: a
// callback may attach components.
std::vector<Ref<Component>> ListenersOf(const Collider& collider) {
    std::vector<Ref<Component>> listeners;
    CollectListeners(collider.GetSceneObject(), listeners);
    const Rigidbody* body = collider.GetAttachedRigidbody();
    // When the body sits on the collider's own object its listeners are already in the list, and
    // adding them again would call each one twice.
    if (body != nullptr && &body->GetSceneObject() != &collider.GetSceneObject()) {
        CollectListeners(body->GetSceneObject(), listeners);
    }
    return listeners;
}

template <typename Call>
void ForEachListener(const Collider& collider, Call&& call) {
    for (const Ref<Component>& listener : ListenersOf(collider)) {
        Component* component = listener.Get();
        // Checked again just before the call, since an earlier listener in this list may have
        // destroyed or disabled this one.
        if (component != nullptr && component->IsActiveAndEnabled()) {
            call(*dynamic_cast<ContactListener*>(component));
        }
    }
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
    std::vector<Touch> current = Gather(dispatcher);
    std::map<Key, std::size_t> before;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // A pair with a destroyed collider stays out of the map, so a new collider at a reused
        // address is not taken for the old one. Its touch then counts as ended, and Deliver drops
        // it.
        if (touches_[i].a.IsAlive() && touches_[i].b.IsAlive()) {
            before.emplace(KeyOf(touches_[i].a.Get(), touches_[i].b.Get()), i);
        }
    }
    std::vector<bool> continued(touches_.size(), false);
    std::vector<std::pair<Touch, Phase>> changes;
    // If A-B and B-C touched before and B-C and C-D touch now, B-C gets Stay, C-D gets Enter, and
    // A-B, never marked as continued, gets Exit.
    for (const Touch& touch : current) {
        const auto found = before.find(KeyOf(touch.a.Get(), touch.b.Get()));
        if (found != before.end()) {
            continued[found->second] = true;
        }
        changes.emplace_back(touch, found != before.end() ? Phase::Stay : Phase::Enter);
    }
    std::vector<Touch> ended;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!continued[i]) {
            ended.push_back(std::move(touches_[i]));
        }
    }
    touches_ = std::move(current);
    // Callbacks may change the world: they run once its contacts for this step are settled.
    for (const Touch& touch : ended) {
        Deliver(touch, Phase::Exit);
    }
    for (const auto& [touch, phase] : changes) {
        Deliver(touch, phase);
    }
}

std::vector<ContactTracker::Touch> ContactTracker::Gather(btDispatcher& dispatcher) {
    std::vector<Touch> touches;
    std::map<Key, std::size_t> index;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const BulletBody& body0 = BulletBody::Of(*manifold.getBody0());
        const BulletBody& body1 = BulletBody::Of(*manifold.getBody1());
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* collider0 = body0.ColliderAt(point.m_index0);
            Collider* collider1 = body1.ColliderAt(point.m_index1);
            // A manifold can hold points whose surfaces are apart: a distance of 0.02 is skipped,
            // while 0.005 or -0.01 counts. A pair with all its points skipped makes no Touch, so
            // it ends if it touched before.
            if (point.getDistance() > kContactOffset || collider0 == nullptr || collider1 == nullptr) {
                continue;
            }
            // The size before the push is the new Touch's index. For a known pair emplace changes
            // nothing and slot leads to the existing Touch, so points from several manifolds
            // gather in one place.
            const auto [slot, added] = index.emplace(KeyOf(collider0, collider1), touches.size());
            if (added) {
                touches.push_back(Touch{collider0, collider1, body0.IsTrigger() || body1.IsTrigger(), {}});
            }
            Touch& touch = touches[slot->second];
            // Bullet's normal points from body 1 toward body 0.
            const Vec3 normal = BulletFrame::FromBullet(point.m_normalWorldOnB);
            // The pair's first point decides which collider is `a`. Another manifold may list the
            // two the other way round, and its normals are then flipped so that they all point
            // toward `a`.
            const bool seenFrom0 = touch.a.Get() == collider0;
            touch.points.push_back(ContactPoint{
                BulletFrame::FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                seenFrom0 ? normal : -normal, point.getDistance(), touch.a, touch.b});
        }
    }
    return touches;
}

void ContactTracker::Deliver(const Touch& touch, Phase phase) {
    Collider* a = touch.a.Get();
    Collider* b = touch.b.Get();
    // Covers colliders destroyed since the last step as well as those destroyed by a callback
    // earlier in this Update.
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (touch.trigger) {
        DeliverTrigger(*a, *b, phase);
        DeliverTrigger(*b, *a, phase);
        return;
    }
    // The second side's view: a normal of (0, 1, 0) toward `a` becomes (0, -1, 0) toward `b`,
    // while point and separation stay the same.
    std::vector<ContactPoint> mirrored = touch.points;
    for (ContactPoint& point : mirrored) {
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
    }
    DeliverCollision(*a, *b, touch.points, phase);
    DeliverCollision(*b, *a, std::move(mirrored), phase);
}

void ContactTracker::DeliverCollision(Collider& self, Collider& other, std::vector<ContactPoint> points,
                                      Phase phase) {
    Collision collision;
    collision.collider = &other;
    collision.object = &other.GetSceneObject();
    collision.transform = &other.GetTransform();
    collision.rigidbody = other.GetAttachedRigidbody();
    // An ended touch still carries the points of an earlier step, which no longer describe
    // anything, so they are left out.
    if (phase != Phase::Exit) {
        collision.contacts = std::move(points);
    }
    ForEachListener(self, [&](ContactListener& listener) {
        switch (phase) {
            case Phase::Enter:
                listener.OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                listener.OnCollisionStay(collision);
                break;
            case Phase::Exit:
                listener.OnCollisionExit(collision);
                break;
        }
    });
}

void ContactTracker::DeliverTrigger(Collider& self, Collider& other, Phase phase) {
    const Ref<Collider> otherRef(&other);
    ForEachListener(self, [&](ContactListener& listener) {
        // Trigger callbacks take a plain reference, so the other collider is looked up before
        // every call; once a listener destroys it, the remaining ones are passed over.
        Collider* alive = otherRef.Get();
        if (alive == nullptr) {
            return;
        }
        switch (phase) {
            case Phase::Enter:
                listener.OnTriggerEnter(*alive);
                break;
            case Phase::Stay:
                listener.OnTriggerStay(*alive);
                break;
            case Phase::Exit:
                listener.OnTriggerExit(*alive);
                break;
        }
    });
}

}  // namespace platform
