/*
 * Takes damage off a character's hit points and, on the hit that uses them up, raises the death
 * listeners and schedules the object's destruction; head hits just set a flag.
 */
#include "targets/TarnCharacterDamage.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

void TarnCharacterDamage::ApplyDamage(float damage, platform::Vec3 /*attackDir*/,
                                      platform::Vec3 /*attackerPos*/, platform::Transform* /*attacker*/,
                                      bool /*isPlayer*/, bool /*isExplosion*/,
                                      platform::Rigidbody* /*hitBody*/, float /*bodyForce*/) {
    // Hits on a body awaiting destruction end here.
    if (hitPoints <= 0.0f) {
        return;
    }
    const float remaining = hitPoints - damage;
    if (remaining > 0.0f) {
        hitPoints = remaining;
        return;
    }
    // Set before OnDie, so a listener that deals damage again returns at the guard above.
    hitPoints = 0.0f;
    OnDie.Invoke();
    platform::SceneObject& self = GetSceneObject();
    self.GetScene().Destroy(self, kDestroyDelay);
}

bool TarnCharacterDamage::isHeadshot(const platform::Collider& hitCollider) {
    if (!hitCollider.GetSceneObject().CompareTag(kHeadTag)) {
        return false;
    }
    hitHeadShot = true;
    return true;
}
