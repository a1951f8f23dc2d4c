// The rifle's zoom from the slider: the zoom field of view, the scope overlay against the weapon camera, the
// breathing sway and the slower look while zoomed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class FPSPlayer;
class SceneObject;
}  // namespace platform

class TouchScriptNavy;
class WeaponBehavior;

// On the rifle's object, beside its WeaponBehavior. The slider's value v above 0 zooms: the field of view
// runs in a straight line from `defaultZoom` (the ironsights' default less 15 degrees) just above 0 to
// `zoomFOVUPGArr[0]` at 1, the scope overlay shows and the weapon camera hides. At 0 zoom ends and the field
// of view keeps its last value. A reload shows the rifle; at its end the overlay returns if still zoomed.
class WeaponBehaviourExtention : public platform::Component {
public:
    static constexpr float kZoomBelowDefault = 15.0f;  // degrees the slider's bottom zooms in already
    static constexpr const char* kBreathClip = "BreathEffect";

    std::vector<float> zoomFOVUPGArr;                     // zoom fields of view; element 0 at full slider
    platform::Ref<platform::SceneObject> zoomScopeImage;  // the full-screen scope overlay
    platform::Ref<TouchScriptNavy> touchScriptNavy;       // the look; its first child sways while zoomed

    void SliderController_onSliderValueChange(float sliderValue);
    void WeaponBehavior_onReloadingWeapon(bool startOrEnd);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeRig();
    void SetBreathing(bool on);
    // The scope overlay on (and the weapon camera off) or the reverse; nothing without an overlay.
    void ShowScope(bool scope);
    void SetZooming(bool zooming);

    platform::Ref<WeaponBehavior> weaponBehaviorComponent;
    platform::Ref<platform::SceneObject> fpsPlayer;
    platform::Ref<platform::FPSPlayer> fpsPlayerScript;
    float zoomDiff = 0.0f;
    float defaultZoom = 0.0f;
    bool isZoom = false;
    bool subscribed_ = false;
};
