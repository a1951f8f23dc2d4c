// The content viewer's free camera: flies its object with the mouse and keys, in real time, so that it
// keeps flying while the game is paused or in slow motion.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Scene;
}

namespace app {

// Reads the logical inputs of content/config/input.json: "Free Camera Look" held turns the view by
// "Mouse X" and "Mouse Y"; "Vertical" and "Horizontal" move along the view and sideways, "Free Camera Lift"
// along the world's up axis, and "Free Camera Fast" held multiplies the speed. The view never rolls and its
// pitch stays short of straight up or down. Movement and turns use the unscaled frame time. A press of the
// back key ends the run: the viewer has no screen to go back to.
class FreeCamera : public platform::Component {
public:
    static constexpr const char* kLookButton = "Free Camera Look";
    static constexpr const char* kFastButton = "Free Camera Fast";
    static constexpr const char* kLiftAxis = "Free Camera Lift";
    static constexpr float kMaxPitch = 89.0f;  // degrees either way

    float moveSpeed = 8.0f;       // units per real second
    float fastMultiplier = 4.0f;  // while the fast button is held
    float lookSpeed = 2.0f;       // degrees per unit of the mouse axes ("Mouse X" is 0.1 a pixel)

    // The view's angles in degrees: yaw about the world's up axis, pitch positive looking down.
    float GetYaw() const { return yaw_; }
    float GetPitch() const { return pitch_; }

protected:
    // Takes the angles from the object's rotation as it is now, so the flight starts from where it was put.
    void OnEnable() override;
    void OnFrame() override;

private:
    void Look();
    void Move();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

// Registers the content viewer's component types ("FreeCamera"); safe to call more than once.
void RegisterViewerComponents();

// Adds the object "FreeCamera" to `scene` (running or not): tagged "MainCamera", with a Camera drawn after
// every camera the scene has (its depth above all of theirs) and a FreeCamera, placed at the scene's main
// camera with its lens, background and culling mask, or at the origin looking along +z when the scene has
// no enabled camera. Every other camera of the scene, inactive ones included, is switched off; cameras the
// scene makes later are not touched. A second call on the same scene returns the first one's camera.
FreeCamera& AttachFreeCamera(platform::Scene& scene);

}  // namespace app
