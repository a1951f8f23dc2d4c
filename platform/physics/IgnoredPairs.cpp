// The set of ignored collider pairs, by address and checked for life.
#include "platform/physics/IgnoredPairs.h"

#include <functional>

#include "platform/physics/Collider.h"

namespace platform {

// Remembers collider pairs under a key of two ordered addresses, so that Set(a, b) and Contains(b,
// a) meet in one entry. Each entry also holds Refs, because an address may be reused after its
// collider is destroyed.
IgnoredPairs::Key IgnoredPairs::KeyOf(const Collider& a, const Collider& b) {
    return std::less<const Collider*>()(&a, &b) ? Key(&a, &b) : Key(&b, &a);
}

void IgnoredPairs::Set(Collider& a, Collider& b, bool ignore) {
    if (ignore) {
        // Assignment also overwrites a dead entry left under reused addresses.
        pairs_[KeyOf(a, b)] = Pair{&a, &b};
    } else {
        pairs_.erase(KeyOf(a, b));
    }
}

bool IgnoredPairs::Contains(const Collider& a, const Collider& b) const {
    const auto found = pairs_.find(KeyOf(a, b));
    return found != pairs_.end() && found->second.a.IsAlive() && found->second.b.IsAlive();
}

void IgnoredPairs::ForgetDestroyed() {
    std::erase_if(pairs_,
                  [](const auto& entry) { return !entry.second.a.IsAlive() || !entry.second.b.IsAlive(); });
}

}  // namespace platform
