// What the kit asks of a weapon it carries: the game's rifle implements this.
#pragma once

#include "platform/core/Component.h"

namespace platform {

// The weapon list, the walker and the ironsights reach the carried weapon only through these calls; the kit
// knows no weapon of the game. A weapon slot of PlayerWeapons is an object carrying one of these.
class KitWeapon : public Component {
public:
    // The weapon list selected this weapon (at the start of a level, and on every switch to it); the list's
    // switching flag is set during the call.
    virtual void InitializeWeapon() = 0;
    // The walker asks for a reload because the reload button was pressed during a sprint; true when one
    // started (the walker then ends the sprint).
    virtual bool CheckForReload() = 0;
    // The weapon list leaves this weapon: an unfinished pull-and-release is abandoned.
    virtual void CancelWeaponPull() = 0;
    // The field of view, in degrees, that the ironsights ease the main camera toward while zoomed.
    virtual float ZoomFov() const = 0;
};

}  // namespace platform
