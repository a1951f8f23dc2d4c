// The shooting range's stand-in for the level flow: it grants bullet time on the last standing target and
// hands the view back once the slow-motion bullet has struck.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Camera;
class SceneObject;
class Transform;
class WeaponEffects;
struct RaycastHit;
}  // namespace platform

class Bullet;
class TarnCharacterDamage;
class WeaponBehavior;

// While enabled it answers the rifle's bullet-time request: yes for a hit on a character (layer 15 or 13)
// whose target is the only one of `targets` still standing. Then, as a level does, it disables the rifle,
// makes the player invulnerable, hides the HUD, turns the gameplay cameras off and launches the bullet under
// a holder of its own. Unlike a level, the range goes on: `restoreDelay` seconds of real time after the
// bullet struck (or went), the time scale, the cameras, the HUD and the rifle come back.
class ShootingRangeKeeper : public platform::Component {
public:
    static constexpr int kCharacterLayer = 15;
    static constexpr int kKitCharacterLayer = 13;
    static constexpr const char* kHolderName = "BulletHolder";

    std::vector<platform::Ref<TarnCharacterDamage>> targets;       // the range's characters
    std::vector<platform::Ref<platform::Camera>> gameplayCameras;  // off while the bullet flies
    platform::Ref<platform::SceneObject> hud;                      // hidden while the bullet flies
    float restoreDelay = 2.0f;                                     // real seconds after the strike

    // The rifle's bullet-time request (its arguments in the rifle's order); true takes the shot over.
    bool WeaponBehavior_BulletTimeEffect(platform::WeaponEffects* weaponEffectsComponent,
                                         WeaponBehavior* weaponBehaviour, const platform::RaycastHit& hit,
                                         platform::SceneObject* bullet, float damageAmt,
                                         platform::Vec3 directionArg, platform::Vec3 playerPos,
                                         platform::Transform* myTransform, bool isPlayer, bool isExplosion);
    bool IsBulletFlying() const { return flying_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool IsLastStanding(const platform::RaycastHit& hit) const;
    void HideForTheFlight(WeaponBehavior& rifle, bool hidden);
    void Restore();

    platform::Ref<Bullet> bullet_;
    platform::Ref<WeaponBehavior> rifle_;
    bool flying_ = false;
    float struckAt_ = -1.0f;  // real time the bullet struck, or -1
};
