// Stored upgrade levels of the rifles.
#pragma once

class PlayerPrefManager {
public:
    // The upgrade level of the rifle at store index `weaponIndex`: an index into its record's attribute list.
    static int getUpdateIndexOfWeapon(int weaponIndex);
    // Marks the rifle as upgraded: stores 1 whatever the level was.
    static void saveUpdateIndexOfWeapon(int weaponIndex);
};
