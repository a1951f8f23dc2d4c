// A zoom slider at the screen's right edge (a 300-pixel track, a 30-pixel handle) with its drag area and its
// keys, on a headless engine with the shipped bindings; the slider's events are recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTrees.h"
#include "weapon/SliderController.h"
#include "weapon/TouchesHandler.h"
#include "weapon/ZoomSliderKeys.h"

class ZoomSliderFixture : public platform::EngineFixture {
protected:
    static constexpr platform::Vec2 kGrip{1220.0f, 215.0f};  // on the handle at the bottom

    ZoomSliderFixture() {
        platform::Screen::SetSize(1280, 720);
        platform::SceneObject& canvas = testing_support::AddCanvas(scene(), "HUD");
        platform::SceneObject& slider =
            testing_support::AddElement(scene(), canvas, "ZoomSlider", {1200.0f, 200.0f}, {40.0f, 300.0f});
        slider.AddComponent<TouchesHandler>();
        platform::SceneObject& track =
            testing_support::AddElement(scene(), slider, "Track", {0.0f, 0.0f}, {40.0f, 300.0f});
        platform::SceneObject& handle =
            testing_support::AddElement(scene(), slider, "Handle", {0.0f, 0.0f}, {40.0f, 30.0f});
        controller_ = &slider.AddComponent<SliderController>();
        controller_->handleRT = handle.GetComponent<platform::RectTransform>();
        controller_->handleLeverRT = track.GetComponent<platform::RectTransform>();
        slider.AddComponent<ZoomSliderKeys>();
        engine_.StepFrames(1);
    }
    ~ZoomSliderFixture() override { platform::Screen::SetSize(1280, 720); }

    // A drag on the slider from its handle by `up` pixels, delivered in the next frame.
    void DragUp(float up) {
        events_.Drag(kGrip, kGrip + platform::Vec2{0.0f, up}, 5);
        engine_.StepFrames(1);
    }
    float HandleHeight() const { return controller_->handleRT->GetLocalPosition().y; }

    std::vector<float> values_;
    std::vector<std::string> labels_;
    std::vector<bool> backdrops_;
    int tutorials_ = 0;
    platform::ScopedConnection valueConnection_ =
        SliderController::onSliderValueChange.Add([this](float v) { values_.push_back(v); });
    platform::ScopedConnection labelConnection_ =
        SliderController::OnUpdateXFactor.Add([this](const std::string& s) { labels_.push_back(s); });
    platform::ScopedConnection backdropConnection_ =
        SliderController::OnSetZoomBG.Add([this](bool on) { backdrops_.push_back(on); });
    platform::ScopedConnection tutorialConnection_ =
        SliderController::OnTutorialSliderDelegate.Add([this] { ++tutorials_; });
    platform::InputSystem input_{engine_};
    platform::EventSystem events_{engine_};
    SliderController* controller_ = nullptr;
};
