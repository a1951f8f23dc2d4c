/*
 * Binds the kit's component types to the type registry under string names: each Register call
 * names a type and chains the fields and operations that can be reached by name.
 * RegisterKitComponents fetches the shared registry and passes it through one helper per group of
 * components. The FieldTraits specialization ahead of the helpers converts a pool entry to and
 * from JSON for the ObjectPool registration. The strings are what scene files refer to, so
 * renaming a C++ member leaves scenes intact while changing its string breaks those that use it.
 */
#include "platform/kit/KitRegistration.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/AI.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/AppleFall.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/FPSWalker.h"
#include "platform/kit/GunSway.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/LocationDamage.h"
#include "platform/kit/MineExplosion.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ShellEjection.h"
#include "platform/kit/Tracer.h"
#include "platform/kit/VisibleBody.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/kit/WeaponPivot.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace platform {

// A pool in a scene file: {"prefab": template name, "size": copies at most, "lifetime": seconds out}; size
// and lifetime may be left out.
template <>
struct FieldTraits<ObjectPool::Entry> {
    static constexpr const char* kKind = "pool";
    // Fills `out` one value at a time and stops at the first that fails, with the reason in
    // `error`. Values read before the failure stay in `out`, so after a false return it may be
    // partly filled. Keys other than the three are ignored without an error.
    static bool Read(const nlohmann::json& v, ObjectPool::Entry& out, FieldSite& site, std::string& error) {
        // The key must be known to exist before v["prefab"] is evaluated below: indexing a const
        // nlohmann::json with a missing key is undefined behaviour.
        if (!v.is_object() || !v.contains("prefab")) {
            error = "expects {\"prefab\": template, \"size\": copies, \"lifetime\": seconds}, got " +
                    detail::JsonKind(v);
            return false;
        }
        // The nested reader supplies its own message and the key is put in front of it, so the
        // scene's author can tell which of the three values was rejected.
        if (!FieldTraits<SceneTemplate>::Read(v["prefab"], out.prefab, site, error)) {
            error = "prefab: " + error;
            return false;
        }
        // An absent key short-circuits the test and leaves `size` as it was in `out`, which is the
        // Entry default for a fresh one. A key that is present must parse: a bad value fails the
        // whole entry instead of falling back to that default. `lifetime` below follows the same
        // rule.
        if (v.contains("size") && !FieldTraits<int>::Read(v["size"], out.size, site, error)) {
            error = "size: " + error;
            return false;
        }
        if (v.contains("lifetime") && !FieldTraits<float>::Read(v["lifetime"], out.lifetime, site, error)) {
            error = "lifetime: " + error;
            return false;
        }
        return true;
    }
    // Writes all three keys even when size and lifetime hold their defaults, so a saved entry
    // keeps its values if those defaults change later. The key names must match the ones Read
    // looks for.
    static nlohmann::json Write(const ObjectPool::Entry& v) {
        return {{"prefab", FieldTraits<SceneTemplate>::Write(v.prefab)},
                {"size", v.size},
                {"lifetime", v.lifetime}};
    }
};

