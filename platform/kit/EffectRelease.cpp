/*
 * Detaches an effect or sound from its parent before activating it, so the caller can hide itself
 * straight afterwards; a null argument makes either call do nothing.
 */
#include "platform/kit/EffectRelease.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

void EffectRelease::Show(SceneObject* effect, const Vec3& position) {
    if (effect == nullptr) {
        return;
    }
    // Of the world pose kept here, only the position is replaced by the next call.
    effect->GetTransform().SetParent(nullptr, true);
    effect->GetTransform().SetPosition(position);
    effect->SetActive(true);
}

void EffectRelease::Play(AudioSource* sound) {
    if (sound == nullptr) {
        return;
    }
    sound->GetTransform().SetParent(nullptr, true);
    sound->GetSceneObject().SetActive(true);
    sound->Play();
}

}  // namespace platform
