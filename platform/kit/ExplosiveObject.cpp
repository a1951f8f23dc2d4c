/*
 * Counts damage down to a single explosion: the effect and sound are detached and started,
 * everything in range is hurt, and the object hides last. ApplyDamage and a direct Explode call
 * share the `exploded` flag, so whichever comes first wins.
 */
#include "platform/kit/ExplosiveObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/EffectRelease.h"
#include "platform/kit/FPSPlayer.h"

namespace platform {

void ExplosiveObject::ApplyDamage(float damage) {
    if (exploded) {
        return;
    }
    hitPoints -= damage;
    if (hitPoints <= 0.0f) {
        Explode();
    }
}

void ExplosiveObject::Explode() {
    if (exploded) {
        return;
    }
    // Set before the blast deals its damage, so a call that comes back here meanwhile stops at the
    // guard.
    exploded = true;
    EffectRelease::Show(explosionEffect.Get(), GetTransform().GetPosition());
    EffectRelease::Play(explosionSound.Get());
    DamageAround();
    GetSceneObject().SetActive(false);
}

void ExplosiveObject::DamageAround() const {
    const Vec3 centre = GetTransform().GetPosition();
    const Scene& scene = GetSceneObject().GetScene();
    const auto reached = [&](const Component& other) {
        // Measured between object origins with no falloff: at the default radius, 4.0 units away
        // takes the full damage and 4.1 takes none.
        return math::Distance(centre, other.GetTransform().GetPosition()) <= blastRadius;
    };
    for (CharacterDamage* character : scene.FindComponents<CharacterDamage>()) {
        if (reached(*character)) {
            const Vec3 away = character->GetTransform().GetPosition() - centre;
            character->ApplyDamage(blastDamage, away, centre, nullptr, false, true, nullptr, 0.0f);
        }
    }
    for (BreakableObject* breakable : scene.FindComponents<BreakableObject>()) {
        if (reached(*breakable)) {
            breakable->ApplyDamage(blastDamage);
        }
    }
    for (FPSPlayer* player : scene.FindComponents<FPSPlayer>()) {
        if (reached(*player)) {
            player->ApplyDamage(blastDamage);
        }
    }
}

}  // namespace platform
