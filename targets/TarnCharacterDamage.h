// The hit points of a scripted character, whether it was hit in the head, and its death listeners.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Listeners.h"
#include "platform/math/Math.h"

namespace platform {
class Collider;
class Rigidbody;
class Transform;
}  // namespace platform

// Alive while hitPoints > 0. The death comes once, inside the damaging call: hitPoints set to exactly 0,
// OnDie raised, the object destroyed 5 seconds of game time later (stretched by slow motion).
class TarnCharacterDamage : public platform::Component {
public:
    // Scene-bound listeners, raised once on death. Scenes bind the character's own
    // CharacterBehaviour.TarnCharacterDamage_onDie and the gameplay manager's handler, each with the
    // character's object as argument ({"object": "."}).
    platform::Listeners OnDie;
    bool hitHeadShot = false;  // any hit struck a collider tagged "Head"; never cleared
    float hitPoints = 100.0f;

    static constexpr float kDestroyDelay = 5.0f;  // seconds of game time a dead body stays
    static constexpr const char* kHeadTag = "Head";

    // Subtracts `damage`; the other arguments match the kit's character damage so that callers pass one set.
    void ApplyDamage(float damage, platform::Vec3 attackDir, platform::Vec3 attackerPos,
                     platform::Transform* attacker, bool isPlayer, bool isExplosion,
                     platform::Rigidbody* hitBody, float bodyForce);
    // True when `hitCollider`'s object is tagged "Head", which also sets hitHeadShot; otherwise false and the
    // flag stays as it was.
    bool isHeadshot(const platform::Collider& hitCollider);
};
