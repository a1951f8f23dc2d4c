// A camera rig with the touch look under a full-screen look area, on a headless engine with the shipped
// bindings and the UI's event system.
#pragma once

#include <cmath>

#include "data/SessionManager.h"
#include "input/DvFPSTouchesHandler.h"
#include "input/InputControl.h"
#include "input/SmoothMouseLook.h"
#include "input/TouchScriptNavy.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTrees.h"

class LookFixture : public platform::EngineFixture {
protected:
    static constexpr platform::Vec2 kCentre{640.0f, 360.0f};

    LookFixture() {
        platform::Screen::SetSize(1280, 720);
        camera_.SetTag(platform::Camera::kMainCameraTag);
        camera_.AddComponent<platform::Camera>();
        control_ = &player_.AddComponent<InputControl>();  // first: the player takes it when created
        navy_.FPSPlayerComponent = &player_.AddComponent<platform::FPSPlayer>();
        platform::SceneObject& canvas = testing_support::AddCanvas(scene(), "HUD");
        platform::SceneObject& area =
            testing_support::AddElement(scene(), canvas, "LookArea", {0.0f, 0.0f}, {1280.0f, 720.0f});
        area.AddComponent<DvFPSTouchesHandler>().input = control_;
    }
    ~LookFixture() override { SessionManager::Get().currentLevelNumber = 0; }

    // Starts the components (the look takes its limits and base orientation on its first frame).
    void Start() { Frames(1); }
    void Frames(int frames) { engine_.StepFrames(frames); }
    // A drag on the look area by `by` pixels, delivered at the start of the next frame.
    void Drag(platform::Vec2 by, int steps = 5) { events_.Drag(kCentre, kCentre + by, steps); }
    // The rig's turn about the up axis, degrees.
    float Yaw() const {
        const platform::Vec3 forward = rig_.GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    // The rig's tilt, degrees, positive looking down as the look's rotationY.
    float Pitch() const { return glm::degrees(-std::asin(rig_.GetTransform().Forward().y)); }

    platform::InputSystem input_{engine_};
    platform::EventSystem events_{engine_};
    platform::SceneObject& rig_ = scene().CreateObject("Rig");
    platform::SceneObject& camera_ = scene().CreateObject("MainCamera", &rig_.GetTransform());
    platform::SceneObject& player_ = scene().CreateObject("Player");
    SmoothMouseLook& look_ = rig_.AddComponent<SmoothMouseLook>();
    TouchScriptNavy& navy_ = rig_.AddComponent<TouchScriptNavy>();
    InputControl* control_ = nullptr;
};
