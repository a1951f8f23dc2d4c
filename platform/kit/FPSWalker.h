// The walker: the player's movement state that the weapon reads, at rest on a fixed vantage point.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class CapsuleCollider;
class FPSPlayer;

// The player never walks, so nothing here moves the flags: they exist because the weapon reads them, and
// the game or a test may set them. The one thing the walker does is end a sprint through a reload: while
// `sprintActive` is set and reload is pressed, it asks the carried weapon and stops sprinting when the
// weapon starts reloading.
class FPSWalker : public Component {
public:
    float inputX = 0.0f;             // sideways movement input, -1..1
    float inputY = 0.0f;             // forward movement input, -1..1
    bool moving = false;             // the player is moving
    bool grounded = true;            // standing on the ground
    bool jumping = false;            // in the air after a jump
    float fallingDistance = 0.0f;    // how far the player has dropped in the current fall
    bool sprintActive = false;       // sprinting
    bool sprintReload = false;       // a reload started from a sprint
    bool cancelSprint = false;       // the sprint was cancelled
    bool forwardSprintOnly = true;   // sprinting needs forward input
    bool canRun = false;             // running is possible now
    bool prone = false;              // lying down
    bool crouched = false;           // crouching
    bool proneRisen = true;          // back at standing height after lying down
    bool swimming = false;           // in water
    bool holdingBreath = false;      // under water
    bool lowerGunForSwim = false;    // the weapon is lowered while swimming
    bool climbing = false;           // on a ladder
    bool lowerGunForClimb = false;   // the weapon is lowered while climbing
    bool holdingObject = false;      // carrying an object: no shots
    bool hideWeapon = false;         // the weapon is put away
    float heightFactor = 1.0f;       // standing height relative to the normal one (melee reach)
    float midPos = 0.9f;             // height of the view above the feet
    float standingCamHeight = 0.9f;  // the view's height when standing
    Ref<CapsuleCollider> capsule;    // the player's body
    Ref<SceneObject> visibleBody;    // the third-person body, if any; carries a VisibleBody
    Ref<FPSPlayer> playerComponent;  // the player on the same object when left empty

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace platform
