// Decides which pairs of Bullet objects, and which pairs of colliders within them, may touch at all.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionShape;

namespace platform {

class BulletBody;
class IgnoredPairs;

// Two objects may touch when at least one belongs to a Rigidbody, they do not belong to the same one, and not
// every pair of their colliders is ignored. Within a pair of compounds, the child shapes of an ignored pair
// of colliders are kept apart as well.
//
// Bullet asks the child question through a process-wide hook, so at most one PairFilter may be installed.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const IgnoredPairs& ignored);
    ~PairFilter() override;
    PairFilter(const PairFilter&) = delete;
    PairFilter& operator=(const PairFilter&) = delete;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool MayTouch(const BulletBody& a, const BulletBody& b) const;

private:
    static bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
    bool AllIgnored(const BulletBody& a, const BulletBody& b) const;

    const IgnoredPairs& ignored_;
};

}  // namespace platform
