// A body part of a kit-driven character: forwards hits to the character's kit damage, with the hit sound and
// the first-kill and first-head-shot achievements for the player's hits.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/ContactListener.h"

namespace platform {
class AI;
class Transform;
}  // namespace platform

// Sits on each body-part collider. A living character's parts stop colliding with the parts of a character
// that has died (whose AI is disabled), so the living walk through fallen bodies.
class LocationDamageModified : public platform::Component, public platform::ContactListener {
public:
    platform::Ref<platform::AI> AIComponent;         // the character's AI, which leads to its kit damage
    bool isHeadShot = false;                         // the head collider: player hits sound as head shots
    platform::Ref<platform::Transform> myTransform;  // its own transform, taken each time it is enabled

    static constexpr const char* kMissingAIMessage =
        "<color=red>LocationDamageModified:</color> NPC body part hit without reference to its main AI "
        "script "
        "component, please set reference in inspector.";

    // Passes the damage unchanged to the character's kit damage; a player's hit also plays the head or body
    // hit sound and asks for the achievements not yet stored. Without an AI or its damage the hit is logged
    // and ignored.
    void ApplyDamage(float damage, platform::Vec3 attackDir, platform::Vec3 attackerPos,
                     platform::Transform* attacker, bool isPlayer, bool isExplosion);

    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    void OnEnable() override;

private:
    void PlayHitFeedback() const;
    bool IsAlive() const;
};
