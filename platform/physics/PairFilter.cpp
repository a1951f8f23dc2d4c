// The broadphase and compound-child filters that keep apart what may not touch.
#include "platform/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <cassert>

#include "platform/physics/BulletBody.h"
#include "platform/physics/IgnoredPairs.h"

namespace platform {
namespace {

// Answers Bullet's two questions about contact: may two objects pair up, and may two child shapes
// inside a pair of compounds touch. Both answers read the same IgnoredPairs, which must outlive
// the filter. The child hook is a plain function pointer that carries no filter with it, so
// ChildShapesMayTouch finds the ignored pairs through this pointer, set while a PairFilter lives.
const PairFilter* g_installed = nullptr;

}  // namespace

PairFilter::PairFilter(const IgnoredPairs& ignored) : ignored_(ignored) {
    assert(g_installed == nullptr && "only one PairFilter may be installed at a time");
    g_installed = this;
    gCompoundCompoundChildShapePairCallback = &PairFilter::ChildShapesMayTouch;
}

PairFilter::~PairFilter() {
    gCompoundCompoundChildShapePairCallback = nullptr;
    g_installed = nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return MayTouch(BulletBody::Of(*object0), BulletBody::Of(*object1));
}

bool PairFilter::MayTouch(const BulletBody& a, const BulletBody& b) const {
    const Rigidbody* bodyA = a.GetAttachedRigidbody();
    const Rigidbody* bodyB = b.GetAttachedRigidbody();
    // Null means no Rigidbody. With a body on one side only, the pointers differ and the ignored
    // pairs decide.
    if ((bodyA == nullptr && bodyB == nullptr) || bodyA == bodyB) {
        return false;
    }
    return !AllIgnored(a, b);
}

bool PairFilter::AllIgnored(const BulletBody& a, const BulletBody& b) const {
    const auto& partsA = a.GetRecipe().parts;
    const auto& partsB = b.GetRecipe().parts;
    // Without parts the loops below would run zero times and report every pair ignored.
    if (partsA.empty() || partsB.empty()) {
        return false;
    }
    for (const auto& partA : partsA) {
        for (const auto& partB : partsB) {
            // One pair still allowed lets the objects through: with 2 parts against 3, five
            // ignored pairs of six are not enough, and between compounds the child hook holds back
            // those five.
            if (!ignored_.Contains(*partA.collider, *partB.collider)) {
                return false;
            }
        }
    }
    return true;
}

bool PairFilter::ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const Collider* colliderA = BulletBody::ColliderOf(*a);
    const Collider* colliderB = BulletBody::ColliderOf(*b);
    return colliderA == nullptr || colliderB == nullptr ||
           !g_installed->ignored_.Contains(*colliderA, *colliderB);
}

}  // namespace platform
