/*
 * Keeps listener lists behind shared pointers, so a reference from At stays valid while the vector
 * grows.
 */
#include "platform/paths/WaypointEvents.h"

namespace platform {

Listeners& WaypointEvents::At(std::size_t index) {
    while (lists_.size() <= index) {
        lists_.push_back(std::make_shared<Listeners>());
    }
    return *lists_[index];
}

const Listeners* WaypointEvents::Find(std::size_t index) const {
    return index < lists_.size() ? lists_[index].get() : nullptr;
}

void WaypointEvents::Invoke(std::size_t index) {
    if (index < lists_.size()) {
        // This copy keeps the list alive if a listener clears the lists during the call.
        const std::shared_ptr<Listeners> list = lists_[index];
        list->Invoke();
    }
}

}  // namespace platform
