/*
 * Keeps one slot of the weapon list active and times the change between slots. Both the first
 * selection and later ones go through SelectWeapon, which checks the slot with WeaponAt before it
 * changes any state. OnFrame then ends the switch that SelectWeapon began.
 */
#include "platform/kit/PlayerWeapons.h"

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/kit/KitWeapon.h"

namespace platform {

void PlayerWeapons::SelectWeapon(int index) {
    KitWeapon* chosen = WeaponAt(index);
    if (chosen == nullptr) {
        Log::Warning("PlayerWeapons on '" + GetSceneObject().GetPath() + "': slot " + std::to_string(index) +
                     " holds no weapon (the list has " + std::to_string(weaponOrder.size()) +
                     " slots); the carried weapon stays");
        return;
    }
    // The old weapon drops its pull while its object is still active. Selecting the carried slot
    // again skips this, but still restarts the switch and initializes the weapon.
    if (KitWeapon* left = CurrentWeapon(); left != nullptr && left != chosen) {
        left->CancelWeaponPull();
    }
    currentWeapon = index;
    ShowOnly(index);
    switching = true;
    // A switch begun at 10 with a switchTime of 0.5 ends on the first frame at or after 10.5.
    switch_end_ = Time::Now() + switchTime;
    chosen->InitializeWeapon();
}

KitWeapon* PlayerWeapons::CurrentWeapon() const {
    return WeaponAt(currentWeapon);
}

void PlayerWeapons::OnFirstFrame() {
    if (WeaponAt(firstWeapon) != nullptr) {
        SelectWeapon(firstWeapon);
        return;
    }
    const int fallback = FirstUsableSlot();
    Log::Warning(
        "PlayerWeapons on '" + GetSceneObject().GetPath() + "': first weapon " + std::to_string(firstWeapon) +
        " is no weapon slot; " +
        (fallback < 0 ? "the list carries nothing" : "slot " + std::to_string(fallback) + " is carried"));
    if (fallback >= 0) {
        SelectWeapon(fallback);
    }
}

void PlayerWeapons::OnFrame() {
    if (switching && Time::Now() >= switch_end_) {
        switching = false;
    }
}

KitWeapon* PlayerWeapons::WeaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) {
        return nullptr;
    }
    // A bad index, an emptied slot and an object without a KitWeapon all come back as null, so
    // callers need one test.
    const SceneObject* slot = weaponOrder[static_cast<std::size_t>(index)].Get();
    return slot != nullptr ? slot->GetComponent<KitWeapon>() : nullptr;
}

int PlayerWeapons::FirstUsableSlot() const {
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
        if (WeaponAt(i) != nullptr) {
            return i;
        }
    }
    return -1;
}

void PlayerWeapons::ShowOnly(int index) {
    for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
        // Empty slots are passed over; objects without a KitWeapon are hidden too.
        if (SceneObject* slot = weaponOrder[i].Get()) {
            slot->SetActive(static_cast<int>(i) == index);
        }
    }
}

}  // namespace platform
