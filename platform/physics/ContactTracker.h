// Follows which colliders touch from one physics step to the next and tells both sides of every change.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace platform {

class Collider;

// See ContactListener for the rules. Pairs are found in the order of Bullet's contact manifolds; after each
// step the ended contacts are told first, then the new and the continuing ones in that order.
class ContactTracker {
public:
    // Points closer than this count as touching: resting bodies hover about this far above what holds them.
    static constexpr float kContactOffset = 0.01f;

    // Reads the touching pairs from the manifolds of the step just taken and delivers Enter, Stay and Exit.
    void Update(btDispatcher& dispatcher);
    // Forgets every contact without telling anyone (the scene is going).
    void Clear() { touches_.clear(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Touch {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        std::vector<ContactPoint> points;  // as `a` sees them
    };

    static std::vector<Touch> Gather(btDispatcher& dispatcher);
    static void Deliver(const Touch& touch, Phase phase);
    static void DeliverCollision(Collider& self, Collider& other, std::vector<ContactPoint> points,
                                 Phase phase);
    static void DeliverTrigger(Collider& self, Collider& other, Phase phase);

    std::vector<Touch> touches_;  // as of the last step
};

}  // namespace platform
