/*
 * Flies a bullet to a hit that was already decided and deals the damage when it arrives.
 * SetAttributes stores the hit and starts the tweens; a contact or the end of the last tween then
 * leads to TargetHit, directly or through OnDestroy. The damage goes to the object stored with the
 * hit, whatever collider the bullet touches. isTargetHit and isDestroyMe, both set in TargetHit,
 * keep those routes from dealing it twice.
 */
#include "weapon/Bullet.h"

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/HitFeedback.h"
#include "weapon/WeaponBehavior.h"

platform::Event<Bullet::TimeScaleNormal> Bullet::OnTimeScaleNormal;

namespace {

constexpr int kClearedLayer = 0;  // a corpse's hit zones go here, out of every shot's mask

}  // namespace

void Bullet::OnFirstFrame() {
    StartRoutine(EnableBullet());
}

platform::Routine Bullet::EnableBullet() {
    co_await platform::WaitForSeconds{kMeshDelay};
    // The hit may come before the delay is over; showing the mesh then would undo the hiding done
    // in TargetHit.
    if (bulletMesh && !isTargetHit) {
        bulletMesh->SetActive(true);
    }
}

// The flight starts from the bullet's current position, so the bullet must be in place before this
// call.
void Bullet::SetAttributes(platform::WeaponEffects* weaponEffectsComponent_, const platform::RaycastHit& hit_,
                           float damageAmt_, platform::Vec3 directionArg_, platform::Vec3 playerPos_,
                           platform::Transform* myTransform_, bool isPlayer_, bool isExplosion_) {
    weaponEffectsComponent = weaponEffectsComponent_;
    hit = hit_;
    damageAmt = damageAmt_;
    directionArg = directionArg_;
    playerPos = playerPos_;
    myTransform = myTransform_;
    isPlayer = isPlayer_;
    isExplosion = isExplosion_;
    targetEnemy = hit.object;
    // A target gone before the launch still gets its flight: the arrival ends the slow motion.
    const platform::Vec3 from = GetTransform().GetPosition();
    const platform::Vec3 to = targetEnemy ? targetEnemy->GetTransform().GetPosition() : hit.point;
    const float distance = glm::length(to - from);
    // A bullet already at its target gets a zero direction instead of a division by zero.
    const platform::Vec3 toward = distance > 0.0f ? (to - from) / distance : platform::Vec3(0.0f);
    // The stop lies one eleventh of the way along: at a distance of 110 it is 10 from the start.
    const platform::Vec3 tenth = from + toward * (distance - distance / 1.1f);
    platform::SceneObject& self = GetSceneObject();
    platform::Tween::MoveTo(self, tenth, kApproachTime, 0.0f);
    // Ends at the same point as the move before it, so it adds no travel of its own.
    platform::Tween::MoveTo(self, tenth, kHoldTime, kHoldDelay);
    // The last move's end is the arrival: contacts may never come (a thin part, a target that moved).
    const platform::LifeToken life = GetLifeToken();
    // The callback holds a plain `this`, and the bullet may be destroyed before the tween ends.
    // The life token must therefore be tested before isTargetHit is read.
    platform::Tween::MoveTo(self, hit.point, kFinalTime, kFinalDelay, platform::TweenSpace::World,
                            platform::TweenEase::Linear, [this, weak = std::weak_ptr<const bool>(life)] {
                                if (!weak.expired() && !isTargetHit) {
                                    TargetHit(nullptr);
                                }
                            });
}

void Bullet::SetTimeScale(float t) {
    platform::Time::SetScale(t);
}

void Bullet::OnAnimationCompleteEvent(int state) {
    if (state == 1) {
        startBulletMovement = true;
    }
}

void Bullet::OnPhysicsStep() {
    if (isDestroyMe) {
        return;
    }
    if (hit.collider) {
        // Looks at the hit point mirrored through the bullet, so the model faces away from its
        // target: at 0 with the hit at 10, it looks at -10.
        GetTransform().LookAt(2.0f * GetTransform().GetPosition() - hit.point);
    }
    if (startBulletMovement && bulletTailObject) {
        bulletTailObject->SetActive(true);
    }
}

// Walks from the collider's own object up to the root, so a tag on any ancestor counts.
bool Bullet::IsPartOfPlayerRig(const platform::Collider& collider) const {
    for (const platform::Transform* step = &collider.GetTransform(); step != nullptr;
         step = step->GetParent()) {
        if (step->GetSceneObject().CompareTag(kPlayerTag)) {
            return true;
        }
    }
    return false;
}

void Bullet::OnCollisionEnter(const platform::Collision& collision) {
    // The player's own parts are dropped before `target` is set; otherwise OnDestroy would take
    // such a contact for a hit.
    if (!collision.collider || !collision.object || IsPartOfPlayerRig(*collision.collider)) {
        return;
    }
    target = collision.collider;
    if (isDestroyMe) {
        return;
    }
    if (collision.object->CompareTag(WeaponBehavior::kFleshTag)) {
        TargetHit(collision.collider.Get());
    } else {
        // No hit is lost here: `target` is set, so OnDestroy calls TargetHit and the stored target
        // still takes its damage.
        GetSceneObject().GetScene().Destroy(GetSceneObject());
    }
}

