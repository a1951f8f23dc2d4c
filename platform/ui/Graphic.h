// Base of everything the UI draws: a colour, whether it catches the pointer, and alpha cross-fades.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// Nothing is drawn yet; a graphic keeps the state the renderer will read. The drawn alpha is the colour's
// alpha times the cross-fade alpha, clamped to 0..1. The cross-fade alpha itself is not clamped: a fade to 2
// reaches full opacity halfway through and stays there.
class Graphic : public Component {
public:
    Vec4 color{1.0f};           // red, green, blue, alpha in 0..1
    bool raycastTarget = true;  // catches the pointer, for its own object's handlers or its parents'

    // Fades the cross-fade alpha from its present value to `alpha` over `duration` seconds of game time, or
    // of real time with `ignoreTimeScale` (so it runs on while the game is paused). A duration of 0 or less
    // sets it at once. A new fade replaces a running one from wherever that one has got to.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The cross-fade alpha now: 1 until a fade starts.
    float GetFadeAlpha() const;
    float GetDrawnAlpha() const;

protected:
    Graphic() = default;

private:
    // The fade is evaluated from the clock when asked, so it needs no frame calls and cannot drift.
    double ClockNow(bool unscaled) const;

    float fade_from_ = 1.0f;
    float fade_to_ = 1.0f;
    float fade_duration_ = 0.0f;
    double fade_start_ = 0.0;
    bool fade_unscaled_ = false;
};

}  // namespace platform
