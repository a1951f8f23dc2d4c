// Registers the kit's components, their scene-file fields and their by-name operations.
#pragma once

namespace platform {

// Every component of the kit (see README.md for the list). The kit's interfaces KitWeapon, KitInput and
// MouseLook are registered too, so that the game registers its rifle, input control and look as derived
// from them and references to them resolve in scene files. Calling it again changes nothing.
void RegisterKitComponents();

}  // namespace platform
