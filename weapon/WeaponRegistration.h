// Registers the rifle's and the slow-motion bullet's component types with their scene fields and
// by-name operations.
#pragma once

void RegisterWeaponComponents();
