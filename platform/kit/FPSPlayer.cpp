/*
 * Holds the player's life and zoom state, recomputed each frame from the input, the reload flag
 * and the weapon switch. Damage only lowers the hit points and raises the event; death is noticed
 * later, in OnFrame.
 */
#include "platform/kit/FPSPlayer.h"

#include "platform/core/Clock.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/PlayerWeapons.h"

namespace platform {

Event<void(float)> FPSPlayer::OnUpdateHealth;

void FPSPlayer::ApplyDamage(float damage) {
    if (invulnerable || IsDead()) {
        return;
    }
    hitPoints -= damage;
    // Not clamped: a 50-point hit at 30 hit points raises -0.2, so listeners must cope with values
    // below zero.
    OnUpdateHealth.Raise(hitPoints / 100.0f);
}

void FPSPlayer::UpdateHitTime() {
    hitTime = Time::Now();
}

KitWeapon* FPSPlayer::CurrentWeapon() const {
    return playerWeapons ? playerWeapons->CurrentWeapon() : nullptr;
}

void FPSPlayer::OnCreate() {
    const SceneObject& self = GetSceneObject();
    if (!walker) {
        walker = self.GetComponent<FPSWalker>();
    }
    if (!ironsights) {
        ironsights = self.GetComponent<Ironsights>();
    }
    if (!input) {
        input = self.GetComponent<KitInput>();
    }
    if (!mouseLook) {
        mouseLook = self.GetComponent<MouseLook>();
    }
}

void FPSPlayer::OnFrame() {
    if (input) {
        zoomed = input->zoomHold && MayZoom();
    }
    // Stands outside the input check, so a dead player loses the zoom and notifies its listeners
    // even when no input is set.
    if (IsDead()) {
        zoomed = false;
        onDeath.Invoke();
    }
}

bool FPSPlayer::MayZoom() const {
    const bool reloading = ironsights && ironsights->reloading;
    const bool switching = playerWeapons && playerWeapons->switching;
    return !IsDead() && !reloading && !switching;
}

}  // namespace platform
