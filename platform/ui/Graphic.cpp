/*
 * Stores a fade as two alphas, a start time and a duration, and works out the present alpha on
 * each request.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"

namespace platform {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Must come first: GetFadeAlpha reads the fields that the next lines overwrite.
    fade_from_ = GetFadeAlpha();
    fade_to_ = alpha;
    fade_duration_ = duration;
    fade_unscaled_ = ignoreTimeScale;
    fade_start_ = ClockNow(ignoreTimeScale);
}

float Graphic::GetFadeAlpha() const {
    if (fade_duration_ <= 0.0f) {
        return fade_to_;
    }
    const double elapsed = ClockNow(fade_unscaled_) - fade_start_;
    return math::Lerp(fade_from_, fade_to_, static_cast<float>(elapsed / fade_duration_));
}

float Graphic::GetDrawnAlpha() const {
    // A colour alpha of 0.6 under a fade of 2 gives 1.2, drawn as 1.
    return math::Clamp01(color.w * GetFadeAlpha());
}

double Graphic::ClockNow(bool unscaled) const {
    const Clock& clock = Engine::Current().GetClock();
    return unscaled ? clock.RealTime() : clock.GameTime();
}

}  // namespace platform
