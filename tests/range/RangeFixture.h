// The content's shooting range on a headless engine with the systems the game runs and every component
// type registered, past its first second.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "input/TouchScriptNavy.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineFixture.h"

class RangeFixture : public platform::EngineFixture {
protected:
    static constexpr const char* kScene = "ShootingRange";
    static constexpr platform::Vec2 kLookFrom{420.0f, 420.0f};  // on the look area, clear of the HUD

    RangeFixture() {
        platform::Prefs::Use(platform::PrefsStore::InMemory());
        platform::Screen::SetSize(1280, 720);
        app::GameHost::RegisterComponentTypes();
        platform::Log::Clear();
        platform::SceneFiles::InstallFallback(engine_.GetScenes());
        EXPECT_TRUE(engine_.GetScenes().Load(kScene));
        engine_.StepSeconds(1.0f);
    }
    // The scene goes first: its colliders and sources still need the world and the device.
    ~RangeFixture() override {
        engine_.GetScenes().UnloadCurrent();
        platform::Time::SetScale(1.0f);
    }

    void SetUp() override { ASSERT_EQ(engine_.GetScenes().CurrentName(), kScene) << "the scene was refused"; }

    // Every warning and error logged so far.
    static std::vector<std::string> Complaints() {
        std::vector<std::string> complaints;
        for (const platform::LogLine& line : platform::Log::Lines()) {
            if (line.level != platform::LogLevel::Info) {
                complaints.push_back(line.text);
            }
        }
        return complaints;
    }

    // The pixel where `path`'s world position shows in the main camera's picture, as the automation's
    // project command answers it.
    platform::Vec2 Projected(const std::string& path) {
        const platform::Camera* camera = platform::Camera::Main();
        const platform::Vec3 point =
            camera->WorldToScreenPoint(At(path).GetTransform().GetPosition(), platform::Screen::Size());
        return {point.x, point.y};
    }
    // Drags the look until `path` sits at the picture's centre, as a player aims: the drag that turns the
    // view by the angle between the centre and the point, at the look's drag rate of the moment.
    void AimAt(const std::string& path) {
        const platform::Vec2 centre = platform::Screen::Size() * 0.5f;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const platform::Vec2 off = Projected(path) - centre;
            if (std::abs(off.x) < 0.3f && std::abs(off.y) < 0.3f) {
                return;
            }
            const platform::Camera& camera = *platform::Camera::Main();
            const float focal = centre.y / std::tan(glm::radians(camera.fieldOfView * 0.5f));
            const auto& look = Get<TouchScriptNavy>("Rig");
            const float rate =
                Get<platform::FPSPlayer>("Rig/Player").zoomed ? look.ZoomedTouchDrag : look.UnZoomedTouchDrag;
            const platform::Vec2 degrees{glm::degrees(std::atan(off.x / focal)),
                                         glm::degrees(std::atan(off.y / focal))};
            events_.Drag(kLookFrom, kLookFrom + degrees * rate, 5);
            engine_.StepSeconds(1.0f);
        }
    }
    // A press and a release of a HUD button on two frames, as a finger taps it.
    void Tap(const std::string& path) {
        const platform::Vec2 centre =
            At(path).GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        events_.PointerDown(platform::PointerEvent::kMouse, centre);
        engine_.StepFrames(1);
        events_.PointerUp(platform::PointerEvent::kMouse, centre);
        engine_.StepFrames(1);
    }

    platform::NullAudioDevice audio_{engine_};
    platform::PhysicsWorld physics_{engine_};
    platform::RenderWorld render_{engine_};
    platform::InputSystem input_{engine_};
    platform::EventSystem events_{engine_};
};
