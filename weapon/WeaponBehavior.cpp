/*
 * Runs a first-person weapon: it times and resolves shots, moves rounds from the reserve (ammo)
 * into the clip (bulletsLeft), and drives the poses, recoil and effects that go with them. Each
 * frame first settles whether the weapon is up (canShoot) and whether a reload must start or stop,
 * then turns the trigger into calls of Fire according to the fire mode. Fire applies the remaining
 * tests and starts FireOneShot, which spends a round and sends each pellet through CastBullet and
 * HitObject. Reloading runs as a named routine, so that a shot, a sprint or a weapon switch can
 * break it off. The reload flag sits on the Ironsights component, and OnCreate must have taken the
 * references before the rest works.
 */
#include "weapon/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "input/InputControl.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/kit/AI.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/AppleFall.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/LocationDamage.h"
#include "platform/kit/MineExplosion.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ShellEjection.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/kit/WeaponPivot.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "targets/BurstTire.h"
#include "targets/LocationDamageModified.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/HitFeedback.h"

using platform::Time;
using platform::Vec3;

// Static members, so a subscriber hears whichever weapon raises them. BulletTimeEffect differs
// from the others in that AskBulletTime uses the answer it returns.
platform::Event<WeaponBehavior::BulletTimeDelegate> WeaponBehavior::BulletTimeEffect;
platform::Event<WeaponBehavior::WBFireOneShot> WeaponBehavior::onFireOneShot;
platform::Event<WeaponBehavior::WBBulletsUpdate> WeaponBehavior::onBulletsUpdate;
platform::Event<WeaponBehavior::WBReloading> WeaponBehavior::onReloadingWeapon;
platform::Event<WeaponBehavior::FirstShotMissed> WeaponBehavior::OnFirstShotMissed;

