/*
 * Runs the listeners bound in a scene first, looking each operation up by name at call time, then
 * raises the event that holds the handlers added from code.
 */
#include "platform/core/Listeners.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Listeners::Invoke() {
    // Copy: a listener may rebind or destroy the list's owner.
    const std::vector<Listener> calls = bound;
    for (const Listener& listener : calls) {
        Component* target = listener.target.Get();
        if (target == nullptr) {
            continue;
        }
        if (const ComponentOperation* operation =
                TypeRegistry::Get().FindOperation(*target, listener.operation)) {
            operation->Call(*target, listener.argument);
        } else {
            // An unknown operation name is logged and passed over, so the listeners after it still
            // run.
            Log::Error("listener: " + TypeRegistry::Get().NameOf(*target) + " has no operation '" +
                       listener.operation + "'");
        }
    }
    runtime_.Raise();
}

}  // namespace platform
