// A breakable object (a window, a crate): hit points, and when they are gone it breaks with its effect.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class AudioSource;

// Breaking: `broken` is set, the break effect is freed to the scene root and shown where the object stood,
// the break sound plays, and the object hides itself. A broken object takes no more damage.
class BreakableObject : public Component {
public:
    float hitPoints = 150.0f;      // remaining
    bool broken = false;           // it has broken
    Ref<SceneObject> breakEffect;  // the break particles, shown when it breaks; may be empty
    Ref<AudioSource> breakSound;   // played when it breaks; keep it off the object itself

    // Lowers the hit points by `damage`; at 0 or below the object breaks.
    void ApplyDamage(float damage);
};

}  // namespace platform
