// The player's rifle: its configuration and state, the per-frame control, shots paced on the audio clock,
// hit resolution, reloads, the view kick and the shot's effects.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitWeapon.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Animation;
class AmmoDisplay;
class AudioClip;
class AudioSource;
class CameraControl;
class CapsuleCollider;
class FPSPlayer;
class FPSWalker;
class Ironsights;
class Light;
class Material;
class MouseLook;
class ObjectPool;
class ParticleSystem;
class PlayerWeapons;
class Renderer;
class WeaponEffects;
class WeaponPivot;
}  // namespace platform

class InputControl;

// On each rifle object, a slot of the kit's weapon list. Each rifle carries its own firing numbers; the
// store's rifle number only picks the slot. Shots are instant rays cast from the main camera; a hit on a
// character's body part first asks BulletTimeEffect whether the shot plays as a slow-motion bullet.
class WeaponBehavior : public platform::KitWeapon {
public:
    using BulletTimeDelegate = bool(platform::WeaponEffects* weaponEffectsComponent,
                                    WeaponBehavior* weaponBehaviour, const platform::RaycastHit& hit,
                                    platform::SceneObject* bullet, float damageAmt,
                                    platform::Vec3 directionArg, platform::Vec3 playerPos,
                                    platform::Transform* myTransform, bool isPlayer, bool isExplosion);
    using WBFireOneShot = void();
    using WBBulletsUpdate = void(int totalBullets, int bulletsLeft);
    using WBReloading = void(bool startOrEnd);
    using FirstShotMissed = void();

    // NOTE: the five events are class-wide so that one set of subscribers (the level flow's, the zoom
    // slider's) follows whichever rifle is carried; subscribers remove their handlers when disabled. Each is
    // raised only when subscribed.
    // Asked on a hit on a character body part; true: the subscriber plays the shot as a slow-motion bullet
    // and applies its damage. With several handlers the last one's answer counts.
    static platform::Event<BulletTimeDelegate> BulletTimeEffect;
    static platform::Event<WBFireOneShot> onFireOneShot;      // at the start of every shot
    static platform::Event<WBBulletsUpdate> onBulletsUpdate;  // the clip count changed
    static platform::Event<WBReloading> onReloadingWeapon;    // true: a reload starts; false: its wait ended
    static platform::Event<FirstShotMissed> OnFirstShotMissed;  // a shot struck something that is no target

    // Layers and tags the scenes must use.
    static constexpr int kTyreLayer = 0;           // tyres, walls and destructibles
    static constexpr int kBreakableLayer = 1;      // breakables that are not walls
    static constexpr int kKitCharacterLayer = 13;  // characters driven by the kit's AI
    static constexpr int kCharacterLayer = 15;     // scripted characters
    static constexpr int kWaterLayer = 18;         // water surfaces
    static constexpr int kFleshLayer = 30;         // other scripted body parts
    static constexpr const char* kHeadTag = "Head";
    static constexpr const char* kFleshTag = "Flesh";
    static constexpr const char* kWaterTag = "Water";

    // Slow motion.
    platform::Ref<platform::Transform> bulletSlowMotion;  // the scene's slow-motion bullet, carried hidden
    bool isBulletTime = false;  // the last answer of BulletTimeEffect; the answer while it has no subscriber

