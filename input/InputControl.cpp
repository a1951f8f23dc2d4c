// The player's input mapper: the named logical inputs and the HUD's buttons, as plain flags and values.
#include "input/InputControl.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/kit/FPSPlayer.h"

using platform::Input;

namespace {

// These must match the tags on the HUD's buttons in the scene: a button with another tag is
// ignored without a message.
constexpr const char* kFireButtonTag = "FireButton";
constexpr const char* kReloadButtonTag = "ReloadButton";
constexpr const char* kZoomButtonTag = "ZoomButton";

// -1 when only the negative button is held, 1 when only the positive one, else 0.
float ButtonAxis(bool negative, bool positive) {
    if (negative == positive) {
        return 0.0f;
    }
    return positive ? 1.0f : -1.0f;
}

// The HUD flag the tag of `obj` names, or null for any other object.
bool* HudFlagFor(platform::SceneObject* obj, InputControl& control) {
    if (obj == nullptr) {
        return nullptr;
    }
    if (obj->CompareTag(kFireButtonTag)) {
        return &control.fireHoldUI;
    }
    if (obj->CompareTag(kReloadButtonTag)) {
        return &control.reloadHoldUI;
    }
    if (obj->CompareTag(kZoomButtonTag)) {
        return &control.zooming_now;
    }
    return nullptr;
}

}  // namespace

void InputControl::ButtonDown(platform::SceneObject* obj) {
    // The flag's address also identifies the button: the two latches compare it with fireHoldUI
    // and reloadHoldUI. Zoom has no latch, so only its held state counts.
    if (bool* flag = HudFlagFor(obj, *this)) {
        *flag = true;
        // A tap can go down and up between two updates; it still fires or reloads once.
        fireTapped_ = fireTapped_ || flag == &fireHoldUI;
        reloadTapped_ = reloadTapped_ || flag == &reloadHoldUI;
    }
}

void InputControl::ButtonUp(platform::SceneObject* obj) {
    // The tap latches are left set, so a release before the next update does not lose the press.
    if (bool* flag = HudFlagFor(obj, *this)) {
        *flag = false;
    }
}

// Works on the stick's length rather than on each axis, so the direction is kept. `deadzone` must
// stay below 1, or the rescaling divides by zero or turns negative.
platform::Vec2 InputControl::ApplyDeadzone(platform::Vec2 stick, float deadzone) {
    const float length = glm::length(stick);
    // The test against 0 matters when `deadzone` is 0: a centred stick would otherwise be divided
    // by its own zero length.
    if (length < deadzone || length <= 0.0f) {
        return platform::Vec2{0.0f};
    }
    // With a dead zone of 0.15, a stick at (0.575, 0) has the direction (1, 0) and the scale 0.425
    // / 0.85, giving (0.5, 0).
    return stick / length * ((length - deadzone) / (1.0f - deadzone));
}

// Looked up once, on this same object; without the component OnFrame returns early on every
// update.
void InputControl::OnFirstFrame() {
    FPSPlayerComponent = GetSceneObject().GetComponent<platform::FPSPlayer>();
}

void InputControl::OnFrame() {
    // Both latches are emptied before the early return, so a tap made while the player is
    // restarting is dropped instead of firing afterwards.
    const bool fireTapped = std::exchange(fireTapped_, false);
    const bool reloadTapped = std::exchange(reloadTapped_, false);
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        // Fire must not stay held through a restart; the remaining flags keep the values of the
        // last full update.
        fireHold = false;
        return;
    }
    // Must run before ReadSticks, which adds moveXButton and moveYButton to the stick.
    ReadDirectionButtons();
    ReadSticks();
    // The trigger, the HUD button and the still mouse keep fire held over many frames. "Fire" and
    // a tap each count for a single update, so holding the "Fire" button down does not go on
    // firing.
    fireHold = Input::GetAxisRaw("Xbox R Trigger") > kTriggerFireThreshold || fireHoldUI ||
               Input::GetButtonDown("Fire") || fireTapped || pointerFireHeld_;
    zoomHold = zooming_now;
    ReadDpad();
    mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
    // "Reload" gives one frame of reloadPress, whereas the HUD button keeps it true for as long as
    // it is down.
    reloadPress = Input::GetButtonDown("Reload") || reloadHoldUI || reloadTapped;
    ReadButtons();
}

void InputControl::ReadDirectionButtons() {
    leftHold = Input::GetButton("Left");
    rightHold = Input::GetButton("Right");
    forwardHold = Input::GetButton("Forward");
    backHold = Input::GetButton("Back");
    moveXButton = ButtonAxis(leftHold, rightHold);
    moveYButton = ButtonAxis(backHold, forwardHold);
}

