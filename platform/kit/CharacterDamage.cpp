/*
 * Takes damage off a character until it dies, then runs the death once, in a fixed order: the AI
 * stops, the pose is taken, the killing hit pushes the body, listeners are told and removal is
 * scheduled.
 */
#include "platform/kit/CharacterDamage.h"

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/AI.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

constexpr float kDeathFade = 0.2f;  // seconds the death clip takes to blend in

}  // namespace

Event<void()> CharacterDamage::OnCharacterDied;

void CharacterDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& /*attackerPos*/,
                                  Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                  Rigidbody* hitBody, float bodyForce) {
    if (dead_) {
        return;
    }
    hitPoints -= damage;
    if (hitPoints <= 0.0f) {
        Die(attackDir, hitBody, bodyForce);
    }
}

void CharacterDamage::OnCreate() {
    if (!aiComponent) {
        aiComponent = GetSceneObject().GetComponent<AI>();
    }
}

void CharacterDamage::Die(const Vec3& attackDir, Rigidbody* hitBody, float bodyForce) {
    // Set before anything else, so damage dealt by a listener of OnCharacterDied cannot start a
    // second death.
    dead_ = true;
    // Drops the overshoot: 40 points hit for 60 end at 0, not -20.
    hitPoints = 0.0f;
    if (AI* ai = aiComponent.Get()) {
        // Routines are stopped before the AI is disabled; its OnDisable then hides a muzzle flash
        // left showing.
        ai->StopAllRoutines();
        ai->SetEnabled(false);
    }
    TakeDeathPose();
    if (hitBody != nullptr && bodyForce > 0.0f) {
        hitBody->AddForce(math::Normalized(attackDir) * bodyForce, ForceMode::Impulse);
    }
    OnCharacterDied.Raise();
    // A delay of 0 still removes the body; only a negative one keeps it.
    if (removeBodyDelay >= 0.0f) {
        GetSceneObject().GetScene().Destroy(GetSceneObject(), removeBodyDelay);
    }
}

void CharacterDamage::TakeDeathPose() {
    if (!deathClip.empty()) {
        Animation* animation = GetSceneObject().GetComponentInChildren<Animation>();
        // A missing Animation or a clip that does not start falls through to the flat pose.
        if (animation != nullptr && animation->CrossFade(deathClip, kDeathFade)) {
            return;
        }
        Log::Warning("CharacterDamage on '" + GetSceneObject().GetPath() + "': no death clip '" + deathClip +
                     "' to play; the character falls flat instead");
    }
    GetTransform().Rotate(Vec3(-90.0f, 0.0f, 0.0f));
}

}  // namespace platform
