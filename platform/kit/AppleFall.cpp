/*
 * Lets a hanging apple drop at its first hit by handing its body over to physics.
 */
#include "platform/kit/AppleFall.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void AppleFall::ApplyDamage(float /*damage*/) {
    if (fallen) {
        return;
    }
    // Set before the body is looked up, so an apple without one logs a single warning, not one per
    // hit.
    fallen = true;
    Rigidbody* body = GetSceneObject().GetComponent<Rigidbody>();
    if (body == nullptr) {
        Log::Warning("AppleFall on '" + GetSceneObject().GetPath() +
                     "': no Rigidbody to drop; the apple stays");
        return;
    }
    body->isKinematic = false;
    body->useGravity = true;
}

}  // namespace platform