namespace {

constexpr const char* kReloadRoutine = "Reload";
constexpr const char* kShotRoutine = "FireOneShot";
constexpr const char* kTintColor = "_TintColor";
constexpr float kCleared = -16.0f;            // a reload time that lies long past
constexpr float kShootingWindow = 0.2f;       // `shooting` holds this long after a shot
constexpr float kLevelSettleTime = 2.0f;      // no reload or ready sequence this soon after the level loads
constexpr float kAimSmoothTime = 0.14f;       // the weapon's aim angles follow their target this fast
constexpr float kClockSampleEvery = 2.0f;     // seconds between samples of the audio clock while fire is up
constexpr float kFleshImpactPullBack = 0.2f;  // a flesh impact shows this far in front of the wound
// Flesh impacts shown for one shot at most. FireOneShot sets hitCount back to zero, and further
// pellets still do their damage without an effect.
constexpr int kMaxFleshImpacts = 3;
constexpr float kClipFade = 0.35f;

float Now() {
    return Time::Now();
}

// Rewinds `clip` and fades to it at `speed`; a missing component or clip plays nothing.
void PlayClip(platform::Animation* animation, const std::string& clip, float speed, float fade) {
    if (animation == nullptr || animation->GetState(clip) == nullptr) {
        return;
    }
    animation->Rewind(clip);
    animation->GetState(clip)->SetSpeed(speed);
    animation->CrossFade(clip, fade);
}

// Sets the speed without starting the clip.
void SetClipSpeed(platform::Animation* animation, const std::string& clip, float speed) {
    if (animation != nullptr && animation->GetState(clip) != nullptr) {
        animation->GetState(clip)->SetSpeed(speed);
    }
}

// One-shot at full loudness whatever the source's own volume.
void PlayFullVolume(platform::AudioSource* source, const std::shared_ptr<const platform::AudioClip>& clip) {
    // Dividing by the source's volume cancels it: at a volume of 0.5 the scale is 2, and 0.5 times
    // 2 is 1. A silent source is skipped, which also keeps the division away from zero.
    if (source != nullptr && clip && source->GetVolume() > 0.0f) {
        source->PlayOneShot(clip, 1.0f / source->GetVolume());
    }
}

platform::Material* MaterialOf(platform::Renderer* renderer) {
    return renderer != nullptr ? &renderer->GetMaterial() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up

void WeaponBehavior::OnCreate() {
    // Goes first because the steps below read what it fills in: the player, the ammo display, the
    // weapon holder and the weapon list.
    TakeReferences();
    if (weaponMesh) {
        // Taken before anything moves or shrinks the mesh. RollWeapon eases the zoomed mesh back
        // to this position, and FollowViewMode restores this scale on leaving third person.
        weaponMeshInitalPos = weaponMesh->GetTransform().GetLocalPosition();
        initialWeaponMeshScale = weaponMesh->GetTransform().GetLocalScale();
    }
    if (FPSPlayerComponent && !FPSPlayerComponent->showAmmo && AmmoText1 && AmmoText1->text) {
        AmmoText1->text->SetEnabled(false);
    }
    TakeAudioSources();
    // Must come before CollectShadedMaterials, which recognises the flash by this reference and
    // leaves it out of the shading.
    if (muzzleFlash) {
        muzzleRendererComponent = muzzleFlash->GetSceneObject().GetComponent<platform::Renderer>();
    }
    CollectShadedMaterials();
    if (muzzleLightObj) {
        muzzleLightComponent = muzzleLightObj->GetComponent<platform::Light>();
    }
    if (unarmed) {
        return;
    }
    if (muzzleRendererComponent) {
        muzzleRendererComponent->SetEnabled(false);
        muzzleFlashColor = MaterialOf(muzzleRendererComponent.Get())->GetColor(kTintColor);
    }
    if (muzzleLightComponent) {
        muzzleLightComponent->SetEnabled(false);
    }
    // A clip set to 40 rounds with room for 30 starts with 30. std::clamp needs an upper bound no
    // lower than the lower one, so bulletsPerClip must not be negative.
    bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
    // Alpha the flash loses per second in FadeMuzzleFlash. MuzzFlash starts it at 0.5 at most, so
    // it is gone after about 0.08 s at 6.5, 0.14 s at 3.5 and 0.25 s at 2. ControlFireMode writes
    // the same values when the mode changes, so the two places must agree.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : (semiAuto ? 3.5f : 6.5f);
    // The bullet's mask without the water layer: the second ray that CastBullet sends from a water
    // surface must not stop at that surface again.
    liquidMask = static_cast<int>(static_cast<platform::LayerMask>(bulletMask) &
                                  ~platform::Physics::LayerBit(kWaterLayer));
    // Puts the last shot one second before time zero, so with a fireRate below a second the tests
    // on time since the last shot pass from the start.
    shootStartTime = -1.0f;
    shotSpreadAmt = shotSpread;
    // Starting on the target leaves UpdateGunAngles no gap to ease over in the first frame.
    gunAngles = gunAnglesTarget;
    if (weaponMesh) {
        initialRollAngle = weaponMesh->GetTransform().GetLocalEulerAngles().z;
    }
    myTransform->SetLocalEulerAngles(gunAngles);
    // A negative speed runs the clip back towards its start, the raised pose. PlaySprintPose uses
    // the same trick to leave a sprint.
    SetClipSpeed(AnimationComponent.Get(), "RifleSprinting", -1.5f);
    if (PistolSprintAnim) {
        SetClipSpeed(AnimationComponent.Get(), "PistolSprinting", -1.5f);
    }
    SetClipSpeed(WeaponAnimationComponent.Get(), "Fire", fireAnimSpeed);
    SetClipSpeed(WeaponAnimationComponent.Get(), "Ready", readyAnimSpeed);
    SetClipSpeed(WeaponAnimationComponent.Get(), "Reload", reloadAnimSpeed);
    if (!IsMagazineReload()) {
        SetClipSpeed(WeaponAnimationComponent.Get(), "Neutral", 1.5f);
    }
    initialSilentShots = silentShots;
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    // Seconds that IsReady waits once the weapon leaves the sprint pose. The pistol clip waits
    // half as long, and PlaySprintPose also runs it twice as fast, at 4 against 2.
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
}

// Walks from the main camera to the player and on to the player's own components. Where a link is
// missing, the steps that hang on it are skipped and their references keep their earlier values.
// InitializeWeapon calls this again, so it must stay repeatable.
void WeaponBehavior::TakeReferences() {
    myTransform = &GetTransform();
    platform::Camera* camera = platform::Camera::Main();
    if (camera != nullptr) {
        mainCamTransform = &camera->GetTransform();
        CameraControlComponent = camera->GetSceneObject().GetComponent<platform::CameraControl>();
        CameraAnimationComponent = camera->GetSceneObject().GetComponent<platform::Animation>();
    }
    if (CameraControlComponent) {
        playerObj = CameraControlComponent->playerObj;
        weaponObj = CameraControlComponent->weaponObj;
    }
    AnimationComponent = GetSceneObject().GetComponent<platform::Animation>();
    if (weaponMesh) {
        WeaponAnimationComponent = weaponMesh->GetComponent<platform::Animation>();
    }
    if (playerObj) {
        FPSPlayerComponent = playerObj->GetComponent<platform::FPSPlayer>();
        capsule = playerObj->GetComponent<platform::CapsuleCollider>();
    }
    if (FPSPlayerComponent) {
        FPSWalkerComponent = FPSPlayerComponent->walker;
        IronsightsComponent = FPSPlayerComponent->ironsights;
        PlayerWeaponsComponent = FPSPlayerComponent->playerWeapons;
        // The cast gives null when the player's input is of another type, and IsFireHeld then
        // reports the trigger as released.
        InputComponent = dynamic_cast<InputControl*>(FPSPlayerComponent->input.Get());
        MouseLookComponent = FPSPlayerComponent->mouseLook;
        WeaponEffectsComponent = FPSPlayerComponent->weaponEffects;
        WeaponPivotComponent = FPSPlayerComponent->weaponPivot;
    }
    // A scene names the rig's parts once: the weapon list sits on the weapon holder, the effects anywhere.
    if (!PlayerWeaponsComponent && weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<platform::PlayerWeapons>();
    }
    if (!WeaponEffectsComponent) {
        WeaponEffectsComponent = GetSceneObject().GetScene().FindComponent<platform::WeaponEffects>();
    }
    if (PlayerWeaponsComponent) {
        ammoGuiObj = PlayerWeaponsComponent->ammoGuiObj;
    }
    if (ammoGuiObj) {
        AmmoText1 = ammoGuiObj->GetComponent<platform::AmmoDisplay>();
        // Emptied first, since a second call would otherwise add the same displays again and shift
        // what UpdateAmmoDisplay finds at index 1.
        AmmoText2.clear();
        for (platform::AmmoDisplay* display : ammoGuiObj->GetComponentsInChildren<platform::AmmoDisplay>()) {
            AmmoText2.emplace_back(display);
        }
    }
}

// Gathers the renderers that BlendShade tints. The muzzle flash has a fading tint of its own and
// stays out, as does the renderer named by ignoreMeshShading.
void WeaponBehavior::CollectShadedMaterials() {
    if (PlayerWeaponsComponent) {
        shadeColor = PlayerWeaponsComponent->shadeColor;
        sunLightObj = PlayerWeaponsComponent->sunLightObj;
    }
    shadedRenderers.clear();
    if (!weaponMesh) {
        return;
    }
    for (platform::Renderer* renderer : weaponMesh->GetComponentsInChildren<platform::Renderer>(true)) {
        if (renderer != ignoreMeshShading.Get() && renderer != muzzleRendererComponent.Get()) {
            shadedRenderers.emplace_back(renderer);
        }
    }
}

// The order of the sources on the holder decides their use: the first and third take turns with
// the shots, the second plays reloads and clicks. firefx is set together with both auto-fire
// sources, so testing firefx alone is enough before using any of the three.
void WeaponBehavior::TakeAudioSources() {
    aSources.clear();
    if (weaponObj) {
        for (platform::AudioSource* source : weaponObj->GetComponents<platform::AudioSource>()) {
            aSources.emplace_back(source);
        }
    }
    if (aSources.size() < 3) {
        platform::Log::Warning("WeaponBehavior on " + GetSceneObject().GetPath() +
                               ": the weapon holder needs three audio sources (fire, reload, second fire); "
                               "the rifle plays no sound");
        return;
    }
    firefx = aSources[0];
    otherfx = aSources[1];
    autoFireAsource1 = aSources[0];
    autoFireAsource2 = aSources[2];
    firefx->SetClip(fireSnd);
}

// Prepares the weapon when it is taken in hand. The references are always refreshed, but only
// during a switch does it drop a leftover reload, snap to the aim angles and start the ready time
// that IsReady waits out.
void WeaponBehavior::InitializeWeapon() {
    TakeReferences();
    TakeAudioSources();
    if (firefx) {
        firefx->SetSpatialBlend(0.0f);
        firefx->SetStereoPan(0.0f);
        autoFireAsource2->SetClip(fireSnd);
    }
    // PaceOnAudioClock treats a gap longer than this as a pause in fire and restarts its schedule
    // from the present.
    firingPauseMinimumTime = fireRate;
    // A weapon that fires straight from its reserve is hidden once the reserve is empty, unless
    // nonReloadWeapon exempts it. OnFrame repeats the test, so running dry in hand has the same
    // effect.
    if (!unarmed && !doReload && !nonReloadWeapon && ammo <= 0 && FPSWalkerComponent) {
        FPSWalkerComponent->hideWeapon = true;
    }
    if (unarmed || (ammo <= 0 && !doReload) || Time::SinceSceneLoaded() <= kLevelSettleTime ||
        !IsSwitching()) {
        return;
    }
    StopReload();
    startTime = Now();
    gunAngles = gunAnglesTarget;
    myTransform->SetLocalEulerAngles(gunAngles);
    if (!IsMagazineReload() && WeaponAnimationComponent) {
        WeaponAnimationComponent->SetPlayAutomatically(true);
        // Normalized time 1 is the end of a clip, so neither one resumes halfway from the last
        // time the weapon was used.
        for (const char* clip : {"Ready", "Fire"}) {
            if (platform::AnimationState* state = WeaponAnimationComponent->GetState(clip)) {
                state->SetNormalizedTime(1.0f);
            }
        }
    }
    // The flag is spent by this one use: coming back from an offhand throw scales the ready time
    // and skips both the ready sound and the ready clip.
    if (isOffhandThrow) {
        isOffhandThrow = false;
        readyTimeAmt = readyTime * offhandThrowReadyMod;
        return;
    }
    readyTimeAmt = readyTime;
    PlayFullVolume(otherfx.Get(), readySnd);
    // PlayerWeaponsComponent needs no test here, because IsSwitching returned true above and does
    // so only when it is set.
    if (!PlayerWeaponsComponent->offhandThrowActive) {
        PlayClip(WeaponAnimationComponent.Get(), "Ready", readyAnimSpeed, kClipFade);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Per-frame control

void WeaponBehavior::OnFrame() {
    const bool alive = FPSPlayerComponent && !FPSPlayerComponent->IsDead();
    if (Time::Scale() > 0.0f && Time::Delta() > 0.0f) {
        if (FPSWalkerComponent) {
            horizontal = FPSWalkerComponent->inputX;
            vertical = FPSWalkerComponent->inputY;
            if (!doReload && !nonReloadWeapon && ammo < 1) {
                FPSWalkerComponent->hideWeapon = true;
            }
        }
        // The look direction has to be fresh before a shot later in the frame reads it for the
        // ray, the tracer and the smoke.
        UpdateAimRay();
        FollowViewMode();
        ShadeWeapon();
        UpdateOrigin();
        UpdateAmmoDisplay();
        if (!unarmed) {
            if (alive) {
                // True for reloadLastTime seconds after the closing batch of a step reload.
                // AbandonStepReload ends it early by moving the start time to -16.
                lastReload = Now() < reloadLastStartTime + reloadLastTime;
                // Runs before ControlSprintPose because it may end a reload, and the reload flag
                // is one of the things that decide canShoot there. PlaySprintPose in turn reads
                // both results.
                ControlReload();
                ControlSprintPose();
                ControlEmptyClick();
                ControlFireMode();
                // A long enough gap ends the string of shots, and with it the growth of spread and
                // recoil. At a fireRate of 0.1 that takes 0.3 s without a shot.
                if (Now() - shootStartTime > fireRate + kShootingWindow) {
                    bulletsJustFired = 0;
                }
            }
            PlaySprintPose();
        }
    }
    // Placed before the return for a stopped clock, so that a pause also brings the pitch of the
    // sounds down to zero.
    UpdatePitches();
    if (Time::Scale() <= 0.0f) {
        return;
    }
    if (!unarmed && alive) {
        FadeMuzzleFlash();
        FadeMuzzleLight();
        if (InputComponent && InputComponent->reloadPress && !IsReloading() && ammo > 0 && doReload &&
            bulletsLeft < bulletsPerClip && Now() - shootStartTime > fireRate && !IsFireHeld()) {
            // Marks a reload the player asked for. While the flag holds, CancelReload does not
            // finish the reload early; ControlSprintPose clears it again outside the sprint pose.
            sprintReloadState = true;
            StartReload();
        }
        // Goes before ControlBurst: a pull only opens a burst here, and ControlBurst then tries
        // its first shot in the same frame.
        ControlFiring();
        ControlBurst();
        if (Now() - shootStartTime > kShootingWindow) {
            shooting = false;
        }
    } else if (!unarmed && WeaponAnimationComponent) {
        WeaponAnimationComponent->Stop("Fire");
    }
    UpdateGunAngles();
}

void WeaponBehavior::OnLateFrame() {
    const bool dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
    if (!doWeaponRoll || Time::Scale() <= 0.0f || Time::Delta() <= 0.0f || dzAiming || !weaponMesh ||
        !FPSPlayerComponent) {
        return;
    }
    RollWeapon();
}

// The camera's position cancels out of the difference, which leaves the forward direction of the
// weapon's parent, scaled by 20 and brought back to length one. The result follows that parent,
// not the camera's own facing.
void WeaponBehavior::UpdateAimRay() {
    if (!mainCamTransform || myTransform->GetParent() == nullptr) {
        return;
    }
    const Vec3 camera = mainCamTransform->GetPosition();
    const Vec3 aimed = camera + myTransform->GetParent()->Forward() * 20.0f;
    weaponLookDirection = platform::math::Normalized(aimed - camera);
}

// Third person shrinks the mesh to a thousandth of its size and leaves the object active.
// thirdpersonState remembers the view last applied, so the scale is written only when the view
// changes.
void WeaponBehavior::FollowViewMode() {
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    if (!weaponMesh || !WeaponAnimationComponent || thirdPerson == thirdpersonState) {
        return;
    }
    weaponMesh->GetTransform().SetLocalScale(thirdPerson ? Vec3(0.001f) : initialWeaponMeshScale);
    thirdpersonState = thirdPerson;
}

// Darkens the weapon while something stands between it and the sun. The line cast runs once per
// updateInterval at most, while the colour eases every frame. Only the red channel decides whether
// easing is still needed, so a shadeColor with red at 1 would never show.
void WeaponBehavior::ShadeWeapon() {
    const float step = 5.0f * Time::SmoothDelta();
    if (!shadeWeapon) {
        if (smoothedColor.x < 1.0f) {
            BlendShade(kUnshaded, step);
        }
        shaded = false;
        return;
    }
    if (sunLightObj && mainCamTransform && Now() - lastUpdate > updateInterval) {
        litPos = mainCamTransform->GetPosition() - 0.25f * mainCamTransform->Up();
        // In manual mode the line cast is skipped, and shaded keeps whatever value it was given.
        if (!manualShadingMode) {
            shaded = platform::Physics::Linecast(litPos, sunLightObj->GetPosition(),
                                                 static_cast<platform::LayerMask>(bulletMask));
        }
        lastUpdate = Now();
    }
    if (shaded && smoothedColor.x > shadeColor.x) {
        BlendShade(shadeColor, step);
    } else if (!shaded && smoothedColor.x < 1.0f) {
        BlendShade(kUnshaded, step);
    }
}

void WeaponBehavior::BlendShade(const platform::Vec4& toward, float fraction) {
    // One step a frame, landing on the target: the weapon never hangs the frame easing toward white.
    smoothedColor = glm::mix(smoothedColor, toward, std::clamp(fraction, 0.0f, 1.0f));
    // Mixing covers a share of the remaining gap, so it nears the target without reaching it: at a
    // fraction of 0.1 a gap of 0.5 becomes 0.45, then 0.405. The snap ends this, and ShadeWeapon
    // can stop rewriting the materials.
    if (glm::all(glm::lessThan(glm::abs(smoothedColor - toward), platform::Vec4(1e-3f)))) {
        smoothedColor = toward;
    }
    for (const platform::Ref<platform::Renderer>& renderer : shadedRenderers) {
        if (renderer) {
            for (platform::Material* material : renderer->GetMaterials()) {
                material->SetColor(platform::Material::kMainColor, smoothedColor);
            }
        }
    }
}

// Tells how far the weapon is into the sprint pose, 0 being fully raised. The mode switch, the
// empty click and bursts compare it with 0.35. A missing clip reads as 0 and so holds none of them
// back.
float WeaponBehavior::SprintClipTime() const {
    const char* clip = PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
    const platform::AnimationState* state = AnimationComponent ? AnimationComponent->GetState(clip) : nullptr;
    return state != nullptr ? state->GetNormalizedTime() : 0.0f;
}

// Uses one clip for both directions, forwards into the sprint pose and backwards out of it.
void WeaponBehavior::PlaySprintPose() {
    const char* clip = PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
    platform::AnimationState* state = AnimationComponent ? AnimationComponent->GetState(clip) : nullptr;
    if (state == nullptr || !FPSWalkerComponent) {
        return;
    }
    const platform::FPSWalker& walker = *FPSWalkerComponent;
    const bool leave = canShoot || walker.hideWeapon || walker.crouched ||
                       (!walker.proneRisen && walker.midPos < walker.standingCamHeight) || IsReloading() ||
                       walker.cancelSprint || !walker.moving;
    // sprintAnimState is true while the weapon is in the sprint pose, so equality means the pose
    // already fits: leaving and already out, or staying and already in. Only a change goes on,
    // otherwise the fade would restart each frame.
    if (leave == !sprintAnimState) {
        return;
    }
    if (PlayerWeaponsComponent) {
        PlayerWeaponsComponent->sprintSwitchTime = Now();
    }
    const float speed = PistolSprintAnim ? 4.0f : 2.0f;
    if (leave) {
        // Normalized time can lie past the ends of the clip. From 1.8, a backward run would first
        // spend 0.8 of the clip's length getting back to its end; clamping makes the weapon rise
        // at once. The other branch does the same at 0.
        state->SetNormalizedTime(std::min(state->GetNormalizedTime(), 1.0f));
        state->SetSpeed(-speed);
    } else {
        state->SetNormalizedTime(std::max(state->GetNormalizedTime(), 0.0f));
        state->SetSpeed(speed);
    }
    AnimationComponent->CrossFade(clip, kClipFade);
    sprintAnimState = !leave;
    if (sprintAnimState && IsSwitching() && IsReloading() && WeaponAnimationComponent) {
        WeaponAnimationComponent->CrossFade("Reload", kClipFade);
    }
}

// Turns the mesh about the line through the muzzle, or through shotOrigin when there is no muzzle.
// The turn is added to the mesh's present rotation, so rollRot is the step for this frame and not
// the total angle. The caller has checked weaponMesh and FPSPlayerComponent.
void WeaponBehavior::RollWeapon() {
    const platform::FPSPlayer& player = *FPSPlayerComponent;
    const float step = Time::SmoothDelta();
    if (FPSWalkerComponent && FPSWalkerComponent->canRun) {
        rollBobAmt = sprintRollBob;
    } else {
        rollBobAmt = player.zoomed && !IsReloading() ? zoomRollBob : walkRollBob;
    }
    rollSmoothSpeedAmt = rollSmoothSpeed;
    // For one fire interval after a shot, the roll of the block and backstab poses is dropped.
    if (Now() - shootStartTime < fireRate) {
        weapRollAmt = 0.0f;
    } else if (zoomIsBlock && player.zoomed) {
        weapRollAmt = player.backstab ? backstabRoll : blockRoll;
    } else {
        weapRollAmt = player.backstab ? backstabRoll : 0.0f;
    }
    const float sideways = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0.0f;
    // Covers a share of the gap per frame, 0.14 of it at a step of 0.02 s. The clamp makes a very
    // long frame land on the input instead of overshooting it.
    strafeSmoothed += (sideways - strafeSmoothed) * std::clamp(7.0f * step, 0.0f, 1.0f);
    platform::Transform& mesh = weaponMesh->GetTransform();
    // DeltaAngle goes the short way round: a rest angle of 10 and a present roll of 350 are 20
    // degrees apart, not 340.
    rollNeutralAngle =
        platform::math::DeltaAngle(initialRollAngle + weapRollAmt, mesh.GetLocalEulerAngles().z);
    // Scales the turn with the length of the frame: 1 at 60 frames per second, 2 at 30, so the
    // roll per second stays about the same.
    const float gain = 60.0f * step;
    float target = rollNeutralAngle * rollSmoothSpeedAmt;
    if (!player.zoomed || zoomIsBlock) {
        const float sway = IronsightsComponent ? IronsightsComponent->sideSway * rollSwayAmt : 0.0f;
        const float bob = IronsightsComponent ? 2.5f * IronsightsComponent->bobHorizontal * rollBobAmt : 0.0f;
        const float pivot = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarget.z : 0.0f;
        target += sway + pivot - strafeSmoothed * strafeRoll - bob;
    } else {
        // Zoomed, the rifle creeps back to where it was placed.
        const Vec3 offset = weaponMeshInitalPos - mesh.GetLocalPosition();
        const float distance = glm::length(offset);
        // The way back runs at 0.05 units per second. Within one frame's reach the exact position
        // is taken, which also keeps a zero distance out of the division.
        const float reach = 0.05f * step;
        mesh.SetLocalPosition(distance <= reach ? weaponMeshInitalPos
                                                : mesh.GetLocalPosition() + offset / distance * reach);
    }
    rollRot = platform::math::SmoothDampAngle(rollRot, gain * target, rollVel, step, step);
    const platform::Transform* axis = muzzleFlash ? muzzleFlash.Get() : shotOrigin.Get();
    if (axis == nullptr) {
        return;
    }
    // A turn about a point: the mesh's offset from the pivot is rotated and added back, and the
    // same turn goes onto its orientation. Turning the orientation alone would swing the barrel
    // away from the muzzle line.
    const platform::Quat turn = glm::angleAxis(rollRot * platform::math::kDegToRad, axis->Forward());
    const Vec3 pivotPoint = axis->GetPosition();
    mesh.SetPosition(pivotPoint + turn * (mesh.GetPosition() - pivotPoint));
    mesh.SetRotation(turn * mesh.GetRotation());
}

// Slows the sounds along with time: at a time scale of 0.5, a firePitch of 0.98 plays at 0.49.
void WeaponBehavior::UpdatePitches() const {
    const float scale = Time::Scale();
    if (otherfx) {
        otherfx->SetPitch(scale);
    }
    if (firefx) {
        firefx->SetPitch(firePitch * scale);
        autoFireAsource2->SetPitch(firePitch * scale);
    }
}

bool WeaponBehavior::IsFireHeld() const {
    return InputComponent && InputComponent->fireHold;
}

bool WeaponBehavior::IsSwitching() const {
    return PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
}

// Breaks off a running reload when the player sprints, fires between batches or has the weapon
// hidden. Otherwise it starts one by itself once the clip is empty.
void WeaponBehavior::ControlReload() {
    if (!doReload || !IronsightsComponent || !FPSWalkerComponent) {
        return;
    }
    const platform::FPSWalker& walker = *FPSWalkerComponent;
    const bool sprinting =
        walker.sprintActive && !walker.sprintReload && !IsFireHeld() && !walker.cancelSprint && walker.moving;
    // A held trigger interrupts a step reload only after two batches have been counted and
    // reloadTime has passed since the last one. With bulletsToReload at 2, bulletsReloaded must
    // have reached 4.
    const bool firingThroughSteps = IsFireHeld() && !IsMagazineReload() &&
                                    bulletsReloaded >= 2 * bulletsToReload &&
                                    Now() - reloadEndTime > reloadTime;
    if (sprinting || firingThroughSteps || walker.hideWeapon) {
        if (IsReloading()) {
            CancelReload();
        }
        return;
    }
    // sprintReload stands in for canShoot here, because ControlSprintPose withholds canShoot
    // during a sprint and a reload on the run could otherwise not begin.
    if (bulletsLeft < 1 && Now() - shootStartTime > fireRate && (canShoot || walker.sprintReload) &&
        ammo > 0 && !IsReloading() && !IsSwitching() && !walker.hideWeapon &&
        Now() > startTime + readyTimeAmt) {
        StartReload();
        if (IsMagazineReload()) {
            // CancelReload can leave this clip with a negative speed, so the forward speed is put
            // back.
            SetClipSpeed(WeaponAnimationComponent.Get(), "Reload", reloadAnimSpeed);
        }
        SetClipSpeed(WeaponAnimationComponent.Get(), "Ready", readyAnimSpeed);
    }
}

// Relies on the caller for the Ironsights check: ControlReload has tested the component, and it is
// used here without another test.
void WeaponBehavior::CancelReload() {
    IronsightsComponent->reloading = false;
    StopRoutine(kReloadRoutine);
    if (!IsMagazineReload()) {
        AbandonStepReload();
        PlayClip(WeaponAnimationComponent.Get(), "Neutral", 1.5f, 0.0f);
    }
    if (CameraAnimationComponent) {
        // Sends the camera clips to their end, so the camera does not go on moving for a reload
        // that is over.
        for (const char* clip : {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                                 "CameraReloadSingle", "CameraSwitch"}) {
            if (platform::AnimationState* state = CameraAnimationComponent->GetState(clip)) {
                state->SetNormalizedTime(1.0f);
            }
        }
    }
    // Sprinting late in a magazine reload finishes it rather than wasting it.
    if (IsMagazineReload() && Now() > reloadStartTime + 0.5f * reloadTime && !sprintReloadState) {
        // A clip of 30 holding 12, with a reserve of 10, needs 18 and gets 10, which leaves 22 in
        // the clip and none in reserve. This path returns before the sound is stopped, so the
        // reload sound plays out.
        bulletsNeeded = bulletsPerClip - bulletsLeft;
        const int loaded = std::min(ammo, bulletsNeeded);
        bulletsLeft += loaded;
        ammo -= loaded;
        sprintReloadState = true;
        return;
    }
    if (otherfx) {
        otherfx->Stop();
        otherfx->SetClip(nullptr);
    }
    if (IsMagazineReload()) {
        PlayClip(WeaponAnimationComponent.Get(), "Reload", -1.5f * reloadAnimSpeed, kClipFade);
    }
}

// Decides for the frame whether the weapon is up (canShoot) or lowered. sprintState is false while
// it is lowered, which tells Recover to start a new recovery time when it comes up again.
void WeaponBehavior::ControlSprintPose() {
    if (!FPSWalkerComponent || !FPSPlayerComponent) {
        return;
    }
    const platform::FPSWalker& walker = *FPSWalkerComponent;
    if (walker.hideWeapon) {
        // Hidden for a climb, the weapon drops and cannot fire; hidden for another reason, it
        // counts as recovered.
        if (walker.lowerGunForClimb) {
            if (IronsightsComponent) {
                IronsightsComponent->climbOffset = -0.4f;
            }
            canShoot = false;
            sprintState = false;
        } else {
            Recover();
        }
        return;
    }
    if (IronsightsComponent) {
        IronsightsComponent->climbOffset = 0.0f;
    }
    const bool reloadingOutsideSprint = IsReloading() && !walker.sprintReload;
    // Sprinting and lying prone are the two states that can lower the weapon, and the other terms
    // override them. A held trigger brings it up out of a sprint, but not while crawling.
    const bool outOfSprintPose = !(walker.sprintActive || walker.prone) || reloadingOutsideSprint ||
                                 walker.crouched || FPSPlayerComponent->zoomed || walker.cancelSprint ||
                                 (!walker.grounded && walker.jumping) || walker.fallingDistance > 0.75f ||
                                 (IsFireHeld() && !walker.prone);
    if (outOfSprintPose) {
        Recover();
        sprintReloadState = false;
        return;
    }
    const bool moving = (walker.forwardSprintOnly ? walker.inputY != 0.0f : walker.moving) ||
                        (walker.prone && walker.inputX != 0.0f);
    if (moving) {
        sprintState = false;
        // A zoomed player has already returned through the branch above, so this comes out false:
        // moving in the sprint pose blocks fire until Recover runs.
        canShoot = FPSPlayerComponent->zoomed && !reloadingOutsideSprint;
    } else {
        Recover();
    }
}

void WeaponBehavior::Recover() {
    // Firing is possible recoveryTimeAmt seconds after the rifle leaves the sprint pose.
    if (!sprintState) {
        // Stamped once per return from the sprint pose. Recover runs frame after frame, and
        // without the flag it would keep pushing recoveryTime forward, so that IsReady would never
        // pass.
        recoveryTime = Now();
        sprintState = true;
    }
    canShoot = true;
}

// Steps through the fire modes. With burstAndAuto the round is semi-automatic, burst, automatic
// and back; without it, semiAuto simply flips. fireModeState drops on a change and rises when the
// button is released, so holding the button changes the mode once.
void WeaponBehavior::ControlFireMode() {
    const bool pressed = InputComponent && (InputComponent->fireModePress || InputComponent->xboxDpadUpPress);
    if (!pressed) {
        fireModeState = true;
        return;
    }
    if (!fireModeState || !canShoot || IsReloading() || SprintClipTime() >= 0.35f) {
        return;
    }
    // A press accepted here ends a running burst, even on a weapon whose mode cannot be changed.
    burstState = false;
    burstShotsFired = 0;
    if (!fireModeSelectable) {
        return;
    }
    const bool singleRay = projectileCount < 2;
    if (semiAuto) {
        // Semi-automatic to automatic (with burst when both are offered).
        semiAuto = false;
        muzzleFlashReduction = singleRay ? 6.5f : 2.0f;
        if (burstAndAuto && !burstFire) {
            burstFire = true;
        }
    } else {
        if (burstAndAuto && burstFire) {
            burstFire = false;
        } else {
            semiAuto = true;
        }
        muzzleFlashReduction = singleRay ? 3.5f : 2.0f;
    }
    fireModeState = false;
    PlayClick();
}

// Clicks once per pull when clip and reserve are both empty: the click spends cantFireState and
// releasing the trigger sets it again. Fire uses the same latch for its click under water.
void WeaponBehavior::ControlEmptyClick() {
    const bool fireHeld = IsFireHeld();
    if (!fireHeld) {
        cantFireState = true;
        waterFireState = false;
        // With the trigger up, the audio clock is sampled every two seconds or so.
        // PaceOnAudioClock later compares the running clock with this sample to find out whether
        // it moves at all.
        if (Now() - oldTimeChecked > kClockSampleEvery) {
            oldTime = Time::AudioNow();
            oldTimeChecked = Now();
        }
        return;
    }
    if (cantFireState && canShoot && bulletsLeft < 1 && doReload && ammo < 1 && SprintClipTime() < 0.35f) {
        PlayClick();
        shooting = false;
        cantFireState = false;
    }
}

// Turns the held trigger into shots by mode. Automatic fire calls Fire every frame and leaves the
// rate to the pacing inside it.
void WeaponBehavior::ControlFiring() {
    const bool fireHeld = IsFireHeld();
    if (!fireHeld) {
        semiState = false;
        burstHold = false;
        return;
    }
    if (semiAuto) {
        if (!semiState) {
            // Fire has to come before the flag is set, because it refuses a semi-automatic shot
            // while semiState is true. The pull is used up even if Fire turns the shot down.
            Fire();
            semiState = true;
        }
    } else if (!burstFire) {
        Fire();
    } else if (!burstState && !burstHold) {
        burstState = true;
        // Keeps a trigger that is still held from opening a second burst when the first one ends;
        // releasing it clears the flag.
        burstHold = burstShotsFired < burstShots;
    }
}

// Tries one shot per frame until burstShots have gone. burstShotsFired rises in FireOneShot, so a
// frame in which the pacing refuses the shot does not count.
void WeaponBehavior::ControlBurst() {
    if (!burstState || !burstFire) {
        return;
    }
    if (!canShoot || IsReloading() || IsSwitching() || SprintClipTime() > 0.35f ||
        Now() <= startTime + readyTimeAmt) {
        burstState = false;
        burstShotsFired = 0;
    }
    if (burstShotsFired < burstShots) {
        Fire();
    } else {
        burstState = false;
        burstShotsFired = 0;
    }
}

// The renderer's enabled state marks a flash that is still burning. The alpha is held at zero or
// above, and the renderer goes off one frame after it gets there.
void WeaponBehavior::FadeMuzzleFlash() {
    if (!muzzleRendererComponent || !muzzleRendererComponent->IsEnabled()) {
        return;
    }
    if (muzzleFlashColor.w > 0.0f) {
        muzzleFlashColor.w = std::max(0.0f, muzzleFlashColor.w - muzzleFlashReduction * Time::Delta());
        MaterialOf(muzzleRendererComponent.Get())->SetColor(kTintColor, muzzleFlashColor);
    } else {
        muzzleRendererComponent->SetEnabled(false);
    }
}

// Full brightness lasts for muzzleLightDelay seconds, then falls in a straight line. From the 8
// that MuzzFlash sets, a reduction of 40 per second takes 0.2 s.
void WeaponBehavior::FadeMuzzleLight() {
    if (!muzzleLightComponent || !muzzleLightComponent->IsEnabled()) {
        return;
    }
    if (muzzleLightComponent->intensity > 0.0f && Now() - shootStartTime > muzzleLightDelay) {
        muzzleLightComponent->intensity -= muzzleLightReduction * Time::Delta();
    }
    if (muzzleLightComponent->intensity <= 0.0f) {
        muzzleLightComponent->SetEnabled(false);
    }
}

// Each axis is eased as an angle, so 350 to 10 passes through 0. gunAngleVel carries the speed of
// each axis from frame to frame and belongs to this easing alone.
void WeaponBehavior::UpdateGunAngles() {
    const float step = Time::SmoothDelta();
    if (step <= 0.0f || unarmed) {
        return;
    }
    const float pivotY = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarget.y : 0.0f;
    const Vec3 target = gunAnglesTarget + Vec3(0.0f, pivotY, 0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        gunAngles[axis] = platform::math::SmoothDampAngle(gunAngles[axis], target[axis], gunAngleVel[axis],
                                                          kAimSmoothTime, step);
    }
    myTransform->SetLocalEulerAngles(gunAngles);
}

// Without a shotOrigin, the point lies shotOriginDist behind the muzzle along its forward axis.
// Resetting the angles undoes the random spin that MuzzFlash gave the flash. Bullets do not start
// here; CastBullet uses the camera.
void WeaponBehavior::UpdateOrigin() {
    if (shotOrigin) {
        origin = shotOrigin->GetPosition();
    } else if (muzzleFlash) {
        origin = muzzleFlash->GetPosition() - muzzleFlash->Forward() * shotOriginDist;
        muzzleFlash->SetLocalEulerAngles(Vec3(0.0f));
    }
}

void WeaponBehavior::UpdateAmmoDisplay() const {
    // The second display is optional: a list with fewer than two entries puts a null in its place,
    // and the loop skips it.
    for (platform::AmmoDisplay* display :
         {AmmoText1.Get(), AmmoText2.size() > 1 ? AmmoText2[1].Get() : nullptr}) {
        if (display == nullptr) {
            continue;
        }
        display->ammoCount1 = bulletsLeft;
        display->ammoCount2 = ammo;
        if (unarmed) {
            // Out of the way: bare hands have no counts to show.
            display->horizontalOffset = 5.0f;
            display->verticalOffset = 5.0f;
        } else {
            // A display may still carry the offsets an unarmed weapon gave it, so the configured
            // ones are written back each time.
            display->horizontalOffset = display->configuredHorizontalOffset;
            display->verticalOffset = display->configuredVerticalOffset;
            display->showClipCount = doReload;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Firing

void WeaponBehavior::Fire() {
    // Tries a single shot. A refusal costs no ammunition, since rounds are spent in FireOneShot,
    // which starts only after all the tests have passed.
    if (!HasAmmunition() || (semiAuto && semiState)) {
        return;
    }
    if (CameraControlComponent && CameraControlComponent->rotating) {
        return;
    }
    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath &&
        (!fireableUnderwater || FPSWalkerComponent->lowerGunForSwim)) {
        // One click per pull: the latch is set again when the trigger is released.
        if (cantFireState) {
            PlayClick();
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }
    // The pacing test stands last because it also updates the firing schedule. Short-circuiting
    // keeps a shot that is refused for another reason from touching it.
    if (!ReloadAllowsShot() || !IsReady() || !PaceOnAudioClock()) {
        return;
    }
    // Lowers the pitch by up to 4 percent. UpdatePitches has already run in this frame, so the
    // sources take the value in the next one.
    firePitch = platform::Random::Range(0.96f, 1.0f);
    // At any time scale but 1 the sound plays at once; at normal speed it is queued for its slot
    // on the schedule.
    if (Time::Scale() != 1.0f) {
        if (firefx && fireSnd) {
            firefx->PlayOneShot(fireSnd, fireVol);
        }
        platform::Log::Info("Yes");
    } else {
        PlayerAltAutoFireSources(nextFireTime);
    }
    silentShots = initialSilentShots;
    // Books the slot, not the moment of the call. With a fireRate of 0.1, a shot let through at
    // 5.09 for the slot at 5.1 is recorded as 5.1 and the next slot is 5.2, so early frames do not
    // shorten the interval.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    // Clears the batch count and times of a step reload; StopReload further down ends its routine
    // and its sound.
    if (!IsMagazineReload()) {
        AbandonStepReload();
    }
    StopRoutine(kShotRoutine);
    StartRoutine(FireOneShot(), kShotRoutine);
    StopReload();
    ++bulletsJustFired;
    if (!(CameraControlComponent && CameraControlComponent->thirdPersonActive)) {
        MuzzFlash();
    }
    if (spawnShell) {
        StartRoutine(SpawnShell());
    }
    if (FPSWalkerComponent && FPSWalkerComponent->holdingObject) {
        return;
    }
    shootStartTime = Now();
    shooting = true;
}

// Must match what FireOneShot spends: the clip for a weapon that reloads, the reserve for one that
// does not.
bool WeaponBehavior::HasAmmunition() const {
    return doReload ? bulletsLeft > 0 : ammo > 0;
}

// A magazine must be fully in before the next shot. A step-loaded weapon may fire during its
// reload once the clip holds two batches and reloadTime has passed since the last one: two rounds
// when loading singly.
bool WeaponBehavior::ReloadAllowsShot() const {
    if (!doReload && ammo > 0) {
        return true;
    }
    if (IsMagazineReload()) {
        return !IsReloading();
    }
    if (!IsReloading()) {
        return bulletsLeft > 0;
    }
    return bulletsLeft >= 2 * bulletsToReload && Now() - reloadEndTime > reloadTime;
}

// Two waits run side by side, one after leaving the sprint pose and one after the weapon was
// drawn; both must be over.
bool WeaponBehavior::IsReady() const {
    return canShoot && !IsSwitching() && recoveryTime + recoveryTimeAmt < Now() &&
           startTime + readyTimeAmt < Now();
}

// Decides whether the next shot is due, and keeps the slot it is due at. It works on the audio
// clock so that PlayScheduled can use the same slot. If the clock still equals the sample taken
// while the trigger was up, it is not running.
bool WeaponBehavior::PaceOnAudioClock() {
    double clock = Time::AudioNow();
    if (clock == oldTime) {
        // The audio clock stands still (no device, or a stalled one): game time paces the shots.
        clock = Now();
        if (!audioDisabled) {
            // Slots booked on the audio clock mean nothing on game time, so they are cleared once,
            // on the change to it.
            lastFireTime = 0.0;
            nextFireTime = 0.0;
            audioDisabled = true;
        }
    } else {
        audioDisabled = false;
    }
    time = clock;
    // With a fireRate of 0.1 and the last shot booked at 5.0, nothing passes before 5.08.
    if (clock < lastFireTime + 0.8 * fireRate) {
        return false;
    }
    // Past 5.1 in the same example, the slot moves up to the present. Otherwise the slots missed
    // during a pause would be fired off one after another.
    if (clock > lastFireTime + firingPauseMinimumTime) {
        nextFireTime = clock;
    }
    // In slow motion a full interval must pass in game time as well.
    if (Time::Scale() < 1.0f && Now() < shootStartTime + fireRate) {
        return false;
    }
    // Lets the shot through up to schedulingTime ahead of its slot, so the queued sound still has
    // its start before it.
    return time > nextFireTime - schedulingTime;
}

// The two sources take turns, so that queueing one shot does not cut off the tail of the shot
// before it. Both are known to exist once firefx does.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (!firefx) {
        return;
    }
    firefx->SetClip(fireSnd);
    autoFireAsource2->SetClip(fireSnd);
    platform::AudioSource& source = curAutofireAsource ? *autoFireAsource1 : *autoFireAsource2;
    source.SetVolume(fireVol);
    source.PlayScheduled(playTime);
    curAutofireAsource = !curAutofireAsource;
}

// Spends one round whatever projectileCount is: a shell with 8 pellets costs one round and casts 8
// rays, each with a spray of its own.
platform::Routine WeaponBehavior::FireOneShot() {
    onFireOneShot.Raise();
    hitCount = 0;
    // This switch governs the Fire clip as well as the recoil; with it off, neither one runs.
    if (useWeaponKick) {
        PlayClip(WeaponAnimationComponent.Get(), "Fire", fireAnimSpeed, fireAnimFadeSpeed);
        WeaponKick();
    }
    if (doReload) {
        --bulletsLeft;
        onBulletsUpdate.Raise(bulletsPerClip, bulletsLeft);
    } else {
        --ammo;
    }
    if (burstFire) {
        ++burstShotsFired;
    }
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        // Kept in a field because CastBullet and ShowTracer both read it, so the tracer follows
        // its pellet.
        direction = SprayDirection();
        CastBullet();
        if (useTracers) {
            ShowTracer();
        }
    }
    co_return;
}

// Casts from the camera, not the muzzle, so that shots land where the view points. A hit on water
// is followed by a second ray from the surface, with the water layer masked out, to reach what
// lies beneath.
void WeaponBehavior::CastBullet() {
    if (!mainCamTransform) {
        return;
    }
    const bool dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
    // direction already includes the weapon's rotation and is enough by itself; with dzAiming on,
    // the look direction is added, as it is for the damage.
    const Vec3 rayDirection = dzAiming ? weaponLookDirection + direction : direction;
    const Vec3 damageDirection = weaponLookDirection + direction;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(mainCamTransform->GetPosition(), rayDirection, range,
                                    static_cast<platform::LayerMask>(bulletMask), &hit)) {
        return;
    }
    // Read before HitObject, which may change the tag of the object.
    const bool water = hit.object && hit.object->CompareTag(kWaterTag);
    const Vec3 waterPoint = hit.point;
    HitObject(hit, damageDirection, false);
    platform::RaycastHit beneath;
    if (water && platform::Physics::Raycast(waterPoint, direction, range,
                                            static_cast<platform::LayerMask>(liquidMask), &beneath)) {
        HitObject(beneath, damageDirection, true);
    }
}

// Narrows the spread by stance: a shotSpread of 0.06 stays 0.06 from the hip, is 0.02 when zoomed
// and 0.012 when zoomed in selectable semi-automatic fire. Crouching takes off another quarter.
Vec3 WeaponBehavior::SprayDirection() {
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const bool selectableSemi = fireModeSelectable && semiAuto;
    float spread = 0.0f;
    if (zoomed) {
        spread = selectableSemi ? shotSpread / 5.0f : shotSpread / 3.0f;
    } else {
        spread = selectableSemi ? shotSpread * 0.5f : shotSpread;
    }
    shotSpreadAmt = spread * (FPSWalkerComponent && FPSWalkerComponent->crouched ? 0.75f : 1.0f);
    float growth = 1.0f;
    if (useRecoilIncrease) {
        // Up to shotsBeforeRecoil shots the growth is a flat 1.2; after that it climbs by a power
        // curve. With shotsBeforeRecoil at 4 and 7 shots fired, the base is 4, and 4 to the power
        // 1.2 is about 5.28, divided by aimDirRecoilIncrease.
        growth = bulletsJustFired > shotsBeforeRecoil
                     ? std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f) /
                           aimDirRecoilIncrease
                     : 1.2f;
    }
    const float u = platform::Random::Value();
    const float v = platform::Random::Value();
    const float offset = growth * shotSpreadAmt;
    // Maps the random values from 0 to 1 onto 1 to -1, sideways and up, with one unit forward. An
    // offset of 0.02 is therefore up to 2 units off at a distance of 100.
    return myTransform->GetRotation() * Vec3(offset * (1.0f - 2.0f * u), offset * (1.0f - 2.0f * v), 1.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Hit resolution

void WeaponBehavior::HitObject(const platform::RaycastHit& hit, Vec3 directionArg, bool isSecondCast) {
    // Pushes the body that was hit, then lets the layer of the object choose how damage is dealt
    // and its components decide the rest. A hit below water does its damage but shows no impact.
    if (!hit.object || !hit.collider) {
        return;
    }
    if (hit.rigidbody && hit.rigidbody->useGravity) {
        // At a physics step of 0.02 s the divisor is 2, so a force of 10 pushes with 5 times the
        // direction.
        hit.rigidbody->AddForceAtPosition(
            static_cast<float>(force) * directionArg / (Time::PhysicsStep() * 100.0f), hit.point);
    }
    damageAmt = static_cast<float>(damage);
    platform::SceneObject& object = *hit.object;
    switch (object.GetLayer()) {
        case kTyreLayer:
            if (BurstTire* tyre = object.GetComponent<BurstTire>()) {
                tyre->HitTire();
                NoteHit();
            } else {
                if (HitDestructible(object)) {
                    NoteHit();
                }
                // On this layer anything but a tyre counts as a miss, even when HitDestructible
                // found something to damage.
                OnFirstShotMissed.Raise();
            }
            break;
        case kBreakableLayer:
            if (auto* breakable = object.GetComponent<platform::BreakableObject>()) {
                breakable->ApplyDamage(damageAmt);
                NoteHit();
            }
            break;
        case kKitCharacterLayer:
            HitKitCharacter(hit, directionArg);
            break;
        case kCharacterLayer:
            HitScriptedCharacter(hit, directionArg, true);
            break;
        case kFleshLayer:
            HitScriptedCharacter(hit, directionArg, false);
            break;
        default:
            OnFirstShotMissed.Raise();
            break;
    }
    if (!isSecondCast) {
        ShowImpact(hit);
    }
}

void WeaponBehavior::NoteHit() const {
    if (FPSPlayerComponent) {
        FPSPlayerComponent->UpdateHitTime();
    }
}

// The first match wins, so an object that carries several of these components is damaged once.
bool WeaponBehavior::HitDestructible(platform::SceneObject& object) {
    if (auto* apple = object.GetComponent<platform::AppleFall>()) {
        apple->ApplyDamage(damageAmt);
    } else if (auto* breakable = object.GetComponent<platform::BreakableObject>()) {
        breakable->ApplyDamage(damageAmt);
    } else if (auto* explosive = object.GetComponent<platform::ExplosiveObject>()) {
        explosive->ApplyDamage(damageAmt);  // a mine is an explosive too
    } else {
        return false;
    }
    return true;
}

// The three components are tested in turn and not as alternatives, so an object with more than one
// gets the damage of each.
void WeaponBehavior::HitKitCharacter(const platform::RaycastHit& hit, Vec3 directionArg) {
    platform::SceneObject& object = *hit.object;
    // Needs no null test: CastBullet returns early without a camera, and hits arrive through it.
    const Vec3 cameraPosition = mainCamTransform->GetPosition();
    if (auto* character = object.GetComponent<platform::CharacterDamage>()) {
        character->ApplyDamage(damageAmt, directionArg, cameraPosition, myTransform.Get(), true, false,
                               nullptr, 0.0f);
        NoteHit();
    }
    if (auto* location = object.GetComponent<platform::LocationDamage>();
        location != nullptr && location->aiComponent && location->aiComponent->IsEnabled()) {
        location->ApplyDamage(damageAmt, directionArg, cameraPosition, myTransform.Get(), true, false);
        NoteHit();
    }
    auto* part = object.GetComponent<LocationDamageModified>();
    if (part == nullptr) {
        return;
    }
    // When bullet time takes over, this function returns without applying the part's damage,
    // playing feedback or noting the hit.
    if (AskBulletTime(hit, directionArg)) {
        if (platform::AI* ai = part->AIComponent.Get()) {
            // The character holds still while the slow-motion bullet flies to it.
            ai->SetEnabled(false);
            ai->listenRange = 0.0f;
            ai->attackRange = 0.0f;
            ai->pursueTarget = false;
            ai->targetVisible = false;
            ai->heardTarget = false;
            ai->heardPlayer = false;
            ai->target = nullptr;
            ai->StopAllRoutines();
        }
        return;
    }
    HitFeedback::Play(object.CompareTag(kHeadTag));
    part->ApplyDamage(damageAmt, directionArg, cameraPosition, myTransform.Get(), true, false);
    NoteHit();
    // Must come after the head-tag test above, which the new tag would defeat.
    object.SetTag(kFleshTag);
}

// Serves two layers: with asked set, bullet time may take the hit over and the full hit feedback
// plays; without it, the damage is applied straight away with a plain hit sound.
void WeaponBehavior::HitScriptedCharacter(const platform::RaycastHit& hit, Vec3 directionArg, bool asked) {
    platform::SceneObject& object = *hit.object;
    auto* character = object.GetComponentInParent<TarnCharacterDamage>();
    // AskBulletTime stands first in the condition, so subscribers are asked even when no character
    // is found on the object.
    if (asked && (AskBulletTime(hit, directionArg) || character == nullptr)) {
        return;
    }
    if (character == nullptr) {
        return;
    }
    if (asked) {
        HitFeedback::Play(character->isHeadshot(*hit.collider));
    } else {
        SoundManager::PlayFX(character->isHeadshot(*hit.collider) ? SoundManager::FX::HeadShot
                                                                  : SoundManager::FX::BodyShot);
    }
    character->ApplyDamage(damageAmt, directionArg, mainCamTransform->GetPosition(), myTransform.Get(), true,
                           false, nullptr, 0.0f);
    NoteHit();
    object.SetTag(kFleshTag);
}

// isBulletTime keeps the last answer. It is returned again when nobody subscribes or the call
// yields no value, so a yes stays in force until something changes it.
bool WeaponBehavior::AskBulletTime(const platform::RaycastHit& hit, Vec3 directionArg) {
    if (BulletTimeEffect.HasSubscribers()) {
        platform::SceneObject* bullet = bulletSlowMotion ? &bulletSlowMotion->GetSceneObject() : nullptr;
        isBulletTime = BulletTimeEffect
                           .Invoke(WeaponEffectsComponent.Get(), this, hit, bullet, damageAmt, directionArg,
                                   mainCamTransform->GetPosition(), myTransform.Get(), true, false)
                           .value_or(isBulletTime);
    }
    return isBulletTime;
}

void WeaponBehavior::ShowImpact(const platform::RaycastHit& hit) {
    if (!WeaponEffectsComponent) {
        return;
    }
    if (platform::WeaponEffects::IsFlesh(*hit.object)) {
        // Counts before comparing: the first three flesh hits of a shot are shown and the fourth
        // returns.
        if (++hitCount > kMaxFleshImpacts) {
            return;
        }
        const Vec3 point = hit.point - mainCamTransform->Forward() * kFleshImpactPullBack;
        WeaponEffectsComponent->ImpactEffects(hit.collider.Get(), point, false, false, hit.normal);
        return;
    }
    WeaponEffectsComponent->ImpactEffects(hit.collider.Get(), hit.point, false, false, hit.normal);
    // A trigger volume is not a solid surface, so it gets the effect but no lasting mark.
    if (!hit.collider->isTrigger) {
        WeaponEffectsComponent->BulletMarks(hit, false);
    }
}

// Starts the tracer in front of the camera and shifted by tracerOffset, so it appears to leave the
// weapon and not the eye, although the ray itself starts at the camera.
void WeaponBehavior::ShowTracer() const {
    if (!WeaponEffectsComponent || !mainCamTransform) {
        return;
    }
    const platform::Transform& camera = *mainCamTransform;
    const Vec3 start = camera.GetPosition() + camera.Right() * tracerOffset.x + camera.Up() * tracerOffset.y +
                       camera.Forward() * smokeForward + weaponLookDirection * tracerOffset.z;
    WeaponEffectsComponent->BulletTracers(weaponLookDirection + direction, start, tracerDist, tracerSwimDist,
                                          true);
}

void WeaponBehavior::PlayClick() const {
    PlayFullVolume(otherfx.Get(), noammoSnd);
}

// ---------------------------------------------------------------------------------------------------------
// Reload

bool WeaponBehavior::IsReloading() const {
    // Without an Ironsights component the weapon never counts as reloading, and Reload refuses to
    // start.
    return IronsightsComponent && IronsightsComponent->reloading;
}

// Runs under a name, which lets StopReload and CancelReload end it from outside.
void WeaponBehavior::StartReload() {
    StartRoutine(Reload(), kReloadRoutine);
}

// Drops the reload without loading anything. Unlike CancelReload, it gives no credit for a
// magazine that was nearly in and leaves the clips alone.
void WeaponBehavior::StopReload() {
    StopRoutine(kReloadRoutine);
    if (IronsightsComponent) {
        IronsightsComponent->reloading = false;
    }
    if (otherfx) {
        otherfx->Stop();
        otherfx->SetClip(nullptr);
    }
}

// Clearing the times to -16 makes the tests on time since the last batch pass at once, for a
// reloadTime of up to 16 s.
void WeaponBehavior::AbandonStepReload() {
    bulletsReloaded = 0;
    reloadStartTime = kCleared;
    reloadEndTime = kCleared;
    reloadLastStartTime = kCleared;
}

// Applies the same conditions as the reload button. True means that a reload was asked for; the
// routine itself may still turn it down, for instance during a sprint or with the weapon hidden.
bool WeaponBehavior::CheckForReload() {
    const bool fireHeld = IsFireHeld();
    if (IsReloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip ||
        Now() - shootStartTime <= fireRate || fireHeld) {
        return false;
    }
    sprintReloadState = true;
    StartReload();
    return true;
}

// A magazine is loaded in one run, after reloadTime. A step reload puts in one batch per run and
// then starts the routine again, until a run finds the clip full or the reserve empty.
platform::Routine WeaponBehavior::Reload() {
    if ((FPSWalkerComponent && FPSWalkerComponent->hideWeapon) ||
        Time::SinceSceneLoaded() <= kLevelSettleTime || !IronsightsComponent) {
        co_return;
    }
    const bool sprinting =
        FPSWalkerComponent && FPSWalkerComponent->sprintActive &&
        (std::abs(FPSWalkerComponent->inputX) > 0.75f || std::abs(FPSWalkerComponent->inputY) > 0.75f) &&
        !FPSWalkerComponent->cancelSprint && !FPSWalkerComponent->sprintReload;
    // This is also where a step reload ends that has used up the reserve: the restarted run stops
    // here and reports the counts.
    if (sprinting || ammo <= 0) {
        onBulletsUpdate.Raise(bulletsPerClip, bulletsLeft);
        co_return;
    }
    if (FPSPlayerComponent) {
        FPSPlayerComponent->zoomed = false;
    }
    if (IsMagazineReload()) {
        if (otherfx) {
            otherfx->SetClip(reloadSnd);
            otherfx->SetVolume(1.0f);
            otherfx->Play();
        }
        const bool rifleClip = weaponNumber >= 5 && weaponNumber <= 7;
        PlayClip(
            CameraAnimationComponent.Get(),
            PistolSprintAnim ? "CameraReloadPistol" : (rifleClip ? "CameraReloadAK47" : "CameraReloadMP5"),
            1.0f, kClipFade);
        PlayClip(WeaponAnimationComponent.Get(), "Reload", reloadAnimSpeed, kClipFade);
    }
    IronsightsComponent->reloading = true;
    reloadStartTime = Now();
    burstState = false;
    burstShotsFired = 0;
    // The first batch of a step reload goes in without a wait, as bulletsReloaded is still 0. Each
    // later run waits reloadTime first. The counts change only after the wait, so a routine
    // stopped during it leaves them as they were.
    if (IsMagazineReload() || bulletsReloaded > 0) {
        onReloadingWeapon.Raise(true);
        co_await platform::WaitForSeconds{reloadTime};
        onReloadingWeapon.Raise(false);
    }
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (IsMagazineReload()) {
        IronsightsComponent->reloading = false;
        const int loaded = std::min(ammo, bulletsNeeded);
        bulletsLeft += loaded;
        ammo -= loaded;
    } else {
        const int needed = bulletsNeeded;
        LoadBatch();
        // Reached with a full clip: LoadBatch has just added an empty batch, and this run only
        // closes the reload.
        if (needed <= 0) {
            IronsightsComponent->reloading = false;
            bulletsReloaded = 0;
            co_return;
        }
        // The new run waits before its own batch, because LoadBatch has raised bulletsReloaded, or
        // it ends at once if the reserve is gone.
        StartReload();
        PlayStepReloadSound();
    }
    onBulletsUpdate.Raise(bulletsPerClip, bulletsLeft);
}

// With 3 rounds missing, batches of 2 and a reserve of 9, the first run loads 2 and the next loads
// 1. bulletsReloaded counts whole batch sizes and reads 4 by then, though 3 rounds went in.
void WeaponBehavior::LoadBatch() {
    const int batch = std::min(bulletsNeeded, bulletsToReload);
    // A reserve smaller than the batch goes in whole, and bulletsReloaded does not rise for it.
    if (ammo < batch) {
        bulletsLeft += ammo;
        ammo = 0;
        return;
    }
    bulletsLeft += batch;
    ammo -= batch;
    bulletsReloaded += bulletsToReload;
}

void WeaponBehavior::PlayStepReloadSound() {
    // bulletsNeeded still holds the shortfall from before the batch. With batches of 2, a
    // shortfall of 2 means this batch was the last, and 3 means one more follows.
    const bool moreBatches = bulletsToReload < bulletsNeeded && ammo > 0;
    if (moreBatches) {
        SetClipSpeed(WeaponAnimationComponent.Get(), "Reload", shellRldAnimSpeed);
    } else {
        SetClipSpeed(WeaponAnimationComponent.Get(), "Reload", 1.0f);
        // The closing batch clears the reload flag while its sound and clip are still to play;
        // lastReload covers that time instead.
        reloadLastStartTime = Now();
        IronsightsComponent->reloading = false;
    }
    if (otherfx) {
        const auto& clip = moreBatches ? reloadSnd : reloadLastSnd;
        otherfx->SetClip(clip);
        otherfx->SetPitch(platform::Random::Range(0.95f * Time::Scale(), Time::Scale()));
        PlayFullVolume(otherfx.Get(), clip);
    }
    PlayClip(WeaponAnimationComponent.Get(), "Reload", moreBatches ? shellRldAnimSpeed : 1.0f, kClipFade);
    PlayClip(CameraAnimationComponent.Get(), "CameraReloadSingle", 1.0f, kClipFade);
    // The tests for firing between batches count reloadTime from here.
    reloadEndTime = Now();
}

// ---------------------------------------------------------------------------------------------------------
// Recoil and effects

void WeaponBehavior::WeaponKick() {
    if (!mainCamTransform || (CameraControlComponent && CameraControlComponent->thirdPersonActive)) {
        return;
    }
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const bool prone = FPSWalkerComponent && FPSWalkerComponent->prone;
    // Zoomed or prone, the plain values apply. From the hip the kick is 1.75 times as strong, and
    // 2.75 times when moving crouched. A kickUp of 2 from the hip gives 3.5, and so an upKick
    // between 5.25 and 7.
    if (zoomed || prone) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        kickRollAmt = 0.5f * kickRoll;
        const bool crouchMoving = FPSWalkerComponent && FPSWalkerComponent->crouched &&
                                  (FPSWalkerComponent->inputX != 0.0f || FPSWalkerComponent->inputY != 0.0f);
        const float factor = crouchMoving ? 2.75f : 1.75f;
        kickUpAmt = factor * kickUp;
        kickSideAmt = factor * kickSide;
    }
    const float sideKick = platform::Random::Range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
    const float upKick = platform::Random::Range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
    const bool dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
    if (!dzAiming) {
        // Picks a side at random and stays clear of zero. With kickRollAmt at 4, the roll is 2 to
        // 4 either way; times 1.5 and clamped, it ends up between 3 and 4.
        const float roll = platform::Random::Value() > 0.5f
                               ? platform::Random::Range(0.5f * kickRollAmt, kickRollAmt)
                               : platform::Random::Range(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = std::clamp(1.5f * roll, -kickRollAmt, kickRollAmt);
    }
    platform::Transform& camera = *mainCamTransform;
    kickRotation = platform::math::EulerToQuat(camera.GetLocalEulerAngles() - Vec3(upKick, sideKick, 0.0f));
    // Goes only a tenth of the way to the kicked rotation, so an upKick of 7 degrees moves the
    // view by about 0.7.
    camera.SetLocalRotation(platform::math::Slerp(camera.GetLocalRotation(), kickRotation, 0.1f));
    if (!useViewClimb || dzAiming || !MouseLookComponent) {
        return;
    }
    float growth = 1.0f;
    if (useRecoilIncrease) {
        // Prone holds the growth at 0.5 however long the string of shots is. Otherwise it follows
        // the same curve as in SprayDirection, with a divisor of its own.
        growth = bulletsJustFired > shotsBeforeRecoil && !prone
                     ? std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f) /
                           viewKickIncrease
                     : (prone ? 0.5f : 1.2f);
    }
    if (viewClimbUp > 0.0f) {
        // An upKick of 6 with viewClimbUp at 1 gives 0.75. With the recoil increase on and a
        // growth of 1.2, 0.15 of that is added to the look angle.
        const float climb = upKick * 0.125f * viewClimbUp;
        MouseLookComponent->recoilY += useRecoilIncrease ? climb * growth / 6.0f : climb;
    }
    if (viewClimbSide > 0.0f || viewClimbRight > 0.0f) {
        // viewClimbRight is a steady drift added with each shot, while the sideKick part changes
        // sides at random.
        const float climb = viewClimbRight + sideKick * 0.25f * viewClimbSide;
        MouseLookComponent->recoilX += useRecoilIncrease ? climb * 0.5f * growth : climb;
    }
}

void WeaponBehavior::MuzzFlash() {
    if (!muzzleFlash) {
        return;
    }
    // holdingBreath stands for being under water: light and smoke are left out, and the flash
    // takes the water's tint.
    const bool underWater = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    if (!underWater) {
        if (muzzleLightComponent) {
            muzzleLightComponent->SetEnabled(true);
            muzzleLightComponent->intensity = 8.0f;
        }
        if (useMuzzleSmoke && muzzleSmokeParticles) {
            muzzleSmokeColor.w = muzzleSmokeAlpha;
            muzzleSmokeParticles->GetMaterial().SetColor(kTintColor, muzzleSmokeColor);
            const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
            PlaceSmoke(*muzzleSmokeParticles, muzzleSmokeOffset, !zoomed);
        }
    }
    // The flag allows one smoke routine at a time; BarrelSmoke lowers it when it ends.
    if (barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots && !barrelSmokeActive) {
        barrelSmokeActive = true;
        StartRoutine(BarrelSmoke());
    }
    Vec3 tint(1.0f);
    if (underWater && PlayerWeaponsComponent) {
        tint = Vec3(PlayerWeaponsComponent->waterMuzzleFlashColor);
    }
    muzzleFlashColor = platform::Vec4(tint, platform::Random::Range(0.4f, 0.5f));
    if (muzzleRendererComponent) {
        MaterialOf(muzzleRendererComponent.Get())->SetColor(kTintColor, muzzleFlashColor);
        muzzleRendererComponent->SetEnabled(true);
    }
    muzzleFlash->SetLocalEulerAngles(Vec3(0.0f, 0.0f, platform::Random::Range(0.0f, 360.0f)));
}

// Puts the smoke in front of the camera and not at the muzzle. Callers drop the sideways part when
// zoomed, which leaves it on the line of sight.
void WeaponBehavior::PlaceSmoke(platform::ParticleSystem& smoke, const Vec3& offset, bool sideways) const {
    if (!mainCamTransform) {
        return;
    }
    const platform::Transform& camera = *mainCamTransform;
    Vec3 position = camera.GetPosition();
    if (sideways) {
        position += camera.Right() * offset.x + camera.Up() * offset.y;
    }
    position += camera.Forward() * smokeForward + weaponLookDirection * offset.z;
    smoke.GetTransform().SetPosition(position);
    // Emits a whole emissionRate of particles per call, so BarrelSmoke releases that many in each
    // frame it calls this.
    smoke.Emit(static_cast<int>(std::lround(smoke.emissionRate)));
}

platform::Routine WeaponBehavior::SpawnShell() {
    if (shellEjectDelay > 0.0f) {
        co_await platform::WaitForSeconds{shellEjectDelay};
    }
    // Read after the delay, so the shell leaves from the place that fits the view at that moment
    // and not at the time of the shot.
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const bool dzZooming = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming;
    platform::Transform* ejectFrom = shellEjectPositionZoom && zoomed && !dzZooming
                                         ? shellEjectPositionZoom.Get()
                                         : shellEjectPosition.Get();
    platform::ObjectPool* pool = WeaponEffectsComponent ? WeaponEffectsComponent->objectPool.Get() : nullptr;
    if (ejectFrom == nullptr || pool == nullptr) {
        co_return;
    }
    platform::SceneObject* spawned =
        pool->Spawn(shellRBPoolIndex, ejectFrom->GetPosition(), ejectFrom->GetRotation());
    if (spawned == nullptr) {
        co_return;
    }
    // A pooled object can carry the parent and scale of its last use, so both are set anew for
    // each shell.
    shell = spawned;
    spawned->GetTransform().SetParent(shellEjectPosition->GetParent());
    spawned->GetTransform().SetLocalScale(shellScale);
    // Varies each part by itself: 0.7 to 1.1 of shellSide, 0.6 to 1.1 of shellUp and 0.4 to 0.6 of
    // shellForward.
    shellEjectDirection = Vec3(shellSide * (0.7f + 0.4f * platform::Random::Value()),
                               shellUp * (0.6f + 0.5f * platform::Random::Value()),
                               shellForward * (0.4f + 0.2f * platform::Random::Value()));
    if (auto* ejection = spawned->GetComponent<platform::ShellEjection>()) {
        ejection->playerObj = playerObj;
        ejection->rotateUp = shellRotateUp;
        ejection->rotateSide = shellRotateSide;
        ejection->duration = static_cast<float>(shellDuration);
        ejection->InitializeShell();
    }
    if (auto* body = spawned->GetComponent<platform::Rigidbody>()) {
        body->AddForce(myTransform->GetRotation() * shellEjectDirection * shellForce,
                       platform::ForceMode::Impulse);
    }
}

// The opening wait counts towards barrelSmokeDuration, because the start time is taken before it:
// a duration of 2 s leaves 1.55 s of smoke. The particles are tested again on each pass, as they
// may be gone by the next frame.
platform::Routine WeaponBehavior::BarrelSmoke() {
    const float started = Now();
    co_await platform::WaitForSeconds{0.45f};
    while (Now() - started < barrelSmokeDuration && barrelSmokeParticles) {
        if (FPSWalkerComponent && FPSWalkerComponent->sprintActive) {
            break;
        }
        const bool fireHeld = IsFireHeld();
        // Holds the smoke back while shots follow one another with less than 0.1 s between them,
        // and lets it rise in the gaps.
        if (!fireHeld || IsReloading() || Now() - shootStartTime > 0.1f) {
            const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
            PlaceSmoke(*barrelSmokeParticles, barrelSmokeOffset, !zoomed);
        }
        co_await platform::NextFrame{};
    }
    // Both ways out of the loop lead here. Without it, MuzzFlash would never start the smoke
    // again.
    barrelSmokeActive = false;
}
