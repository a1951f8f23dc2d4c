// The camera control on the main camera: the rig's player and weapon holder, the view mode, and the return
// of a kicked view.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace platform {

// The main camera sits under the look rig, which turns the view; the camera's own local rotation is only
// the weapon's kick. After every per-frame call the camera's local rotation returns toward the one it had
// when it started, by the fraction `kickRecoverSpeed` × the frame's game time.
class CameraControl : public Component {
public:
    Ref<SceneObject> playerObj;      // the player object (the player component, walker, input)
    Ref<SceneObject> weaponObj;      // the weapon holder (the weapon list, the weapons' audio sources)
    bool thirdPersonActive = false;  // the view is behind the player; the game plays in first person
    bool rotating = false;           // the camera is being turned by a view change: no shots meanwhile
    float zoomDistance = 0.0f;       // the third-person camera's distance behind the player
    float kickRecoverSpeed = 10.0f;  // fraction of the kick taken back per second

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Quat rest_rotation_{math::kIdentity};
};

}  // namespace platform
