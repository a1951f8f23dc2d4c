// The look values the kit and the weapon share; the game's touch look derives from this.
#pragma once

#include "platform/core/Component.h"

namespace platform {

// The game's look component turns the view; the kit only hands this part of it to the weapon through the
// player component, and keeps the weapon's recoil in it.
class MouseLook : public Component {
public:
    bool dzAiming = false;  // dead-zone aiming: the weapon aims apart from the view
    float inputY = 0.0f;    // vertical look angle in degrees, positive looking down
    float recoilX = 0.0f;   // sideways view climb the weapon adds up
    float recoilY = 0.0f;   // upward view climb the weapon adds up
};

}  // namespace platform
