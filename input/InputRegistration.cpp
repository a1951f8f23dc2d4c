// Registers the player's input and look component types, their scene fields and their by-name operations.
#include "input/InputRegistration.h"

#include "input/InputControl.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitInput.h"

namespace {

void RegisterInputControl(platform::TypeRegistry& registry) {
    registry.Register<InputControl, platform::KitInput>("InputControl")
        .Field("deadzone", &InputControl::deadzone)
        .Field("fireHoldUI", &InputControl::fireHoldUI)
        .Field("reloadHoldUI", &InputControl::reloadHoldUI)
        .Field("zooming_now", &InputControl::zooming_now)
        .Operation("ButtonDown", &InputControl::ButtonDown)
        .Operation("ButtonUp", &InputControl::ButtonUp);
}

}  // namespace

void RegisterInputComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterInputControl(registry);
}
