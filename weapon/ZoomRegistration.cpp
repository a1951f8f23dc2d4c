// Registers the scope zoom's and the shooting range's component types, their scene fields and their by-name
// operations.
#include "weapon/ZoomRegistration.h"

#include "input/TouchScriptNavy.h"  // the fields name the complete types
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/ShootingRangeKeeper.h"
#include "weapon/SliderController.h"
#include "weapon/TouchesHandler.h"
#include "weapon/WeaponBehaviourExtention.h"
#include "weapon/ZoomSliderKeys.h"

void RegisterZoomComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    // Registered by name alone, with no fields for a scene to set and no operations to call.
    registry.Register<TouchesHandler>("TouchesHandler");
    registry.Register<SliderController>("SliderController")
        .Field("handleRT", &SliderController::handleRT)
        .Field("handleLeverRT", &SliderController::handleLeverRT)
        .Field("sliderXFactorValue", &SliderController::sliderXFactorValue)
        .Operation("SetValue", &SliderController::SetValue);
    // Toggle is exposed by name for the HUD's zoom button; the "Zoom" key reaches it directly from
    // OnFrame. The last zoomed place and the trigger flag have no entry, so they begin at their
    // defaults in the class.
    registry.Register<ZoomSliderKeys>("ZoomSliderKeys")
        .Field("slider", &ZoomSliderKeys::slider)
        .Field("wheelTravel", &ZoomSliderKeys::wheelTravel)
        .Field("stepsPerSecond", &ZoomSliderKeys::stepsPerSecond)
        .Operation("Toggle", &ZoomSliderKeys::Toggle);
    // defaultZoom and zoomDiff are left out because OnFirstFrame works them out from the
    // ironsights and zoomFOVUPGArr. The two handlers need no operation either, as they are
    // attached to their events in code.
    registry.Register<WeaponBehaviourExtention>("WeaponBehaviourExtention")
        .Field("zoomFOVUPGArr", &WeaponBehaviourExtention::zoomFOVUPGArr)
        .Field("zoomScopeImage", &WeaponBehaviourExtention::zoomScopeImage)
        .Field("touchScriptNavy", &WeaponBehaviourExtention::touchScriptNavy);
    registry.Register<ShootingRangeKeeper>("ShootingRangeKeeper")
        .Field("targets", &ShootingRangeKeeper::targets)
        .Field("gameplayCameras", &ShootingRangeKeeper::gameplayCameras)
        .Field("hud", &ShootingRangeKeeper::hud)
        .Field("restoreDelay", &ShootingRangeKeeper::restoreDelay);
}
