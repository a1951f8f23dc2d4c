// Lets an effect or a sound outlive the object that set it off: freed to the scene root, then started.
#pragma once

#include "platform/math/Math.h"

namespace platform {

class AudioSource;
class SceneObject;

// A breakable or explosive object hides itself when it breaks or goes off; its effect and sound, often its
// children, would vanish with it. These move them to the scene root first (keeping their world pose).
class EffectRelease {
public:
    // Frees `effect`, puts it at `position` and activates it (which starts its particles and sounds).
    static void Show(SceneObject* effect, const Vec3& position);
    // Frees the source's object and plays its clip once. A source on the releasing object itself cannot be
    // freed: it stops when that object is hidden.
    static void Play(AudioSource* sound);
};

}  // namespace platform
