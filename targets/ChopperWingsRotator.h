// The helicopter's rotor: spins up from rest toward its top speed about the world up axis.
#pragma once

#include "platform/core/Component.h"

class ChopperWingsRotator : public platform::Component {
public:
    float speed = 0.0f;     // degrees per second; back to 0 when the rotor starts
    float maxSpeed = 0.0f;  // scene value: the spin-up stops once `speed` reaches it

protected:
    void OnFirstFrame() override;
    // NOTE: the spin-up adds 1 per frame, not per second, so it is quicker at higher frame rates and may end
    // up to 1 above `maxSpeed`; the rotor has always behaved so and the sound design follows it.
    void OnFrame() override;
};
