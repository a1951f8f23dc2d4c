// A body part of a kit-driven character: hits on its collider reach the character's damage, scaled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class AI;
class Transform;

// On each body-part collider. The damage goes to the CharacterDamage of `aiComponent`, times
// `damageMultiplier`, with the part's own rigid body (if it has one) as the struck body.
class LocationDamage : public Component {
public:
    Ref<AI> aiComponent;            // the character's AI, through which its damage is reached
    float damageMultiplier = 1.0f;  // how much this part counts: more for a head, less for a limb

    // A part without an AI, or whose AI has no CharacterDamage, is logged with its object and ignores the
    // hit.
    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                     bool isPlayer, bool isExplosion);
};

}  // namespace platform