void InputControl::ReadSticks() {
    moveInput =
        ApplyDeadzone({Input::GetAxis("Joystick Move X"), Input::GetAxis("Joystick Move Y")}, deadzone);
    lookInput =
        ApplyDeadzone({Input::GetAxis("Joystick Look X"), Input::GetAxis("Joystick Look Y")}, deadzone);
    // Buttons and stick add up before the clamp: right held with the stick at 0.5 gives 1.5, cut
    // to 1, while left held with the same stick gives -0.5.
    moveX = platform::math::Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = platform::math::Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // Only the stick is accelerated; the mouse movement is added as it comes, and the sum is not
    // clamped.
    lookX = Input::GetAxisRaw("Mouse X") + AccelerateInput(lookInput.x);
    lookY = Input::GetAxisRaw("Mouse Y") + AccelerateInput(lookInput.y);
}

void InputControl::ReadDpad() {
    // The references fill DpadLatch in its field order, the negative side (left, down) first in
    // each pair. All six are bools, so a swapped pair would still compile.
    UpdateDpadAxis(Input::GetAxis("Xbox Dpad X"), {xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
                                                   xboxDpadRightPress, xbdpLstate, xbdpRstate});
    UpdateDpadAxis(Input::GetAxis("Xbox Dpad Y"), {xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress,
                                                   xboxDpadUpPress, xbdpDstate, xbdpUstate});
}

// Turns one axis into a hold and a press that lasts one update. An axis at 1 for three updates
// gives a press of true, false, false while the hold stays true, because the state remembers that
// the side was already down. Moving to one side clears the other side's state, so going straight
// back counts as a new press.
void InputControl::UpdateDpadAxis(float axis, const DpadLatch& latch) {
    if (axis == 0.0f) {
        latch.negativeHold = latch.positiveHold = false;
        latch.negativePress = latch.positivePress = false;
        latch.negativeState = latch.positiveState = false;
        return;
    }
    const bool positive = axis > 0.0f;
    bool& hold = positive ? latch.positiveHold : latch.negativeHold;
    bool& press = positive ? latch.positivePress : latch.negativePress;
    bool& state = positive ? latch.positiveState : latch.negativeState;
    (positive ? latch.negativeHold : latch.positiveHold) = false;
    (positive ? latch.negativeState : latch.positiveState) = false;
    hold = true;
    press = !state;
    state = true;
}

// GetButton fills the flags that last as long as the button is down; GetButtonDown and GetButtonUp
// fill those that are true for the one frame of the change.
void InputControl::ReadButtons() {
    fireModePress = Input::GetButtonDown("Fire Mode");
    jumpHold = Input::GetButton("Jump");
    jumpPress = Input::GetButtonDown("Jump");
    crouchHold = Input::GetButton("Crouch");
    proneHold = Input::GetButton("Prone");
    sprintHold = Input::GetButton("Sprint");
    leanLeftHold = Input::GetButton("Lean Left");
    leanRightHold = Input::GetButton("Lean Right");
    useHold = Input::GetButton("Use");
    usePress = Input::GetButtonDown("Use");
    usePressUp = Input::GetButtonUp("Use");
    toggleCameraHold = Input::GetButton("Toggle Camera");
    toggleCameraDown = Input::GetButtonDown("Toggle Camera");
    grenadeHold = Input::GetButton("Throw Grenade");
    deadzonePress = Input::GetButtonDown("Toggle Deadzone Aiming");
    meleePress = Input::GetButtonDown("Melee Attack");
    flashlightPress = Input::GetButtonDown("Toggle Flashlight");
    holsterPress = Input::GetButtonDown("Holster Weapon");
    dropPress = Input::GetButtonDown("Drop Weapon");
    bulletTimePress = Input::GetButtonDown("Bullet Time");
    helpPress = Input::GetButtonDown("Help");
    menuPress = Input::GetButtonDown("Main Menu");
    pausePress = Input::GetButtonDown("Pause");
    selectNextPress = Input::GetButtonDown("Select Next Weapon");
    selectPrevPress = Input::GetButtonDown("Select Previous Weapon");
    selectGrenPress = Input::GetButtonDown("Select Next Grenade");
    // Ordered by digit, because the index also builds the input's name: entry 0 must be
    // selectWeap0Press to go with "Select Weapon 0".
    bool* const weaponPresses[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                                   &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                                   &selectWeap8Press, &selectWeap9Press};
    for (int digit = 0; digit < 10; ++digit) {
        *weaponPresses[digit] = Input::GetButtonDown("Select Weapon " + std::to_string(digit));
    }
}

// The factors 0.125 and 8 cancel out, leaving the input times its own magnitude, scaled by the
// frame time. At a smoothed frame of 1/60 second, 0.5 gives 0.25, -0.5 gives -0.25 and 1 gives 1,
// so small deflections turn finely and the sign is kept. The frame time makes the turn per second
// the same at any frame rate.
float InputControl::AccelerateInput(float input) {
    return input * 0.125f * (std::fabs(input) * 8.0f) * platform::Time::SmoothDelta() * 60.0f;
}
