// The AI of a kit-driven enemy: it notices the player within its ranges, turns to them and shoots.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

class AudioSource;
class CharacterDamage;
class FPSPlayer;

// Enabled while the character lives and acts; its CharacterDamage disables it at death. The ranges start at
// 0, so an enemy stays quiet until it is alerted: the game raises its shoot and attack ranges then.
//
// Every frame, with d the distance to the target: the target is heard within `listenRange`; it is pursued
// (the enemy turns toward it) within `attackRange`; it is in sight within both `attackRange` and
// `shootRange`. While a living target is in sight the enemy fires every `fireRate` seconds of game time, the
// first shot `fireRate` after it came into sight: the shot sounds, the muzzle flash shows for
// `muzzleFlashTime`, and with chance `hitChance` the player takes `damagePerHit`. With the defaults (a shot
// every 2 s, half of them hitting for 10) a passive player at 100 hit points lasts about 40 seconds.
class AI : public Component {
public:
    Ref<CharacterDamage> characterDamage;  // this character's hit points; the one on the same object if empty
    Ref<Transform> target;                 // what the enemy shoots at; the scene's player when left empty
    float listenRange = 20.0f;             // the target is heard within this distance
    float shootRange = 0.0f;               // the target can be shot within this distance
    float attackRange = 0.0f;              // the target is pursued within this distance
    bool pursueTarget = false;             // the target is pursued
    bool targetVisible = false;            // the target is in sight and being shot at
    bool heardTarget = false;              // the target is within hearing
    bool heardPlayer = false;              // the target is the player and within hearing
    float fireRate = 2.0f;                 // seconds between shots
    float hitChance = 0.5f;                // chance, 0..1, that a shot hits
    float damagePerHit = 10.0f;            // damage a hit does to the player
    float turnSpeed = 4.0f;                // fraction of the remaining turn made per second
    Ref<AudioSource> fireSound;            // played once for every shot
    Ref<SceneObject> muzzleFlash;          // shown for a moment with every shot
    float muzzleFlashTime = 0.05f;         // seconds the muzzle flash shows

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void Sense(float distance, const FPSPlayer* player);
    void TurnToward(const Vec3& point);
    void Fire(FPSPlayer* player);
    Routine FlashMuzzle();

    float next_shot_ = 0.0f;  // game time of the next shot while the target is in sight
};

}  // namespace platform
