/*
 * Moves the smoothed value after the raw one by a limited step per update.
 */
#include "platform/input/LogicalAxis.h"

#include "platform/math/Math.h"

namespace platform {

void LogicalAxis::Update(float raw, float delta) {
    raw_ = raw;
    if (binding_.snap && raw * value_ < 0.0f) {
        value_ = 0.0f;
    }
    // Sensitivity 3 over 0.1 seconds allows a step of 0.3; a rate of 0 skips smoothing and takes
    // the raw value at once.
    const float rate = raw == 0.0f ? binding_.gravity : binding_.sensitivity;
    value_ = rate > 0.0f ? math::MoveTowards(value_, raw, rate * delta) : raw;
}

}  // namespace platform
