// The player component: hit points, the hit event, the death notification, zoom and the rig's references.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class FPSWalker;
class Ironsights;
class KitInput;
class KitWeapon;
class MouseLook;
class PlayerWeapons;
class WeaponEffects;
class WeaponPivot;

// On the player object, beside the walker, the ironsights and the game's input control. References left
// empty in the scene are taken from the same object when the component is created (walker, ironsights,
// input, look), so a plain rig needs no wiring.
//
// Per frame: while `input` is set, the player is zoomed exactly while zoom is held, the player is alive,
// no reload runs and no weapon switch is under way. While the hit points are below 1 the player is not
// zoomed and `onDeath` runs, every frame (its handlers act once).
class FPSPlayer : public Component {
public:
    // NOTE: class-wide so that one subscription (the gameplay manager's, while enabled) hears every hit.
    // Raised with the remaining hit points divided by 100 each time the player takes damage while not
    // invulnerable.
    static Event<void(float)> OnUpdateHealth;

    float hitPoints = 100.0f;          // remaining; below 1 the player is dead
    bool invulnerable = false;         // takes no damage and raises no hit event
    bool zoomed = false;               // looking through the scope (set from the input, cleared by a reload)
    bool restarting = false;           // the level is restarting: the game's input ignores the fire button
    bool backstab = false;             // a melee weapon is placed for a stab from behind
    bool showAmmo = true;              // the kit's ammo display shows the clip counts
    float hitTime = -10.0f;            // game time the player's weapon last struck something
    Ref<SceneObject> weaponCameraObj;  // the camera object that draws the weapon; shown and hidden
    Listeners onDeath;                 // the death notification, bound in the scene
    Ref<FPSWalker> walker;             // movement state
    Ref<Ironsights> ironsights;        // reloading flag, field of view
    Ref<PlayerWeapons> playerWeapons;  // the weapon list
    Ref<KitInput> input;               // the game's input flags
    Ref<MouseLook> mouseLook;          // the game's look, for the weapon's recoil
    Ref<WeaponEffects> weaponEffects;  // impacts, marks and tracers of the player's shots
    Ref<WeaponPivot> weaponPivot;      // the weapons' pivot

    // Lowers the hit points by `damage` and raises the hit event, unless invulnerable or already dead.
    void ApplyDamage(float damage);
    // Notes that the player's weapon struck something now (for a hit marker).
    void UpdateHitTime();
    bool IsDead() const { return hitPoints < 1.0f; }
    // The selected weapon of the weapon list; null without a list or a selection.
    KitWeapon* CurrentWeapon() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool MayZoom() const;
};

}  // namespace platform
