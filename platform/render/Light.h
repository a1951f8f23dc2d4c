// A light in the world: the sun, a lamp or a spot, with its colour, strength and reach.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/EnumField.h"

namespace platform {

// Scene files give the number: Directional 0 (the sun: only its rotation matters, it shines along its
// forward axis), Point 1, Spot 2 (a cone along its forward axis).
enum class LightType { Directional, Point, Spot };

template <>
struct FieldTraits<LightType> : BoundedEnumField<LightType, LightType::Spot> {};

// A light shines while it is enabled on an object active in the hierarchy (the component's own flag); an
// intensity of 0 or less adds nothing, so a fading muzzle light may sit at 0 before it is switched off.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot: how far the light reaches
    float spotAngle = 30.0f;  // spot: the full opening angle of the cone, degrees
};

}  // namespace platform
