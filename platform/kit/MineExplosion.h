// A mine: an explosive that any hit sets off, and so does anything with a body that touches it.
#pragma once

#include "platform/kit/ExplosiveObject.h"
#include "platform/physics/ContactListener.h"

namespace platform {

// Its hit points start at 1, so any bullet sets it off. A collider with a rigid body (a character's body
// part, the player, a thrown object) that touches or enters one of the mine's colliders sets it off too.
class MineExplosion : public ExplosiveObject, public ContactListener {
public:
    MineExplosion() { hitPoints = 1.0f; }

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace platform
