// The enemy sniper's laser starter: keeps the sniper's aiming part facing the player, starts and ends the
// laser.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

class LaserScopeCSharp;

class StartFiring : public platform::Component {
public:
    platform::Ref<platform::Transform> parent;            // the part of the sniper that turns to the player
    platform::Ref<platform::Transform> mainCamTransform;  // the player's camera
    platform::Ref<LaserScopeCSharp> laserHandler;         // the sniper's laser

    // Starts the laser's sweep (the sniper played its Shoot clip); only the first call counts.
    void StartLaser();
    // Destroys the laser's object at once (the sniper died), which ends its sweep and its kill.
    void TurnOffLaser();

protected:
    void OnFrame() override;
};
