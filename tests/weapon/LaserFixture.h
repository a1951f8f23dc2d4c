// A running engine with physics, the player's camera at the origin looking along +z, and an enemy sniper's
// laser 40 units away with two aim points that alternate by name.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "tests/support/EngineFixture.h"
#include "weapon/LaserScopeCSharp.h"
#include "weapon/StartFiring.h"

namespace platform {

class LaserFixture : public EngineFixture {
protected:
    LaserFixture() {
        camera_ = &scene().CreateObject("Camera");
        camera_->SetTag(Camera::kMainCameraTag);
        camera_->AddComponent<Camera>();
        kills_connection_ =
            LaserScopeCSharp::OnCharacterDied.Add([this] { kills_.push_back(Time::Now() - started_); });
    }
    ~LaserFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // The laser under a sniper at z 40, its holder of aim points "Point1" (-1.5, 0.5) and "Point2"
    // (1.5, -0.5), placed 2 units in front of the camera. `setUp` sets the fields before it is created.
    template <typename SetUp>
    LaserScopeCSharp& AddLaser(SetUp&& setUp) {
        SceneObject& sniper = scene().CreateObject("Sniper");
        sniper.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));
        SceneObject& holder = scene().CreateObject("AimPoints", &sniper.GetTransform());
        scene()
            .CreateObject("Point1", &holder.GetTransform())
            .GetTransform()
            .SetLocalPosition({-1.5f, 0.5f, 0.0f});
        scene()
            .CreateObject("Point2", &holder.GetTransform())
            .GetTransform()
            .SetLocalPosition({1.5f, -0.5f, 0.0f});
        SceneObject& placing = scene().CreateObject("HitPosition", &sniper.GetTransform());
        placing.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 2.0f));

        SceneObject& laser = scene().CreateObject("Laser", &sniper.GetTransform());
        laser.SetActive(false);
        laser.GetTransform().SetLocalPosition(Vec3(0.0f, 1.5f, 0.0f));
        laser.AddComponent<LineRenderer>();
        LaserScopeCSharp& scope = laser.AddComponent<LaserScopeCSharp>();
        scope.mainCamTransform = &camera_->GetTransform();
        scope.PlayerHitSpawnPoints = &holder.GetTransform();
        scope.positionOfLaserHitting = &placing.GetTransform();
        setUp(scope);
        laser.SetActive(true);

        StartFiring& starter = sniper.AddComponent<StartFiring>();
        starter.laserHandler = &scope;
        starter.mainCamTransform = &camera_->GetTransform();
        starter_ = &starter;
        return scope;
    }
    LaserScopeCSharp& AddLaser() {
        return AddLaser([](LaserScopeCSharp&) {});
    }
    void Start() {
        started_ = Time::Now();
        starter_->StartLaser();
    }

    void Frames(int frames) { engine_.StepFrames(frames); }
    void Seconds(float seconds) { engine_.StepSeconds(seconds); }

    PhysicsWorld world_{engine_};
    SceneObject* camera_ = nullptr;
    StartFiring* starter_ = nullptr;
    float started_ = 0.0f;
    std::vector<float> kills_;  // seconds after the start
    ScopedConnection kills_connection_;
};

}  // namespace platform