void Bullet::OnTriggerEnter(platform::Collider& other) {
    if (IsPartOfPlayerRig(other)) {
        return;
    }
    target = &other;
    // Raised ahead of the isDestroyMe test, so a trigger touched after the hit still announces
    // normal time.
    OnTimeScaleNormal.Raise();
    if (isDestroyMe) {
        return;
    }
    if (other.GetSceneObject().CompareTag(WeaponBehavior::kFleshTag)) {
        TargetHit(&other);
    } else {
        OnBulletCollision_Event.Raise();
        GetSceneObject().GetScene().Destroy(GetSceneObject());
    }
}

void Bullet::OnDestroy() {
    // Finishes a hit whose contact was not flesh. A bullet destroyed before any contact or arrival
    // has no `target` and deals no damage.
    if (!isTargetHit && target) {
        TargetHit(target.Get());
    }
    OnBulletDestroy_Event.Raise();
}

void Bullet::TargetHit(platform::Collider* /*collider*/) {
    // Both flags go up before damage and events run, so a contact or tween end that comes later
    // finds the bullet spent.
    isTargetHit = true;
    isDestroyMe = true;
    if (auto* rigidbody = GetSceneObject().GetComponent<platform::Rigidbody>()) {
        rigidbody->isKinematic = true;
    }
    for (platform::SceneObject* part : {bulletMesh.Get(), bulletTailObject.Get()}) {
        if (part != nullptr) {
            part->SetActive(false);
        }
    }
    // If the target is gone by now, damage, feedback and the collision event are all skipped and
    // the bullet only disappears.
    if (targetEnemy) {
        const bool headShot = targetEnemy->CompareTag(TarnCharacterDamage::kHeadTag);
        DamageTarget();
        HitFeedback::Play(headShot);
        // `head` and `body` are filled in by FindHitZones, on the TarnCharacterDamage path of
        // DamageTarget; otherwise they may be null, which ClearHitZone accepts.
        ClearHitZone(head.Get());
        ClearHitZone(body.Get());
        OnBulletCollision_Event.Raise();
        if (weaponEffectsComponent) {
            weaponEffectsComponent->ImpactEffects(hit.collider.Get(), hit.point, false, false, hit.normal);
        }
    }
    RemoveVisibleParts();
}

void Bullet::DamageTarget() {
    // CharacterDamage is looked for first and ends the method, so one hit is never dealt to both
    // kinds of component.
    if (auto* npc = targetEnemy->GetComponentInParent<platform::CharacterDamage>()) {
        targetCharacter_npc = npc;
        npc->ApplyDamage(damageAmt, directionArg, playerPos, myTransform.Get(), isPlayer, isExplosion,
                         nullptr, 0.0f);
        return;
    }
    auto* character = targetEnemy->GetComponentInParent<TarnCharacterDamage>();
    if (character == nullptr) {
        return;
    }
    targetCharacter = character;
    FindHitZones(*character);
    character->ApplyDamage(damageAmt, directionArg, playerPos, myTransform.Get(), isPlayer, isExplosion,
                           nullptr, 0.0f);
}

// Finds both zones from the one that was struck: from the head it searches upwards for the body's
// capsule, from the body it searches down through the first child for the head's. The zone not
// struck stays null if no capsule turns up.
void Bullet::FindHitZones(TarnCharacterDamage& character) {
    platform::Transform& struck = targetEnemy->GetTransform();
    if (targetEnemy->CompareTag(TarnCharacterDamage::kHeadTag)) {
        // Recorded before the damage, so whoever hears of the death sees the head shot.
        character.hitHeadShot = true;
        head = targetEnemy;
        // Starting at the parent keeps the head's own capsule from being taken for the body.
        platform::Transform* parent = struck.GetParent();
        auto* capsule = parent != nullptr
                            ? parent->GetSceneObject().GetComponentInParent<platform::CapsuleCollider>()
                            : nullptr;
        body = capsule != nullptr ? &capsule->GetSceneObject() : nullptr;
        return;
    }
    platform::Transform* child = struck.GetChildCount() > 0 ? struck.GetChild(0) : nullptr;
    auto* capsule = child != nullptr
                        ? child->GetSceneObject().GetComponentInChildren<platform::CapsuleCollider>()
                        : nullptr;
    head = capsule != nullptr ? &capsule->GetSceneObject() : nullptr;
    body = targetEnemy;
}

void Bullet::ClearHitZone(platform::SceneObject* zone) const {
    if (zone == nullptr) {
        return;
    }
    zone->SetLayer(kClearedLayer);
    // A zone without a capsule still changes layer.
    if (auto* capsule = zone->GetComponent<platform::CapsuleCollider>()) {
        capsule->SetEnabled(false);
    }
}

void Bullet::RemoveVisibleParts() {
    // Must come before the loop: should the search return the bullet's own renderer too, the
    // enabled test skips it and the bullet object itself is not scheduled for removal.
    if (auto* own = GetSceneObject().GetComponent<platform::MeshRenderer>()) {
        own->SetEnabled(false);
    }
    for (platform::MeshRenderer* renderer :
         GetSceneObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        if (renderer->IsEnabled()) {
            GetSceneObject().GetScene().Destroy(renderer->GetSceneObject(), kRemoveDelay);
        }
    }
}
