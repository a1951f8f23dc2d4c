// Hit points of a kit-driven character: damage, one death with a death pose, and the class-wide died event.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class AI;
class Rigidbody;
class Transform;

// On the root object of a character that the kit's AI drives (its body parts carry LocationDamage). Damage
// lowers the hit points; when they reach 0 the character dies, once: the hit points stay 0, its AI is
// disabled, it takes its death pose, OnCharacterDied is raised and, with a `removeBodyDelay` of 0 or more,
// the object is destroyed that many seconds of game time later. Later damage changes nothing.
//
// The death pose: the `deathClip` of the character's Animation when it has one (on its object or below),
// otherwise the character falls flat on its back about its own right axis.
class CharacterDamage : public Component {
public:
    // NOTE: class-wide: the gameplay manager counts every kit character's death with one subscription while
    // it is enabled. Raised once per death.
    static Event<void()> OnCharacterDied;

    float hitPoints = 100.0f;       // remaining
    std::string deathClip;          // the Animation clip of the death pose; empty: fall flat
    float removeBodyDelay = 10.0f;  // seconds from death to the body's removal; below 0: the body stays
    Ref<AI> aiComponent;            // the character's AI; the one on the same object when left empty

    // Lowers the hit points by `damage`. `hitBody` (a struck body part), pushed along `attackDir` with
    // `bodyForce` as an impulse when the hit kills, makes the fall follow the shot; the other arguments tell
    // where the damage came from and are not needed here.
    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce);
    bool IsDead() const { return dead_; }

protected:
    void OnCreate() override;

private:
    void Die(const Vec3& attackDir, Rigidbody* hitBody, float bodyForce);
    void TakeDeathPose();

    bool dead_ = false;
};

}  // namespace platform
