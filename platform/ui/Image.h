// A picture on the UI, optionally filled part of the way (health bars, timers).
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    // Numbered as scene files store them.
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // the picture's name in the content; empty draws the colour alone
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // the edge or corner the fill grows from, counted as the renderer will
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The filled fraction, drawn when the type is Filled. Kept in 0..1: values outside are clamped.
    float GetFillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);

private:
    float fill_amount_ = 1.0f;
};

}  // namespace platform
