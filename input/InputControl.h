// The player's input mapper: the named logical inputs and the HUD's buttons, as plain flags and values.
#pragma once

#include "platform/core/Ref.h"
#include "platform/kit/KitInput.h"
#include "platform/math/Math.h"

namespace platform {
class FPSPlayer;
class SceneObject;
}  // namespace platform

// On the player object, beside the kit's player component. Once per frame it latches the logical buttons
// and axes into the flags below, which the rifle and the kit read. The HUD's fire, reload and zoom buttons
// reach it by tag through ButtonDown/ButtonUp and behave as held buttons until released; the zoom slider
// sets `zooming_now` itself. `zoomHold` and `reloadPress` are the kit's (KitInput) flags of those names.
class InputControl : public platform::KitInput {
public:
    static constexpr float kTriggerFireThreshold = 0.1f;  // right trigger pull that counts as fire held

    bool fireHold = false;       // fire held: HUD button, right trigger, or "Fire" pressed this frame
    bool firePress = false;      // left for the kit; never set here
    bool fireModePress = false;  // "Fire Mode" pressed this frame
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool zoomPress = false;  // left for the kit; never set here
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool moveHold = false;   // left for the kit; never set here
    bool movePress = false;  // left for the kit; never set here
    bool throwHold = false;  // left for the kit; never set here
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0.0f;  // "Mouse Scroll Wheel", smoothed
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0.0f;  // -1, 0 or 1 from the direction buttons
    float moveYButton = 0.0f;
    float deadzone = 0.15f;  // stick length below which a stick reads as centred
    float moveX = 0.0f;      // buttons plus stick, clamped to -1..1
    float moveY = 0.0f;
    float lookX = 0.0f;  // mouse plus accelerated look stick
    float lookY = 0.0f;
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;  // true on the first frame of a hold only
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool fireHoldUI = false;    // the HUD's fire button is down
    bool reloadHoldUI = false;  // the HUD's reload button is down
    bool zooming_now = false;   // zoomed by the HUD's zoom button or the zoom slider

    // Holds fire for the next update only: a mouse click on the look area (a desktop habit).
    void FireOneShot() { fireTapped_ = true; }
    // Holds fire while `held`: the mouse held still on the look area (a desktop habit).
    void SetPointerFireHeld(bool held) { pointerFireHeld_ = held; }
    // The look stick after the dead zone and its acceleration: this frame's turn from the pad, in the units
    // of a drag in pixels.
    platform::Vec2 PadLook() const { return {AccelerateInput(lookInput.x), AccelerateInput(lookInput.y)}; }

    // `obj` is the HUD button pressed: "FireButton", "ReloadButton" or "ZoomButton" by tag; others do
    // nothing.
    void ButtonDown(platform::SceneObject* obj);
    // Clears what ButtonDown set for the same tag.
    void ButtonUp(platform::SceneObject* obj);

    // A stick after the dead zone: 0 inside it, then rising from 0 at its edge to 1 at full deflection.
    static platform::Vec2 ApplyDeadzone(platform::Vec2 stick, float deadzone);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The pad's held and first-frame press state along one direction pair.
    struct DpadLatch {
        bool& negativeHold;
        bool& positiveHold;
        bool& negativePress;
        bool& positivePress;
        bool& negativeState;
        bool& positiveState;
    };

    void ReadDirectionButtons();
    void ReadSticks();
    void ReadDpad();
    void ReadButtons();
    static void UpdateDpadAxis(float axis, const DpadLatch& latch);
    static float AccelerateInput(float input);

    platform::Ref<platform::FPSPlayer> FPSPlayerComponent;
    platform::Vec2 moveInput{0.0f};
    platform::Vec2 lookInput{0.0f};
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;
    bool fireTapped_ = false;       // fire went down (HUD or look area) since the last update
    bool reloadTapped_ = false;     // the HUD's reload went down since the last update
    bool pointerFireHeld_ = false;  // the mouse holds fire on the look area
};
