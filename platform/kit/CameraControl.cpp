/*
 * Fades a kicked view back to its first-frame rotation: at 10 per second, a 0.02 s frame takes
 * back a fifth of what is left.
 */
#include "platform/kit/CameraControl.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace platform {

void CameraControl::OnFirstFrame() {
    rest_rotation_ = GetTransform().GetLocalRotation();
}

void CameraControl::OnLateFrame() {
    Transform& camera = GetTransform();
    camera.SetLocalRotation(
        math::Slerp(camera.GetLocalRotation(), rest_rotation_, kickRecoverSpeed * Time::Delta()));
}

}  // namespace platform
