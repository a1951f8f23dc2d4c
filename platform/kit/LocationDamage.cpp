/*
 * Turns a hit on one body part into a hit on the whole character, reached through the AI reference
 * and scaled by this part's multiplier.
 */
#include "platform/kit/LocationDamage.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void LocationDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                 Transform* attacker, bool isPlayer, bool isExplosion) {
    CharacterDamage* character = aiComponent ? aiComponent->characterDamage.Get() : nullptr;
    if (character == nullptr) {
        Log::Warning("LocationDamage on '" + GetSceneObject().GetPath() +
                     "': no AI with a CharacterDamage to pass the hit to; the hit is ignored");
        return;
    }
    // A multiplier of 3 turns 20 damage into 60. The part's own Rigidbody goes along, so the
    // character's damage code receives the body that was struck.
    character->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isPlayer, isExplosion,
                           GetSceneObject().GetComponent<Rigidbody>(), 0.0f);
}

}  // namespace platform
