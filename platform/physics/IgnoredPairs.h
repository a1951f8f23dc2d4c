// The pairs of colliders whose collisions game code has switched off.
#pragma once

#include <map>
#include <utility>

#include "platform/core/Ref.h"

namespace platform {

class Collider;

// A pair lasts while both colliders exist. Pairs are kept by address, so one whose collider was destroyed
// counts for nothing even before it is forgotten, whatever comes to live at that address later.
class IgnoredPairs {
public:
    void Set(Collider& a, Collider& b, bool ignore);
    bool Contains(const Collider& a, const Collider& b) const;
    void ForgetDestroyed();

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    static Key KeyOf(const Collider& a, const Collider& b);

    std::map<Key, Pair> pairs_;
};

}  // namespace platform
