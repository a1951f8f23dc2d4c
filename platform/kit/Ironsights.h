// The ironsights: the shared reloading flag and the main camera's field of view eased toward the zoom.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Camera;
class FPSPlayer;

// After every per-frame call (so it sees that frame's zoom and the weapon's zoom field of view), the main
// camera's field of view moves toward its target by the fraction `zoomSpeed` × the frame's game time: the
// carried weapon's zoom field of view while the player is zoomed, `defaultFov` otherwise. It eases in game
// time, so it stands still while the game is paused. When it starts, the camera takes `defaultFov`.
class Ironsights : public Component {
public:
    float defaultFov = 60.0f;        // the unzoomed field of view, degrees
    float zoomSpeed = 8.0f;          // fraction of the remaining change made per second
    bool reloading = false;          // a reload is under way: the weapon, the kit and the zoom read it
    float climbOffset = 0.0f;        // how far the weapon is lowered for climbing
    float sideSway = 0.0f;           // the weapon's sideways sway, for its roll
    float bobHorizontal = 0.0f;      // the weapon's sideways bob, for its roll
    Ref<Camera> mainCamera;          // the camera that zooms; the scene's main camera when left empty
    Ref<FPSPlayer> playerComponent;  // the player on the same object when left empty

    // The player's weapon-camera object (the camera that draws the weapon model).
    SceneObject* GetWeaponCameraObj() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    float TargetFov() const;
};

}  // namespace platform