    // References, taken when the rifle starts and when it is readied.
    platform::Ref<platform::SceneObject> playerObj;
    platform::Ref<platform::SceneObject> weaponObj;  // the weapon holder; carries the fire and reload sources
    platform::Ref<platform::SceneObject> ammoGuiObj;
    platform::Ref<platform::AmmoDisplay> AmmoText1;
    std::vector<platform::Ref<platform::AmmoDisplay>> AmmoText2;
    platform::Ref<platform::Transform> myTransform;
    platform::Ref<platform::Transform> mainCamTransform;
    platform::Ref<platform::FPSWalker> FPSWalkerComponent;
    platform::Ref<platform::PlayerWeapons> PlayerWeaponsComponent;
    platform::Ref<platform::Ironsights> IronsightsComponent;
    platform::Ref<platform::FPSPlayer> FPSPlayerComponent;
    platform::Ref<InputControl> InputComponent;
    platform::Ref<platform::MouseLook> MouseLookComponent;  // the game's touch look: recoil, dead zone
    platform::Ref<platform::WeaponEffects> WeaponEffectsComponent;
    platform::Ref<platform::CameraControl> CameraControlComponent;
    platform::Ref<platform::WeaponPivot> WeaponPivotComponent;
    platform::Ref<platform::SceneObject>
        weaponMesh;  // the visible rifle; its animation plays the rifle clips
    platform::Ref<platform::Animation> AnimationComponent;        // on the rifle: the sprint poses
    platform::Ref<platform::Animation> WeaponAnimationComponent;  // on weaponMesh
    platform::Ref<platform::Animation> CameraAnimationComponent;  // on the main camera: reload and melee
    platform::Vec3 initialWeaponMeshScale{1.0f};
    bool thirdpersonState = false;  // the mesh is shrunk away for the third-person view
    platform::Vec3 weaponMeshInitalPos{0.0f};
    platform::Ref<platform::CapsuleCollider> capsule;
    std::vector<platform::Ref<platform::AudioSource>> aSources;
    platform::Ref<platform::AudioSource> firefx;            // element 0: the fire sound
    platform::Ref<platform::AudioSource> otherfx;           // element 1: reload, ready and empty click
    platform::Ref<platform::AudioSource> autoFireAsource1;  // element 0 again
    platform::Ref<platform::AudioSource> autoFireAsource2;  // element 2: alternates with element 0
    int weaponNumber = 0;                                   // the rifle's slot in the weapon list

    // Ammunition, damage and reach.
    int ammo = 150;            // spare bullets outside the clip
    int bulletsLeft = 0;       // bullets in the clip
    int bulletsPerClip = 30;   // clip capacity
    int bulletsToReload = 50;  // bullets per reload step; the clip size means a magazine reload
    int maxAmmo = 999;
    int damage = 10;          // damage of one bullet hit
    float damageAmt = 0.0f;   // damage of the hit being resolved
    int force = 200;          // push given to struck rigid bodies
    float range = 100.0f;     // longest shot
    float fireRate = 0.097f;  // least seconds between shots
    int projectileCount = 1;  // rays per shot
    int hitCount = 0;         // body hits of the current shot; at most three flesh impacts show

    // Fire modes and readiness.
    bool useWeaponKick = true;
    bool fireModeSelectable = false;
    bool fireModeState = false;
    bool semiAuto = false;
    bool semiState = false;
    bool burstFire = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool burstState = false;
    int burstShotsFired = 0;
    bool burstHold = false;
    bool silentShots = false;
    bool initialSilentShots = false;
    bool fireableUnderwater = true;
    bool waterFireState = false;
    bool unarmed = false;
    bool doReload = true;
    bool nonReloadWeapon = false;
    float shootStartTime = -16.0f;  // game time of the last shot
    bool canShoot = true;
    bool sprintAnimState = false;  // the sprint pose clip plays forwards
    bool sprintState = false;      // the recovery timer runs since the rifle left the sprint pose
    bool shooting = false;         // a shot left in the last 0.2 seconds
    float recoveryTime = 0.0f;
    float recoveryTimeAmt = 0.0f;
    bool PistolSprintAnim = false;
    bool cantFireState = false;  // fire is up: one empty click per press
    float startTime = 0.0f;      // game time the rifle was last readied
    float readyTime = 0.6f;
    float readyTimeAmt = 0.0f;
    float offhandThrowReadyMod = 0.4f;
    bool isOffhandThrow = false;
    float readyAnimSpeed = 1.0f;
    float fireAnimSpeed = 1.0f;
    float fireAnimFadeSpeed = 0.1f;

    // Reload.
    float reloadTime = 1.75f;
    float reloadAnimSpeed = 1.15f;
    float shellRldAnimSpeed = 0.7f;
    float reloadLastTime = 1.2f;
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    float reloadStartTime = 0.0f;
    float reloadEndTime = 0.0f;
    float reloadLastStartTime = 0.0f;
    bool lastReload = false;
    bool sprintReloadState = false;

