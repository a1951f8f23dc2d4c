/*
 * Raises the hit on the linked person first, with zero direction and position, then applies the
 * damage.
 */
#include "targets/BreakableWithPerson.h"

#include "platform/core/Transform.h"

platform::Event<BreakableWithPerson::EnemyHit> BreakableWithPerson::OnEnemyHit;

void BreakableWithPerson::ApplyDamage(float damage) {
    OnEnemyHit.Raise(enemy.Get(), false, true, platform::Vec3(0.0f), platform::Vec3(0.0f));
    platform::BreakableObject::ApplyDamage(damage);
}
