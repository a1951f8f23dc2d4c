// The slow-motion bullet of bullet time: flies from the rifle to the shot's hit point with its own camera
// and applies the shot's damage when it arrives.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Camera;
class CharacterDamage;
class Collider;
class WeaponEffects;
}  // namespace platform

class TarnCharacterDamage;

// Carried hidden by the rifle; the level flow detaches and shows it, then calls SetAttributes. Three queued
// moves carry it: a tenth of the way in 3 s, a hold, the rest in 1 s from 5 s. Its flight clip (played when
// shown) sets the global time scale and starts the movement phase.
//
// The hit is delivered exactly once: on a contact with flesh, on the destruction of the bullet, or when the
// last move reaches the hit point, whichever comes first. A kinematic bullet is not swept, so a thin part or
// a target that moved would otherwise be passed and the level would wait for ever. Contacts with the
// player's own rig (the object tagged "Player" and everything under it) are not the flight's business.
class Bullet : public platform::Component, public platform::ContactListener {
public:
    using TimeScaleNormal = void();
    using Notification = void();
    // NOTE: class-wide: raised on every trigger contact of any bullet; nothing in the game subscribes.
    static platform::Event<TimeScaleNormal> OnTimeScaleNormal;

    static constexpr float kApproachTime = 3.0f;  // seconds to the first tenth of the way
    static constexpr float kHoldDelay = 4.0f;     // the holding move's delay and duration
    static constexpr float kHoldTime = 13.0f;
    static constexpr float kFinalDelay = 5.0f;  // the last move's delay and duration
    static constexpr float kFinalTime = 1.0f;
    static constexpr float kMeshDelay = 0.2f;    // the mesh shows this long after the bullet
    static constexpr float kRemoveDelay = 3.0f;  // visible parts go this long after the hit
    static constexpr const char* kPlayerTag = "Player";

    platform::Ref<platform::Camera> cam;  // renders the flight; not read here
    platform::Ref<platform::SceneObject> targetEnemy;
    bool isDestroyMe = false;
    bool startBulletMovement = false;
    platform::Ref<platform::SceneObject> bulletMesh;
    platform::Ref<platform::SceneObject> bulletTailObject;
    platform::Event<Notification> OnBulletCollision_Event;
    platform::Event<Notification> OnBulletDestroy_Event;
    platform::RaycastHit hit;
    platform::Ref<platform::WeaponEffects> weaponEffectsComponent;
    float damageAmt = 0.0f;
    platform::Vec3 directionArg{0.0f};
    platform::Vec3 playerPos{0.0f};
    platform::Ref<platform::Transform> myTransform;
    bool isPlayer = false;
    bool isExplosion = false;
    bool isTargetHit = false;
    platform::Ref<platform::Collider> target;
    platform::Ref<platform::CharacterDamage> targetCharacter_npc;
    platform::Ref<TarnCharacterDamage> targetCharacter;
    platform::Ref<platform::SceneObject> head;
    platform::Ref<platform::SceneObject> body;

    // Takes the shot over and queues the three moves, in game time from now.
    void SetAttributes(platform::WeaponEffects* weaponEffectsComponent_, const platform::RaycastHit& hit_,
                       float damageAmt_, platform::Vec3 directionArg_, platform::Vec3 playerPos_,
                       platform::Transform* myTransform_, bool isPlayer_, bool isExplosion_);
    // Called by the flight clip only.
    void SetTimeScale(float t);
    // Called by the flight clip: state 1 begins the movement phase.
    void OnAnimationCompleteEvent(int state);
    // Applies the hit to targetEnemy, once; the argument is not used.
    void TargetHit(platform::Collider* collider);

    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    platform::Routine EnableBullet();
    bool IsPartOfPlayerRig(const platform::Collider& collider) const;
    void DamageTarget();
    void FindHitZones(TarnCharacterDamage& character);
    void ClearHitZone(platform::SceneObject* zone) const;
    void RemoveVisibleParts();
};
