// The weapon list: the weapon slots, which one is carried, switching, and the shading and display the
// weapons share.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace platform {

class KitWeapon;

// On the weapon holder object (the one whose audio sources the weapons play). Each slot is a weapon object
// carrying a KitWeapon; only the selected slot's object is active. When the list starts (its first frame, so
// that whoever sets `firstWeapon` while being created is heard), it selects `firstWeapon`.
//
// Selecting a slot: the weapon left behind abandons its pull and is hidden, the new one is shown, the list
// is switching for `switchTime` seconds of game time, and the new weapon's InitializeWeapon runs (switching
// already set).
class PlayerWeapons : public Component {
public:
    std::vector<Ref<SceneObject>> weaponOrder;  // the slots, by weapon number; a slot may be empty
    int firstWeapon = 0;                        // the slot selected when the list starts (the game sets it)
    int currentWeapon = -1;                     // the selected slot; -1 before the first selection
    bool switching = false;                     // a weapon switch is under way
    float switchTime = 0.5f;                    // seconds a switch lasts
    Ref<SceneObject> ammoGuiObj;                // the object of the weapons' ammo displays
    Ref<Transform> sunLightObj;                 // the sun, for shading the weapon in shadow
    Vec4 shadeColor{0.5f, 0.5f, 0.5f, 1.0f};    // the weapon's tint in shadow
    Vec4 waterMuzzleFlashColor{0.2f, 0.3f, 0.4f, 1.0f};  // the muzzle flash's tint under water
    bool offhandThrowActive = false;                     // an off-hand throw is under way
    bool displayingGrenade = false;                      // a grenade is in the off hand
    int grenadeWeapon = -1;                              // the slot of the grenade weapon; -1: none
    bool pullGrenadeState = false;                       // a grenade is being pulled
    bool grenadeThrown = false;                          // the pulled grenade has left the hand
    float sprintSwitchTime = 0.0f;  // game time the weapon last entered or left its sprint pose

    // Selects slot `index`. A slot outside the list or without a weapon is refused with a warning naming the
    // list and the slot; the carried weapon stays.
    void SelectWeapon(int index);
    // The selected slot's weapon; null before the first selection.
    KitWeapon* CurrentWeapon() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    KitWeapon* WeaponAt(int index) const;
    int FirstUsableSlot() const;
    void ShowOnly(int index);

    float switch_end_ = 0.0f;  // game time the switch under way ends
};

}  // namespace platform
