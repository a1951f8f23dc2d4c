// A breakable object linked to a person: damaging it through its own operation announces a hit on that
// person.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/kit/BreakableObject.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
}

// NOTE: ApplyDamage here stands beside the kit's breakable-object damage rather than replacing it: a caller
// holding the object as a plain BreakableObject (the rifle's hit resolution) breaks it without announcing
// anything.
class BreakableWithPerson : public platform::BreakableObject {
public:
    platform::Ref<platform::Transform> enemy;  // the person linked to the object

    using EnemyHit = void(platform::Transform* obj, bool isHeadShot, bool isBodyShot,
                          platform::Vec3 attackDir, platform::Vec3 attackerPos);
    // NOTE: class-wide by design; no component subscribes to it yet.
    static platform::Event<EnemyHit> OnEnemyHit;

    // Raises OnEnemyHit as a body shot on `enemy`, then damages the object as any breakable object.
    void ApplyDamage(float damage);
};
