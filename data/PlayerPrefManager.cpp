// Stored upgrade levels of the rifles, on the process-wide store.
#include "data/PlayerPrefManager.h"

#include "data/Constants.h"
#include "platform/store/Prefs.h"

using SingleSceneTemplate::Constants;

// A rifle with no stored level reads as 0, its first attribute entry. The stored value is returned
// unchecked, so callers must compare it with the list's size.
int PlayerPrefManager::getUpdateIndexOfWeapon(int weaponIndex) {
    return platform::Prefs::GetInt(Constants::IndexedKey(Constants::KEY_UPGRADE_INDEX_WEAPON, weaponIndex),
                                   0);
}

// Repeating the call changes nothing.
void PlayerPrefManager::saveUpdateIndexOfWeapon(int weaponIndex) {
    platform::Prefs::SetInt(Constants::IndexedKey(Constants::KEY_UPGRADE_INDEX_WEAPON, weaponIndex), 1);
}
