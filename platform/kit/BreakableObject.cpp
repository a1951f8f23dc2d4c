/*
 * Counts damage down and, once, swaps the object for its break effect and sound.
 */
#include "platform/kit/BreakableObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/kit/EffectRelease.h"

namespace platform {

void BreakableObject::ApplyDamage(float damage) {
    if (broken) {
        return;
    }
    hitPoints -= damage;
    if (hitPoints > 0.0f) {
        return;
    }
    // Set first, so damage arriving while it breaks is ignored.
    broken = true;
    EffectRelease::Show(breakEffect.Get(), GetTransform().GetPosition());
    EffectRelease::Play(breakSound.Get());
    GetSceneObject().SetActive(false);
}

}  // namespace platform
