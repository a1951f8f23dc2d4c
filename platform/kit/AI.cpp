/*
 * Runs an enemy from one step per frame: the distance to the target sets the sense flags, and
 * these decide whether it turns and whether the shot timer runs. The timer starts when the target
 * comes into sight, and a shot that falls due plays its effects and may damage the player.
 */
#include "platform/kit/AI.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/FPSPlayer.h"

namespace platform {

void AI::OnCreate() {
    if (!characterDamage) {
        characterDamage = GetSceneObject().GetComponent<CharacterDamage>();
    }
    if (muzzleFlash) {
        muzzleFlash->SetActive(false);
    }
}

void AI::OnFirstFrame() {
    if (!target) {
        if (FPSPlayer* player = GetSceneObject().GetScene().FindComponent<FPSPlayer>()) {
            target = &player->GetTransform();
        }
    }
}

void AI::OnFrame() {
    const Transform* aim = target.Get();
    if (aim == nullptr) {
        return;
    }
    // The target may be a child of the player's object. A target without a player is still shot at
    // but takes no damage.
    FPSPlayer* player = aim->GetSceneObject().GetComponentInParent<FPSPlayer>();
    const bool wasVisible = targetVisible;
    Sense(math::Distance(GetTransform().GetPosition(), aim->GetPosition()), player);
    if (pursueTarget) {
        TurnToward(aim->GetPosition());
    }
    if (!targetVisible) {
        return;
    }
    if (!wasVisible) {
        next_shot_ = Time::Now() + fireRate;
    } else if (Time::Now() >= next_shot_) {
        // Counted from the due time, not from now, so late frames do not slow the rate: due at
        // 10.0 and fired at 10.03, the next is due at 12.0.
        next_shot_ += fireRate;
        Fire(player);
    }
}

// Stopping the routines can cut FlashMuzzle off during its wait, so the flash is hidden here too.
void AI::OnDisable() {
    targetVisible = false;
    if (muzzleFlash) {
        muzzleFlash->SetActive(false);
    }
}

void AI::Sense(float distance, const FPSPlayer* player) {
    const bool alive = player == nullptr || !player->IsDead();
    heardTarget = distance <= listenRange;
    heardPlayer = heardTarget && player != nullptr;
    pursueTarget = alive && distance <= attackRange;
    targetVisible = pursueTarget && distance <= shootRange;
}

void AI::TurnToward(const Vec3& point) {
    Transform& self = GetTransform();
    Vec3 toward = point - self.GetPosition();
    toward.y = 0.0f;
    // A target straight above or below leaves no direction to turn to.
    if (math::Length(toward) <= 0.0f) {
        return;
    }
    self.SetRotation(math::Slerp(self.GetRotation(), math::LookRotation(toward), turnSpeed * Time::Delta()));
}

void AI::Fire(FPSPlayer* player) {
    if (fireSound) {
        fireSound->PlayOneShot(fireSound->GetClip());
    }
    if (muzzleFlash) {
        StartRoutine(FlashMuzzle(), "FlashMuzzle");
    }
    if (player != nullptr && Random::Value() < hitChance) {
        player->ApplyDamage(damagePerHit);
    }
}

Routine AI::FlashMuzzle() {
    muzzleFlash->SetActive(true);
    co_await WaitForSeconds{muzzleFlashTime};
    // Tested again because the flash object may have gone during the wait.
    if (muzzleFlash) {
        muzzleFlash->SetActive(false);
    }
}

}  // namespace platform