namespace {

void RegisterInterfaces(TypeRegistry& registry) {
    // The operations are bound to virtual functions of the base, so calling CheckForReload by name
    // on a game's weapon runs that weapon's override. ZoomFov gets no name and is reached from C++
    // only.
    registry.Register<KitWeapon>("KitWeapon")
        .Operation("InitializeWeapon", &KitWeapon::InitializeWeapon)
        .Operation("CheckForReload", &KitWeapon::CheckForReload)
        .Operation("CancelWeaponPull", &KitWeapon::CancelWeaponPull);
    // Bound through the base class, so a value set by name lands in the same flags that FPSPlayer
    // and FPSWalker read.
    registry.Register<KitInput>("KitInput")
        .Field("zoomHold", &KitInput::zoomHold)
        .Field("reloadPress", &KitInput::reloadPress);
    registry.Register<MouseLook>("MouseLook")
        .Field("dzAiming", &MouseLook::dzAiming)
        .Field("inputY", &MouseLook::inputY)
        .Field("recoilX", &MouseLook::recoilX)
        .Field("recoilY", &MouseLook::recoilY);
}

// Registers the parts of the player's rig, which refer to one another. A scene may leave out
// walker, ironsights, input, mouseLook, capsule and playerComponent when those components sit on
// the same object, because the OnCreate methods look them up there. FPSPlayer::OnCreate does no
// such lookup for playerWeapons, and while that reference is empty CurrentWeapon returns null and
// the zoom never changes the field of view.
void RegisterPlayer(TypeRegistry& registry) {
    // hitTime has no name because UpdateHitTime stamps it at run time, and OnUpdateHealth is
    // static, so it belongs to no single object that a scene could describe.
    registry.Register<FPSPlayer>("FPSPlayer")
        .Field("hitPoints", &FPSPlayer::hitPoints)
        .Field("invulnerable", &FPSPlayer::invulnerable)
        .Field("zoomed", &FPSPlayer::zoomed)
        .Field("restarting", &FPSPlayer::restarting)
        .Field("backstab", &FPSPlayer::backstab)
        .Field("showAmmo", &FPSPlayer::showAmmo)
        .Field("weaponCameraObj", &FPSPlayer::weaponCameraObj)
        .Field("onDeath", &FPSPlayer::onDeath)
        .Field("walker", &FPSPlayer::walker)
        .Field("ironsights", &FPSPlayer::ironsights)
        .Field("playerWeapons", &FPSPlayer::playerWeapons)
        .Field("input", &FPSPlayer::input)
        .Field("mouseLook", &FPSPlayer::mouseLook)
        .Field("weaponEffects", &FPSPlayer::weaponEffects)
        .Field("weaponPivot", &FPSPlayer::weaponPivot)
        .Operation("ApplyDamage", &FPSPlayer::ApplyDamage)
        .Operation("UpdateHitTime", &FPSPlayer::UpdateHitTime);
    // Only part of the walker's state is named. The rest, such as moving, grounded and
    // sprintReload, starts from the defaults in the class and changes only through code.
    registry.Register<FPSWalker>("FPSWalker")
        .Field("sprintActive", &FPSWalker::sprintActive)
        .Field("prone", &FPSWalker::prone)
        .Field("crouched", &FPSWalker::crouched)
        .Field("swimming", &FPSWalker::swimming)
        .Field("climbing", &FPSWalker::climbing)
        .Field("holdingObject", &FPSWalker::holdingObject)
        .Field("hideWeapon", &FPSWalker::hideWeapon)
        .Field("forwardSprintOnly", &FPSWalker::forwardSprintOnly)
        .Field("midPos", &FPSWalker::midPos)
        .Field("standingCamHeight", &FPSWalker::standingCamHeight)
        .Field("capsule", &FPSWalker::capsule)
        .Field("visibleBody", &FPSWalker::visibleBody)
        .Field("playerComponent", &FPSWalker::playerComponent);
    // Set the unzoomed view through defaultFov here: Ironsights overwrites the camera's own
    // fieldOfView with it on the first frame. The reloading flag is run-time state and gets no
    // name.
    registry.Register<Ironsights>("Ironsights")
        .Field("defaultFov", &Ironsights::defaultFov)
        .Field("zoomSpeed", &Ironsights::zoomSpeed)
        .Field("mainCamera", &Ironsights::mainCamera)
        .Field("playerComponent", &Ironsights::playerComponent);
    registry.Register<CameraControl>("CameraControl")
        .Field("playerObj", &CameraControl::playerObj)
        .Field("weaponObj", &CameraControl::weaponObj)
        .Field("kickRecoverSpeed", &CameraControl::kickRecoverSpeed);
}

void RegisterWeaponRig(TypeRegistry& registry) {
    registry.Register<PlayerWeapons>("PlayerWeapons")
        .Field("weaponOrder", &PlayerWeapons::weaponOrder)
        .Field("firstWeapon", &PlayerWeapons::firstWeapon)
        .Field("switchTime", &PlayerWeapons::switchTime)
        .Field("ammoGuiObj", &PlayerWeapons::ammoGuiObj)
        .Field("sunLightObj", &PlayerWeapons::sunLightObj)
        .Field("shadeColor", &PlayerWeapons::shadeColor)
        .Field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor)
        .Field("grenadeWeapon", &PlayerWeapons::grenadeWeapon)
        .Operation("SelectWeapon", &PlayerWeapons::SelectWeapon);
    registry.Register<WeaponPivot>("WeaponPivot");
    registry.Register<VisibleBody>("VisibleBody").Field("weaponMesh", &VisibleBody::weaponMesh);
    // The rest position is not a field: GunSway takes it from the object's local position on its
    // first frame, so a scene sets it by placing the object.
    registry.Register<GunSway>("GunSway")
        .Field("swayAmount", &GunSway::swayAmount)
        .Field("swaySpeed", &GunSway::swaySpeed);
    registry.Register<AmmoDisplay>("AmmoDisplay")
        .Field("showClipCount", &AmmoDisplay::showClipCount)
        .Field("configuredHorizontalOffset", &AmmoDisplay::configuredHorizontalOffset)
        .Field("configuredVerticalOffset", &AmmoDisplay::configuredVerticalOffset)
        .Field("horizontalOffset", &AmmoDisplay::horizontalOffset)
        .Field("verticalOffset", &AmmoDisplay::verticalOffset)
        .Field("text", &AmmoDisplay::text);
}

