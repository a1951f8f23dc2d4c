// Idle sway of the held weapon: a slow figure of eight about where it rests, like breathing hands.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// On the object that carries the weapon models. After every per-frame call its local position is its rest
// position (taken when it starts) plus the sway, in game time: the sway stops while the game is paused.
class GunSway : public Component {
public:
    float swayAmount = 0.002f;  // largest sideways offset in units; half of it up and down
    float swaySpeed = 0.5f;     // sway cycles per second

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Vec3 rest_position_{0.0f};
};

}  // namespace platform