    // Weapon shading: tinted while the sun is hidden from the view.
    static constexpr platform::Vec4 kUnshaded{1.0f, 1.0f, 1.0f, 1.0f};
    bool shadeWeapon = false;
    bool manualShadingMode = false;
    bool shaded = false;
    platform::Ref<platform::Renderer> ignoreMeshShading;             // left untinted
    std::vector<platform::Ref<platform::Renderer>> shadedRenderers;  // their materials take the tint
    float updateInterval = 0.25f;
    float lastUpdate = 0.0f;
    platform::Vec3 litPos{0.0f};
    platform::Vec4 smoothedColor{1.0f};
    platform::Ref<platform::Transform> sunLightObj;
    platform::Vec4 shadeColor{0.5f, 0.5f, 0.5f, 1.0f};

    // Weapon roll with strafing, sway and bob.
    bool doWeaponRoll = true;
    float rollSmoothSpeed = 0.15f;
    float rollSwayAmt = 30.0f;
    float zoomRollBob = 6.0f;
    float walkRollBob = 1.5f;
    float sprintRollBob = 3.5f;
    float strafeRoll = 0.5f;
    float rollRot = 0.0f;
    float rollVel = 0.0f;
    float rollNeutralAngle = 0.0f;
    float rollBobAmt = 0.0f;
    float rollSmoothSpeedAmt = 0.0f;
    float initialRollAngle = 0.0f;
    float weapRollAmt = 1.0f;
    float strafeSmoothed = 0.0f;
    bool zoomIsBlock = false;
    float blockRoll = 30.0f;
    float backstabRoll = 30.0f;
    float horizontal = 0.0f;  // the walker's input axes, copied every frame
    float vertical = 0.0f;

    // Pose: the zoom the slider sets and the ironsights ease toward.
    float zoomFOV = 55.0f;
    float zoomSensitivity = 0.3f;
    platform::Vec3 gunAngleVel{0.0f};
    platform::Vec3 gunAnglesTarget{0.0f};
    platform::Vec3 gunAngles{0.0f};

    // Shot geometry.
    int bulletMask = 0;  // layers a shot can hit, bit n for layer n
    int liquidMask = 0;  // bulletMask without the water layer, beneath a water surface
    platform::Ref<platform::Transform> shotOrigin;
    platform::Vec3 origin{0.0f};
    float shotOriginDist = 0.5f;
    platform::Vec3 direction{0.0f};
    platform::Vec3 weaponLookDirection{0.0f};
    float shotSpread = 0.0f;  // sideways offset at one unit ahead
    float shotSpreadAmt = 0.0f;
    int bulletsJustFired = 0;  // shots of the current string

    // Kick and recoil.
    float kickUp = 7.0f;
    float kickSide = 2.0f;
    float kickRoll = 15.0f;
    float kickUpAmt = 0.0f;
    float kickSideAmt = 0.0f;
    float kickRollAmt = 20.0f;
    platform::Quat kickRotation{platform::math::kIdentity};
    float randZkick = 0.0f;
    bool useViewClimb = false;
    float viewClimbUp = 1.0f;
    float viewClimbSide = 1.0f;
    float viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f;
    float aimDirRecoilIncrease = 2.0f;

    // Muzzle flash, smoke and tracers.
    platform::Ref<platform::Transform> muzzleFlash;
    float muzzleFlashReduction = 6.5f;  // alpha lost per second of a fading flash
    platform::Vec4 muzzleFlashColor{1.0f, 1.0f, 1.0f, 0.0f};
    platform::Ref<platform::SceneObject> muzzleLightObj;
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100.0f;
    platform::Ref<platform::Renderer> muzzleRendererComponent;
    platform::Ref<platform::Light> muzzleLightComponent;
    platform::Ref<platform::ParticleSystem> barrelSmokeParticles;
    int barrelSmokeShots = 0;
    platform::Vec3 barrelSmokeOffset{0.0f};
    float barrelSmokeDuration = 0.35f;
    bool barrelSmokeActive = false;
    float smokeForward = 0.15f;
    bool useMuzzleSmoke = true;
    platform::Ref<platform::ParticleSystem> muzzleSmokeParticles;
    platform::Vec3 muzzleSmokeOffset{0.0f};
    platform::Vec4 muzzleSmokeColor{1.0f};
    float muzzleSmokeAlpha = 0.25f;
    bool useTracers = true;
    platform::Vec3 tracerOffset{0.0f};
    float tracerDist = 0.0f;
    float tracerSwimDist = 0.0f;

