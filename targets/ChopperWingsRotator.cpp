// The rotor's spin-up.
#include "targets/ChopperWingsRotator.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

void ChopperWingsRotator::OnFirstFrame() {
    speed = 0.0f;
}

void ChopperWingsRotator::OnFrame() {
    // A maxSpeed of 2.5 lets speed step through 1, 2 and 3, where it then stays.
    if (speed < maxSpeed) {
        speed += 1.0f;
    }
    GetTransform().Rotate(platform::math::kUp * (speed * platform::Time::Delta()), true);
}
