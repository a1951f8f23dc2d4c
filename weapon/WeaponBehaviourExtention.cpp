// The rifle's zoom from the slider: the zoom field of view, the scope overlay against the weapon camera, the
// breathing sway and the slower look while zoomed.
#include "weapon/WeaponBehaviourExtention.h"

#include "input/InputControl.h"
#include "input/TouchScriptNavy.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Ironsights.h"
#include "weapon/SliderController.h"
#include "weapon/WeaponBehavior.h"

namespace {

// Looks up the Animation on the first child of the look's transform, which SetBreathing plays and
// stops. The child count is tested before GetChild(0) so that a look with no children gives null,
// and SetBreathing takes null as nothing to sway.
platform::Animation* BreathAnimation(const platform::Ref<TouchScriptNavy>& look) {
    if (!look || look->GetTransform().GetChildCount() == 0) {
        return nullptr;
    }
    return look->GetTransform().GetChild(0)->GetSceneObject().GetComponent<platform::Animation>();
}

}  // namespace

void WeaponBehaviourExtention::OnFirstFrame() {
    // Subscribing comes before the checks below, since a rifle with no player yet still needs
    // slider events: the handler calls TakeRig again until a player script is found.
    SliderController::onSliderValueChange.Add(
        this, &WeaponBehaviourExtention::SliderController_onSliderValueChange);
    subscribed_ = true;
    weaponBehaviorComponent = GetSceneObject().GetComponent<WeaponBehavior>();
    TakeRig();
    const platform::Ironsights* ironsights = fpsPlayerScript ? fpsPlayerScript->ironsights.Get() : nullptr;
    if (!weaponBehaviorComponent || ironsights == nullptr) {
        platform::Log::Warning(GetSceneObject().GetPath() +
                               ": WeaponBehaviourExtention finds no rifle with a player and ironsights; the "
                               "slider will not zoom it");
        return;
    }
    defaultZoom = ironsights->defaultFov - kZoomBelowDefault;
    weaponBehaviorComponent->zoomFOV = defaultZoom;
    if (zoomFOVUPGArr.empty()) {
        platform::Log::Warning(
            GetSceneObject().GetPath() +
            ": WeaponBehaviourExtention has no zoomFOVUPGArr; the slider keeps the field of "
            "view at " +
            std::to_string(defaultZoom));
        return;
    }
    // The span the slider covers, in degrees. With a default of 60, defaultZoom is 45; an element
    // 0 of 10 gives a zoomDiff of 35, and a slider at 0.5 then sets 45 - 35 * 0.5 = 27.5. An empty
    // array leaves zoomDiff at 0, so each slider value gives defaultZoom.
    zoomDiff = weaponBehaviorComponent->zoomFOV - zoomFOVUPGArr[0];
}

void WeaponBehaviourExtention::TakeRig() {
    if (!weaponBehaviorComponent) {
        return;
    }
    fpsPlayer = weaponBehaviorComponent->playerObj;
    if (fpsPlayer) {
        fpsPlayerScript = fpsPlayer->GetComponent<platform::FPSPlayer>();
    }
}

// The reload event is followed only while enabled, whereas the slider subscription lasts from the
// first frame to destruction, so slider events still arrive while this is disabled.
void WeaponBehaviourExtention::OnEnable() {
    WeaponBehavior::onReloadingWeapon.Add(this, &WeaponBehaviourExtention::WeaponBehavior_onReloadingWeapon);
}

void WeaponBehaviourExtention::OnDisable() {
    WeaponBehavior::onReloadingWeapon.Remove(this,
                                             &WeaponBehaviourExtention::WeaponBehavior_onReloadingWeapon);
}

void WeaponBehaviourExtention::OnDestroy() {
    // An object destroyed before its first frame never subscribed, so there is nothing to remove.
    if (subscribed_) {
        SliderController::onSliderValueChange.Remove(
            this, &WeaponBehaviourExtention::SliderController_onSliderValueChange);
    }
}

void WeaponBehaviourExtention::SliderController_onSliderValueChange(float sliderValue) {
    if (!fpsPlayerScript) {
        TakeRig();  // the rifle may have met its player after this started
    }
    if (sliderValue > 0.0f) {
        // A drag sends many values above 0; isZoom lets only the first of them start the breathing
        // clip, while the steps below run for each value.
        if (!isZoom) {
            isZoom = true;
            SetBreathing(true);
        }
        SetZooming(true);
        if (weaponBehaviorComponent) {
            weaponBehaviorComponent->zoomFOV = defaultZoom - zoomDiff * sliderValue;
        }
        if (touchScriptNavy) {
            touchScriptNavy->updateTouchDragWithSlider(sliderValue);
        }
        ShowScope(true);
        return;
    }
    if (isZoom) {
        isZoom = false;
        SetBreathing(false);
    }
    SetZooming(false);
    ShowScope(false);
}

// True marks the start of a reload and false its end. The end consults the input's zooming_now, as
// last left by SetZooming or other code, so a slider returned to 0 during the reload keeps the
// overlay hidden.
void WeaponBehaviourExtention::WeaponBehavior_onReloadingWeapon(bool startOrEnd) {
    if (startOrEnd) {
        ShowScope(false);
        return;
    }
    const auto* input =
        fpsPlayerScript ? dynamic_cast<const InputControl*>(fpsPlayerScript->input.Get()) : nullptr;
    if (input != nullptr && input->zooming_now) {
        ShowScope(true);
    }
}

void WeaponBehaviourExtention::SetBreathing(bool on) {
    platform::Animation* breath = BreathAnimation(touchScriptNavy);
    if (breath == nullptr) {
        return;
    }
    if (on) {
        breath->Play(kBreathClip);
    } else {
        breath->Stop();
    }
}

void WeaponBehaviourExtention::SetZooming(bool zooming) {
    if (auto* input = fpsPlayerScript ? dynamic_cast<InputControl*>(fpsPlayerScript->input.Get()) : nullptr) {
        input->zooming_now = zooming;
    }
}

void WeaponBehaviourExtention::ShowScope(bool scope) {
    // Leaving before the camera switch keeps the rifle in view: with no overlay to take its place,
    // the weapon camera must stay as it is.
    if (!zoomScopeImage) {
        return;
    }
    zoomScopeImage->SetActive(scope);
    if (fpsPlayerScript && fpsPlayerScript->ironsights) {
        if (platform::SceneObject* weaponCamera = fpsPlayerScript->ironsights->GetWeaponCameraObj()) {
            weaponCamera->SetActive(!scope);
        }
    }
}
