/*
 * Describes the rifle and the slow-motion bullet to the platform's type registry, so that their
 * members can be reached by name. RegisterWeaponComponents fetches the registry and hands it to
 * two file-local helpers, one for each type. Each helper opens an entry under a type name and
 * chains calls that pair a string with a pointer to a member. The compiler checks the pointers but
 * not the strings, so a renamed member needs its pointer changed here, while changing a string
 * also changes the name that scene files must use.
 */
#include "weapon/WeaponRegistration.h"

#include "platform/animation/Animation.h"  // the fields name the complete types
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/Bullet.h"
#include "weapon/WeaponBehavior.h"

namespace {

using W = WeaponBehavior;

// Registers data members only, with no by-name operations. The whole list is one chained
// statement, so a new field goes before the closing semicolon after fireVol, and a member added to
// WeaponBehavior gets no entry until it is listed. The chain has no entry for playerObj, which
// WeaponBehaviourExtention reads from the rifle when it starts.
void RegisterRifle(platform::TypeRegistry& registry) {
    // A zoomFOV given by the scene is only a starting value on a rifle that carries
    // WeaponBehaviourExtention: once that component finds a player with ironsights on its first
    // frame, it writes its own value over it, and the slider does so again on each value above 0.
    registry.Register<W, platform::KitWeapon>("WeaponBehavior")
        .Field("bulletSlowMotion", &W::bulletSlowMotion)
        .Field("weaponMesh", &W::weaponMesh)
        .Field("weaponNumber", &W::weaponNumber)
        .Field("ammo", &W::ammo)
        .Field("bulletsLeft", &W::bulletsLeft)
        .Field("bulletsPerClip", &W::bulletsPerClip)
        .Field("bulletsToReload", &W::bulletsToReload)
        .Field("maxAmmo", &W::maxAmmo)
        .Field("damage", &W::damage)
        .Field("force", &W::force)
        .Field("range", &W::range)
        .Field("fireRate", &W::fireRate)
        .Field("projectileCount", &W::projectileCount)
        .Field("useWeaponKick", &W::useWeaponKick)
        .Field("fireModeSelectable", &W::fireModeSelectable)
        .Field("semiAuto", &W::semiAuto)
        .Field("burstFire", &W::burstFire)
        .Field("burstShots", &W::burstShots)
        .Field("fireableUnderwater", &W::fireableUnderwater)
        .Field("unarmed", &W::unarmed)
        .Field("doReload", &W::doReload)
        .Field("nonReloadWeapon", &W::nonReloadWeapon)
        .Field("PistolSprintAnim", &W::PistolSprintAnim)
        .Field("readyTime", &W::readyTime)
        .Field("readyAnimSpeed", &W::readyAnimSpeed)
        .Field("fireAnimSpeed", &W::fireAnimSpeed)
        .Field("reloadTime", &W::reloadTime)
        .Field("reloadAnimSpeed", &W::reloadAnimSpeed)
        .Field("shellRldAnimSpeed", &W::shellRldAnimSpeed)
        .Field("reloadLastTime", &W::reloadLastTime)
        .Field("zoomFOV", &W::zoomFOV)
        .Field("zoomSensitivity", &W::zoomSensitivity)
        .Field("gunAnglesTarget", &W::gunAnglesTarget)
        .Field("bulletMask", &W::bulletMask)
        .Field("shotOrigin", &W::shotOrigin)
        .Field("shotOriginDist", &W::shotOriginDist)
        .Field("shotSpread", &W::shotSpread)
        .Field("kickUp", &W::kickUp)
        .Field("kickSide", &W::kickSide)
        .Field("kickRoll", &W::kickRoll)
        .Field("useViewClimb", &W::useViewClimb)
        .Field("viewClimbUp", &W::viewClimbUp)
        .Field("viewClimbSide", &W::viewClimbSide)
        .Field("viewClimbRight", &W::viewClimbRight)
        .Field("useRecoilIncrease", &W::useRecoilIncrease)
        .Field("shotsBeforeRecoil", &W::shotsBeforeRecoil)
        .Field("muzzleFlash", &W::muzzleFlash)
        .Field("muzzleLightObj", &W::muzzleLightObj)
        .Field("muzzleLightDelay", &W::muzzleLightDelay)
        .Field("muzzleLightReduction", &W::muzzleLightReduction)
        .Field("barrelSmokeParticles", &W::barrelSmokeParticles)
        .Field("barrelSmokeShots", &W::barrelSmokeShots)
        .Field("barrelSmokeOffset", &W::barrelSmokeOffset)
        .Field("barrelSmokeDuration", &W::barrelSmokeDuration)
        .Field("smokeForward", &W::smokeForward)
        .Field("useMuzzleSmoke", &W::useMuzzleSmoke)
        .Field("muzzleSmokeParticles", &W::muzzleSmokeParticles)
        .Field("muzzleSmokeOffset", &W::muzzleSmokeOffset)
        .Field("muzzleSmokeAlpha", &W::muzzleSmokeAlpha)
        .Field("useTracers", &W::useTracers)
        .Field("tracerOffset", &W::tracerOffset)
        .Field("tracerDist", &W::tracerDist)
        .Field("tracerSwimDist", &W::tracerSwimDist)
        .Field("spawnShell", &W::spawnShell)
        .Field("shellRBPoolIndex", &W::shellRBPoolIndex)
        .Field("shellEjectPosition", &W::shellEjectPosition)
        .Field("shellEjectPositionZoom", &W::shellEjectPositionZoom)
        .Field("shellScale", &W::shellScale)
        .Field("shellEjectDelay", &W::shellEjectDelay)
        .Field("shellForce", &W::shellForce)
        .Field("shellUp", &W::shellUp)
        .Field("shellSide", &W::shellSide)
        .Field("shellForward", &W::shellForward)
        .Field("shellRotateUp", &W::shellRotateUp)
        .Field("shellRotateSide", &W::shellRotateSide)
        .Field("shellDuration", &W::shellDuration)
        .Field("fireSnd", &W::fireSnd)
        .Field("reloadSnd", &W::reloadSnd)
        .Field("reloadLastSnd", &W::reloadLastSnd)
        .Field("noammoSnd", &W::noammoSnd)
        .Field("readySnd", &W::readySnd)
        .Field("fireVol", &W::fireVol);
}

// Unlike the rifle, the bullet also exposes two methods as operations, which callers find by their
// string. Changing such a string would still compile, but a caller using the old name would no
// longer match it.
void RegisterBullet(platform::TypeRegistry& registry) {
    registry.Register<Bullet>("Bullet")
        .Field("cam", &Bullet::cam)
        .Field("bulletMesh", &Bullet::bulletMesh)
        .Field("bulletTailObject", &Bullet::bulletTailObject)
        .Operation("SetTimeScale", &Bullet::SetTimeScale)
        .Operation("OnAnimationCompleteEvent", &Bullet::OnAnimationCompleteEvent);
}

}  // namespace

// The two helpers share nothing but the registry, and neither reads what the other registered. No
// record is kept of having run, so each call repeats both registrations.
void RegisterWeaponComponents() {
    // Held by reference, so that the helpers add to the registry that Get returns and not to a
    // copy.
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterRifle(registry);
    RegisterBullet(registry);
}
