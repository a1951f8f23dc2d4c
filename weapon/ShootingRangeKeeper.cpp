// The shooting range's stand-in for the level flow: it grants bullet time on the last standing target and
// hands the view back once the slow-motion bullet has struck.
#include "weapon/ShootingRangeKeeper.h"

#include "audio/SoundManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/Bullet.h"
#include "weapon/WeaponBehavior.h"

// The event is class-wide, so the subscription is tied to being enabled, and OnDisable must remove
// the same pair that is added here.
void ShootingRangeKeeper::OnEnable() {
    WeaponBehavior::BulletTimeEffect.Add(this, &ShootingRangeKeeper::WeaponBehavior_BulletTimeEffect);
}

void ShootingRangeKeeper::OnDisable() {
    WeaponBehavior::BulletTimeEffect.Remove(this, &ShootingRangeKeeper::WeaponBehavior_BulletTimeEffect);
}

// Passes only if the struck character is among the targets, has hit points left, and no other
// target has. With targets at 0, 0 and 100, a hit on the third passes; with 0, 50 and 100 the
// second one refuses it.
bool ShootingRangeKeeper::IsLastStanding(const platform::RaycastHit& hit) const {
    const platform::Collider* collider = hit.collider.Get();
    if (collider == nullptr) {
        return false;
    }
    const platform::SceneObject& struck = collider->GetSceneObject();
    if (struck.GetLayer() != kCharacterLayer && struck.GetLayer() != kKitCharacterLayer) {
        return false;
    }
    const auto* character = struck.GetComponentInParent<TarnCharacterDamage>(true);
    bool struckIsTarget = false;
    for (const platform::Ref<TarnCharacterDamage>& target : targets) {
        // The struck character is left out of the standing test below, and its own hit points are
        // checked after the loop.
        if (target.Get() == character) {
            struckIsTarget = true;
        } else if (target && target->hitPoints > 0.0f) {
            return false;  // another target still stands
        }
    }
    return struckIsTarget && character->hitPoints > 0.0f;
}

bool ShootingRangeKeeper::WeaponBehavior_BulletTimeEffect(
    platform::WeaponEffects* weaponEffectsComponent, WeaponBehavior* weaponBehaviour,
    const platform::RaycastHit& hit, platform::SceneObject* bullet, float damageAmt,
    platform::Vec3 directionArg, platform::Vec3 playerPos, platform::Transform* myTransform, bool isPlayer,
    bool isExplosion) {
    Bullet* flight = bullet != nullptr ? bullet->GetComponent<Bullet>() : nullptr;
    // Every refusal comes before the first change, so false leaves the rifle, the view and the
    // bullet as they were. A flight still in progress refuses a second request until Restore has
    // run.
    if (flying_ || weaponBehaviour == nullptr || flight == nullptr || !IsLastStanding(hit)) {
        return false;
    }
    SoundManager::PlayFX(SoundManager::FX::Fire);
    HideForTheFlight(*weaponBehaviour, true);

    platform::SceneObject& holder = GetSceneObject().GetScene().CreateObject(kHolderName);
    const platform::Transform& launch = bullet->GetTransform();
    // The holder takes the bullet's pose before it becomes the parent; moving it afterwards would
    // carry the bullet along.
    holder.GetTransform().SetRotation(launch.GetRotation());
    holder.GetTransform().SetPosition(launch.GetPosition());
    bullet->GetTransform().SetParent(&holder.GetTransform(), true);
    bullet->SetActive(true);
    flight->SetAttributes(weaponEffectsComponent, hit, damageAmt, directionArg, playerPos, myTransform,
                          isPlayer, isExplosion);
    bullet_ = flight;
    rifle_ = weaponBehaviour;
    flying_ = true;
    // Clears the strike time of an earlier flight, which would otherwise make OnFrame restore the
    // view almost at once.
    struckAt_ = -1.0f;
    return true;
}

// Serves both ends of the flight: true at launch and false from Restore. Whatever is switched here
// must work in both directions, except the animation, which is stopped at launch and not
// restarted.
void ShootingRangeKeeper::HideForTheFlight(WeaponBehavior& rifle, bool hidden) {
    if (hidden && rifle.WeaponAnimationComponent) {
        rifle.WeaponAnimationComponent->Stop();
    }
    rifle.SetEnabled(!hidden);
    if (rifle.FPSPlayerComponent) {
        rifle.FPSPlayerComponent->invulnerable = hidden;
    }
    if (hud) {
        hud->SetActive(!hidden);
    }
    for (const platform::Ref<platform::Camera>& camera : gameplayCameras) {
        if (camera) {
            camera->SetEnabled(!hidden);
        }
    }
}

void ShootingRangeKeeper::OnFrame() {
    if (!flying_) {
        return;
    }
    // The negative mark makes this stamp happen once per flight. A bullet that is gone counts as
    // struck, so the view still comes back.
    if (struckAt_ < 0.0f && (!bullet_ || bullet_->isTargetHit)) {
        struckAt_ = platform::Time::RealNow();
    }
    // Measured in real time because the flight changes the game's time scale. A strike at 12.0
    // with a delay of 2 restores on the first frame at 14.0 or later.
    if (struckAt_ >= 0.0f && platform::Time::RealNow() - struckAt_ >= restoreDelay) {
        Restore();
    }
}

void ShootingRangeKeeper::Restore() {
    flying_ = false;
    // Reset whether or not the bullet and the rifle still exist, as both are checked separately
    // below.
    platform::Time::SetScale(1.0f);
    if (bullet_ && bullet_->cam) {
        bullet_->cam->SetEnabled(false);
    }
    if (rifle_) {
        HideForTheFlight(*rifle_, false);
    }
}