void RegisterEffects(TypeRegistry& registry) {
    // The entries go through the FieldTraits specialization above, which has to stay ahead of this
    // use: C++ does not allow specializing a template after it has been implicitly instantiated
    // for the same type.
    registry.Register<ObjectPool>("ObjectPool").Field("pools", &ObjectPool::pools);
    registry.Register<WeaponEffects>("WeaponEffects")
        .Field("objectPool", &WeaponEffects::objectPool)
        .Field("walker", &WeaponEffects::walker)
        .Field("fleshImpactPoolIndex", &WeaponEffects::fleshImpactPoolIndex)
        .Field("impactPoolIndex", &WeaponEffects::impactPoolIndex)
        .Field("bulletMarkPoolIndex", &WeaponEffects::bulletMarkPoolIndex)
        .Field("tracerPoolIndex", &WeaponEffects::tracerPoolIndex);
    registry.Register<Tracer>("Tracer")
        .Field("speed", &Tracer::speed)
        .Field("length", &Tracer::length)
        .Field("range", &Tracer::range);
    registry.Register<ShellEjection>("ShellEjection")
        .Field("shellRigidbody", &ShellEjection::shellRigidbody)
        .Field("rotateUp", &ShellEjection::rotateUp)
        .Field("rotateSide", &ShellEjection::rotateSide)
        .Field("duration", &ShellEjection::duration)
        .Operation("InitializeShell", &ShellEjection::InitializeShell);
}

// Damage has no by-name operation in this group. These ApplyDamage methods take the attack's
// direction, origin and source besides the amount, so hits arrive through C++ calls.
void RegisterCharacters(TypeRegistry& registry) {
    registry.Register<CharacterDamage>("CharacterDamage")
        .Field("hitPoints", &CharacterDamage::hitPoints)
        .Field("deathClip", &CharacterDamage::deathClip)
        .Field("removeBodyDelay", &CharacterDamage::removeBodyDelay)
        .Field("aiComponent", &CharacterDamage::aiComponent);
    // A hit on a body part travels from this aiComponent to the AI's characterDamage. Both
    // references must be set, or LocationDamage logs a warning and drops the hit.
    registry.Register<LocationDamage>("LocationDamage")
        .Field("aiComponent", &LocationDamage::aiComponent)
        .Field("damageMultiplier", &LocationDamage::damageMultiplier);
    registry.Register<AI>("AI")
        .Field("characterDamage", &AI::characterDamage)
        .Field("target", &AI::target)
        .Field("listenRange", &AI::listenRange)
        .Field("shootRange", &AI::shootRange)
        .Field("attackRange", &AI::attackRange)
        .Field("fireRate", &AI::fireRate)
        .Field("hitChance", &AI::hitChance)
        .Field("damagePerHit", &AI::damagePerHit)
        .Field("turnSpeed", &AI::turnSpeed)
        .Field("fireSound", &AI::fireSound)
        .Field("muzzleFlash", &AI::muzzleFlash)
        .Field("muzzleFlashTime", &AI::muzzleFlashTime);
}

void RegisterDestructibles(TypeRegistry& registry) {
    registry.Register<BreakableObject>("BreakableObject")
        .Field("hitPoints", &BreakableObject::hitPoints)
        .Field("breakEffect", &BreakableObject::breakEffect)
        .Field("breakSound", &BreakableObject::breakSound)
        .Operation("ApplyDamage", &BreakableObject::ApplyDamage);
    // `exploded` is left out, so an object starts with the class default of false. Explode called
    // by name ignores the remaining hit points but still works only once.
    registry.Register<ExplosiveObject>("ExplosiveObject")
        .Field("hitPoints", &ExplosiveObject::hitPoints)
        .Field("explosionEffect", &ExplosiveObject::explosionEffect)
        .Field("explosionSound", &ExplosiveObject::explosionSound)
        .Field("blastRadius", &ExplosiveObject::blastRadius)
        .Field("blastDamage", &ExplosiveObject::blastDamage)
        .Operation("ApplyDamage", &ExplosiveObject::ApplyDamage)
        .Operation("Explode", &ExplosiveObject::Explode);
    // The second type argument names the base class, whose fields and operations are listed just
    // above and are not repeated for the mine.
    registry.Register<MineExplosion, ExplosiveObject>("MineExplosion");
    registry.Register<AppleFall>("AppleFall").Operation("ApplyDamage", &AppleFall::ApplyDamage);
}

}  // namespace

void RegisterKitComponents() {
    // Held by reference, so that the helpers add to the shared registry and not to a copy.
    TypeRegistry& registry = TypeRegistry::Get();
    // The base classes go in ahead of the player, whose input and mouseLook references point to
    // two of them.
    RegisterInterfaces(registry);
    RegisterPlayer(registry);
    RegisterWeaponRig(registry);
    RegisterEffects(registry);
    RegisterCharacters(registry);
    RegisterDestructibles(registry);
}

}  // namespace platform
