// One named axis: the raw value of its sources this frame and the smoothed value that follows it.
#pragma once

#include "platform/input/InputBindings.h"

namespace platform {

class LogicalAxis {
public:
    explicit LogicalAxis(AxisBinding binding) : binding_(std::move(binding)) {}

    const AxisBinding& GetBinding() const { return binding_; }
    // Takes this frame's raw value and moves the smoothed value toward it over `delta` seconds: at the
    // binding's sensitivity toward a non-zero raw value, at its gravity back to 0, dropping to 0 first on a
    // change of sign when the binding snaps.
    void Update(float raw, float delta);
    float GetRaw() const { return raw_; }
    float GetValue() const { return value_; }

private:
    AxisBinding binding_;
    float raw_ = 0.0f;
    float value_ = 0.0f;
};

}  // namespace platform
