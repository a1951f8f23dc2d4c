// Registers the player's input and look component types, their scene fields and their by-name operations.
#include "input/InputRegistration.h"

#include <string>

#include "input/DvFPSTouchesHandler.h"
#include "input/InputControl.h"
#include "input/SmoothMouseLook.h"
#include "input/TouchScriptNavy.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/FPSPlayer.h"  // the fields name the complete types
#include "platform/kit/KitInput.h"
#include "platform/kit/MouseLook.h"

namespace platform {

// One level's look limits in a scene file: {"minX": degrees, "maxX": ..., "minY": ..., "maxY": ...}, whole
// numbers, all four given.
template <>
struct FieldTraits<SmoothMouseLook::Constraint> {
    static constexpr const char* kKind = "look limits";
    // Limits go straight into `out` as they are read, so a failure part-way leaves the earlier
    // ones changed. With only minX -30 and maxX 30 given, both are stored before the call fails
    // with "misses minY"; a caller must not use `out` after false.
    static bool Read(const nlohmann::json& v, SmoothMouseLook::Constraint& out, FieldSite& site,
                     std::string& error) {
        if (!v.is_object()) {
            error = "expects {\"minX\", \"maxX\", \"minY\", \"maxY\"} in whole degrees, got " +
                    detail::JsonKind(v);
            return false;
        }
        // Each key is paired with the member it fills. The order of the pairs decides which
        // problem is reported when several limits are faulty, since the loop stops at the first.
        const std::pair<const char*, std::int32_t*> limits[] = {
            {"minX", &out.minX}, {"maxX", &out.maxX}, {"minY", &out.minY}, {"maxY", &out.maxY}};
        for (const auto& [name, target] : limits) {
            // The test must come before v[name]: on a const JSON object, indexing a key that is
            // absent is undefined.
            if (!v.contains(name)) {
                error = std::string("misses ") + name;
                return false;
            }
            if (!FieldTraits<int>::Read(v[name], *target, site, error)) {
                // The whole-number reader knows nothing of the key, so its message gets the key in
                // front, as in "maxX: ...".
                error = std::string(name) + ": " + error;
                return false;
            }
        }
        return true;
    }
    // Writes the same four keys that Read demands, so a written value can be read back.
    static nlohmann::json Write(const SmoothMouseLook::Constraint& v) {
        return {{"minX", v.minX}, {"maxX", v.maxX}, {"minY", v.minY}, {"maxY", v.maxY}};
    }
};

}  // namespace platform

namespace {

void RegisterInputControl(platform::TypeRegistry& registry) {
    // The quoted names are what scene files and by-name calls use. Renaming a member in C++ is
    // harmless while its string stays; changing the string breaks scenes that hold the old one.
    registry.Register<InputControl, platform::KitInput>("InputControl")
        .Field("deadzone", &InputControl::deadzone)
        .Field("fireHoldUI", &InputControl::fireHoldUI)
        .Field("reloadHoldUI", &InputControl::reloadHoldUI)
        .Field("zooming_now", &InputControl::zooming_now)
        .Operation("ButtonDown", &InputControl::ButtonDown)
        .Operation("ButtonUp", &InputControl::ButtonUp);
}

void RegisterLook(platform::TypeRegistry& registry) {
    registry.Register<DvFPSTouchesHandler>("DvFPSTouchesHandler").Field("input", &DvFPSTouchesHandler::input);
    registry.Register<TouchScriptNavy>("TouchScriptNavy")
        .Field("ZoomedTouchDrag", &TouchScriptNavy::ZoomedTouchDrag)
        .Field("UnZoomedTouchDrag", &TouchScriptNavy::UnZoomedTouchDrag)
        .Field("FPSPlayerComponent", &TouchScriptNavy::FPSPlayerComponent)
        .Operation("updateTouchDragWithSlider", &TouchScriptNavy::updateTouchDragWithSlider);
    // The four limits here count only while `constraint` is empty. Otherwise the component
    // replaces them on its first frame with the entry for the current level.
    registry.Register<SmoothMouseLook, platform::MouseLook>("SmoothMouseLook")
        .Field("minimumX", &SmoothMouseLook::minimumX)
        .Field("maximumX", &SmoothMouseLook::maximumX)
        .Field("minimumY", &SmoothMouseLook::minimumY)
        .Field("maximumY", &SmoothMouseLook::maximumY)
        .Field("rotationX", &SmoothMouseLook::rotationX)
        .Field("rotationY", &SmoothMouseLook::rotationY)
        .Field("smoothSpeed", &SmoothMouseLook::smoothSpeed)
        .Field("constraint", &SmoothMouseLook::constraint);
}

}  // namespace

void RegisterInputComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterInputControl(registry);
    RegisterLook(registry);
}
