/*
 * Links one body-part collider to its character through AIComponent. Damage goes along that
 * reference to the kit damage, and whether the AI is enabled tells the living from the dead when
 * two parts touch.
 */
#include "targets/LocationDamageModified.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "weapon/HitFeedback.h"

void LocationDamageModified::OnEnable() {
    myTransform = &GetTransform();
}

void LocationDamageModified::ApplyDamage(float damage, platform::Vec3 attackDir, platform::Vec3 attackerPos,
                                         platform::Transform* attacker, bool isPlayer, bool isExplosion) {
    if (!AIComponent || !AIComponent->characterDamage) {
        platform::Log::Warning(kMissingAIMessage);
        return;
    }
    AIComponent->characterDamage->ApplyDamage(damage, attackDir, attackerPos, attacker, isPlayer, isExplosion,
                                              nullptr, 0.0f);
    // Feedback follows the forwarding, so a hit dropped for a missing AI makes no sound.
    if (isPlayer) {
        PlayHitFeedback();
    }
}

void LocationDamageModified::PlayHitFeedback() const {
    HitFeedback::Play(isHeadShot);
}

bool LocationDamageModified::IsAlive() const {
    return AIComponent && AIComponent->IsEnabled();
}

void LocationDamageModified::OnCollisionEnter(const platform::Collision& collision) {
    if (!IsAlive() || !collision.collider) {
        return;
    }
    const auto* other = collision.collider->GetSceneObject().GetComponent<LocationDamageModified>();
    // IsAlive is also false without an AI, so the reference is tested separately to avoid taking
    // an unlinked part for a dead one.
    if (other == nullptr || !other->AIComponent || other->IsAlive()) {
        return;
    }
    // This covers one pair of colliders; other pairs are handled at their own first contact.
    if (auto* own = GetSceneObject().GetComponent<platform::Collider>()) {
        platform::Physics::IgnoreCollision(*collision.collider, *own);
    }
}
