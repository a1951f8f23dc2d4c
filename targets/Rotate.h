// A decorative spinner: turns its object about its own axes at a steady rate.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class Rotate : public platform::Component {
public:
    platform::Vec3 rot{0.0f};  // scene value: degrees per second about x, y and z at speed 1
    float speed = 0.0f;        // scene value: multiplies `rot`

protected:
    void OnFrame() override;
};
