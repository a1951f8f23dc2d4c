/*
 * Offsets the weapon from its stored rest position each frame, so the sway never accumulates.
 */
#include "platform/kit/GunSway.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace platform {

void GunSway::OnFirstFrame() {
    rest_position_ = GetTransform().GetLocalPosition();
}

void GunSway::OnLateFrame() {
    const float phase = 2.0f * math::kPi * swaySpeed * Time::Now();
    // At the defaults, 0.25 seconds gives a phase of pi/4: about 0.0014 sideways and 0.001 up.
    const Vec3 sway{std::sin(phase) * swayAmount, std::sin(2.0f * phase) * 0.5f * swayAmount, 0.0f};
    GetTransform().SetLocalPosition(rest_position_ + sway);
}

}  // namespace platform