    // Shells.
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    platform::Ref<platform::SceneObject> shell;
    platform::Vec3 shellEjectDirection{0.0f};
    platform::Ref<platform::Transform> shellEjectPosition;
    platform::Ref<platform::Transform> shellEjectPositionZoom;
    platform::Vec3 shellScale{1.0f};
    float shellEjectDelay = 0.0f;
    float shellForce = 0.2f;
    float shellUp = 0.75f;
    float shellSide = 1.0f;
    float shellForward = 0.1f;
    float shellRotateUp = 0.25f;
    float shellRotateSide = 0.25f;
    int shellDuration = 5;

    // Audio, and the audio-clock scheduler of the fire sound.
    std::shared_ptr<const platform::AudioClip> fireSnd;
    std::shared_ptr<const platform::AudioClip> reloadSnd;
    std::shared_ptr<const platform::AudioClip> reloadLastSnd;
    std::shared_ptr<const platform::AudioClip> noammoSnd;
    std::shared_ptr<const platform::AudioClip> readySnd;
    float fireVol = 0.9f;
    double nextFireTime = 0.0;
    double lastFireTime = 0.0;
    double schedulingTime = 0.1;  // a shot may be scheduled this far ahead of its due time
    double firingPauseMinimumTime = 0.05;
    double time = 0.0;            // clock reading of the current shot
    double oldTime = 0.0;         // audio clock sampled while fire is up
    float oldTimeChecked = 0.0f;  // game time of that sample
    bool audioDisabled = false;   // the audio clock stood still: game time paces the shots
    bool curAutofireAsource = false;
    float firePitch = 1.0f;

    void InitializeWeapon() override;
    bool CheckForReload() override;
    void CancelWeaponPull() override {}
    float ZoomFov() const override { return zoomFOV; }
    // Schedules the fire sound at `playTime` on the audio clock, alternating two sources so that fast
    // shots overlap cleanly.
    void PlayerAltAutoFireSources(double playTime);
    bool IsMagazineReload() const { return bulletsToReload == bulletsPerClip; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    // The weapon's roll, after every per-frame call so that it sees this frame's placement.
    void OnLateFrame() override;

private:
    // Per-frame control.
    void TakeReferences();
    void TakeAudioSources();
    void UpdatePitches() const;
    void FadeMuzzleFlash();
    void FadeMuzzleLight();
    bool IsFireHeld() const;
    bool IsSwitching() const;
    void ControlReload();
    void CancelReload();
    void ControlSprintPose();
    void Recover();
    void ControlFireMode();
    void ControlEmptyClick();
    void ControlFiring();
    void ControlBurst();
    void UpdateAmmoDisplay() const;
    void UpdateGunAngles();
    void UpdateOrigin();
    void UpdateAimRay();
    void FollowViewMode();
    void CollectShadedMaterials();
    void ShadeWeapon();
    void BlendShade(const platform::Vec4& toward, float fraction);
    float SprintClipTime() const;
    void PlaySprintPose();
    void RollWeapon();

    // Firing and hit resolution.
    void Fire();
    bool HasAmmunition() const;
    bool ReloadAllowsShot() const;
    bool IsReady() const;
    bool PaceOnAudioClock();
    platform::Routine FireOneShot();
    void CastBullet();
    platform::Vec3 SprayDirection();
    void HitObject(const platform::RaycastHit& hit, platform::Vec3 directionArg, bool isSecondCast);
    void HitScriptedCharacter(const platform::RaycastHit& hit, platform::Vec3 directionArg, bool asked);
    void HitKitCharacter(const platform::RaycastHit& hit, platform::Vec3 directionArg);
    bool HitDestructible(platform::SceneObject& object);
    void NoteHit() const;  // the player's hit-time update, for a hit marker
    bool AskBulletTime(const platform::RaycastHit& hit, platform::Vec3 directionArg);
    void ShowImpact(const platform::RaycastHit& hit);
    void ShowTracer() const;
    void PlayClick() const;
    void AbandonStepReload();
    bool IsReloading() const;
    void StopReload();

    // Reload, recoil and effects.
    platform::Routine Reload();
    void LoadBatch();
    void PlayStepReloadSound();
    void WeaponKick();
    void MuzzFlash();
    platform::Routine SpawnShell();
    platform::Routine BarrelSmoke();
    void PlaceSmoke(platform::ParticleSystem& smoke, const platform::Vec3& offset, bool sideways) const;
    void StartReload();
};
