/*
 * Turns a move's time fraction into its eased share by a stateless formula per curve.
 */
#include "platform/tween/TweenEase.h"

#include "platform/math/Math.h"

namespace platform {

float ApplyEase(TweenEase ease, float fraction) {
    const float f = math::Clamp01(fraction);
    switch (ease) {
        case TweenEase::Linear:
            return f;
        case TweenEase::InQuad:
            return f * f;
        case TweenEase::OutQuad:
            return f * (2.0f - f);
        case TweenEase::InOutQuad:
            // Both halves give 0.5 at f = 0.5, so the curve has no jump.
            return f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f);
    }
    return f;
}

}  // namespace platform
