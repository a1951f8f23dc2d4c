// The listener lists of a follower's waypoints: scenes bind operations to the moment a waypoint is reached.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Listeners.h"

namespace platform {

// One Listeners list per waypoint index; a waypoint without a list has no event. The lists keep their
// addresses while more are added, since scene bindings resolve into them after the file is read.
class WaypointEvents {
public:
    // The list of waypoint `index`, made empty (with any missing ones before it) when absent.
    Listeners& At(std::size_t index);
    // The list of waypoint `index`, or nullptr.
    const Listeners* Find(std::size_t index) const;
    std::size_t Count() const { return lists_.size(); }
    void Clear() { lists_.clear(); }
    // Calls waypoint `index`'s listeners, if it has any.
    void Invoke(std::size_t index);

private:
    std::vector<std::shared_ptr<Listeners>> lists_;  // shared: a running list outlives a Clear
};

}  // namespace platform
