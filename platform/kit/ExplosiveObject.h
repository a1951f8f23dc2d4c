// An explosive object (a gas can, a bomb): it goes off once its hit points are gone, with an effect, a
// sound and a blast.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class AudioSource;

// Going off: `exploded` is set, the explosion effect is freed to the scene root and shown where the object
// stood, the explosion sound plays, every kit character, breakable object and the player within
// `blastRadius` take `blastDamage`, and the object hides itself. It goes off once.
class ExplosiveObject : public Component {
public:
    float hitPoints = 100.0f;          // remaining; the object goes off at 0 or below
    bool exploded = false;             // it has gone off
    Ref<SceneObject> explosionEffect;  // the fire and smoke, shown when it goes off; may be empty
    Ref<AudioSource> explosionSound;   // played when it goes off; keep it off the object itself
    float blastRadius = 4.0f;          // how far the blast reaches
    float blastDamage = 150.0f;        // damage to everything the blast reaches

    // Lowers the hit points by `damage`; at 0 or below the object goes off.
    void ApplyDamage(float damage);
    void Explode();

private:
    void DamageAround() const;
};

}  // namespace platform
