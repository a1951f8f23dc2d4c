// The weapon pivot: where the weapon's animations want it, and whether a dead-zone zoom is under way.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// On the object the weapons turn about. The weapon adds the offset targets to its aim angles; nothing in a
// fixed vantage point moves them, so they rest at zero.
class WeaponPivot : public Component {
public:
    Vec3 animOffsetTarget{0.0f};  // extra aim angles in degrees (y: yaw, z: roll) from walking animations
    bool deadzoneZooming =
        false;  // zooming while dead-zone aiming: the weapon keeps its unzoomed shell ejection
};

}  // namespace platform
