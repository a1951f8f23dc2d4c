// The enemy sniper's laser: idle until started, the sweep between its aim points, the kill once they have
// met, and the sniper's death that ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "tests/weapon/LaserFixture.h"

namespace platform {
namespace {

// Runs an enemy sniper's laser through stepped frames and judges it from outside: its line
// renderer, its transforms, the name of the aim point it turns to, and the kills recorded in
// kills_. Most tests add the laser, step a frame, call Start and let game time run. Expectations
// hang on the sweep's schedule, in which the two aim points meet twenty seconds after the first
// start. Tests that need another setup pass AddLaser a callback that changes the laser's fields.
class LaserScopeTest : public LaserFixture {
protected:
    static const LineRenderer& LineOf(const LaserScopeCSharp& laser) {
        return *laser.GetSceneObject().GetComponent<LineRenderer>();
    }
    // The names of the aim points the laser turns to, one entry per change, over `seconds`.
    std::vector<std::string> TargetsOver(const LaserScopeCSharp& laser, float seconds) {
        std::vector<std::string> targets;
        // The cast drops a partial frame, so the sampled span can fall short of `seconds` by up to
        // one frame.
        const int frames = static_cast<int>(seconds / engine_.GetFrameStep());
        for (int i = 0; i < frames; ++i) {
            // The name is read before the frame is stepped, so the first entry is the target held
            // at the call, and a change made by the last frame is not recorded.
            const std::string& name = laser.targetSpawnPoint->GetSceneObject().GetName();
            if (targets.empty() || targets.back() != name) {
                targets.push_back(name);
            }
            Frames(1);
        }
        return targets;
    }
};

TEST_F(LaserScopeTest, TheLaserIsHiddenAndHarmlessUntilItsSniperShoots) {
    LaserScopeCSharp& laser = AddLaser();
    // Longer than the twenty seconds after which a started laser's points meet, so a sweep that
    // began by itself would have time to show.
    Seconds(30.0f);
    EXPECT_FALSE(LineOf(laser).IsEnabled());
    EXPECT_FALSE(laser.IsTracking());
    EXPECT_TRUE(kills_.empty());
}

TEST_F(LaserScopeTest, StartingPlacesTheAimPointsUnderTheCameraAndDetachesTheLaser) {
    LaserScopeCSharp& laser = AddLaser();
    Frames(1);
    Start();
    EXPECT_TRUE(LineOf(laser).IsEnabled());
    EXPECT_EQ(laser.GetTransform().GetParent(), nullptr);
    // The laser hangs under the sniper until it starts, so detaching must keep its world position
    // rather than reuse the local one.
    EXPECT_EQ(laser.GetTransform().GetPosition(), Vec3(0.0f, 1.5f, 40.0f));
    const Transform& holder = *laser.PlayerHitSpawnPoints;
    EXPECT_EQ(holder.GetParent(), &camera_->GetTransform());
    EXPECT_EQ(holder.GetLocalPosition(), Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(laser.targetSpawnPoint->GetParent(), &holder);
    // Two unit vectors have a dot product of 1 only when they point the same way; the tolerance of
    // 1e-5 allows about a quarter of a degree.
    const Vec3 toTarget =
        math::Normalized(laser.targetSpawnPoint->GetPosition() - laser.GetTransform().GetPosition());
    EXPECT_NEAR(glm::dot(laser.GetTransform().Forward(), toTarget), 1.0f, 1e-5f) << "looks straight at it";
}

TEST_F(LaserScopeTest, WithTheDefaultsNoKillComesBeforeTheAimPointsMeetTwentySecondsOn) {
    AddLaser();
    Frames(1);
    Start();
    Seconds(60.0f);
    // This has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(kills_.empty()) << "the laser never caught the met points";
    EXPECT_GE(kills_.front(), 20.0f);
}

TEST_F(LaserScopeTest, TheLaserAlternatesOnlyWhenTheFirstPointsNameHoldsAOne) {
    struct Case {
        const char* first;
        const char* second;
        bool alternates;
    };
    for (const Case& c : {Case{"Point1", "Point2", true}, Case{"Left", "Right", false}}) {
        LaserScopeCSharp& laser = AddLaser([&](LaserScopeCSharp& set) {
            set.laserLookAtTargetSpeed = 30.0f;               // on each point within a few frames
            set.PlayerHitSpawnPointsConvergeSpeed = 1000.0f;  // the points stay apart
            set.PlayerHitSpawnPoints->GetChild(0)->GetSceneObject().SetName(c.first);
            set.PlayerHitSpawnPoints->GetChild(1)->GetSceneObject().SetName(c.second);
        });
        Frames(1);
        Start();
        const std::vector<std::string> targets = TargetsOver(laser, 5.0f);
        if (c.alternates) {
            // Six entries mean at least five turns within five seconds.
            ASSERT_GE(targets.size(), 6u);
            for (std::size_t i = 1; i < targets.size(); ++i) {
                EXPECT_NE(targets[i], targets[i - 1]);
            }
        } else {
            // Two entries are allowed because the sweep may begin on the second point and turn
            // once to the first, where it must stay.
            EXPECT_EQ(targets.back(), c.first) << "settles on the first point";
            EXPECT_LE(targets.size(), 2u);
        }
        EXPECT_TRUE(kills_.empty()) << "points that have not met never kill";
        // Starting detached the laser from its sniper, so destroying the sniper alone would leave
        // it in the scene for the next case.
        scene().Destroy(laser.GetSceneObject());
        scene().Destroy(*scene().FindObject("Sniper"));
        Frames(1);
    }
}

TEST_F(LaserScopeTest, ASecondStartDoesNotRestartTheSweep) {
    LaserScopeCSharp& laser = AddLaser();
    Frames(1);
    Start();
    Seconds(10.0f);
    const std::string target = laser.targetSpawnPoint->GetSceneObject().GetName();
    laser.ResetTarget();
    EXPECT_EQ(laser.targetSpawnPoint->GetSceneObject().GetName(), target);

    // Now 20.1 seconds after the first start. Had ResetTarget begun the sweep again, only 10.1 of
    // its twenty seconds would have passed and the points would still be apart.
    Seconds(10.1f);
    for (const Transform* point : laser.PlayerHitSpawnPoints->GetChildren()) {
        EXPECT_EQ(point->GetLocalPosition(), Vec3(0.0f)) << "met on the first start's schedule";
    }
}

TEST_F(LaserScopeTest, TurningTheLaserOffBeforeTheKillMeansNoKill) {
    LaserScopeCSharp& laser = AddLaser();
    // A Ref can still be asked whether its object lives after the object is destroyed, which the
    // plain `laser` reference cannot.
    const Ref<SceneObject> beam = &laser.GetSceneObject();
    Frames(1);
    Start();
    // Five seconds before the points meet, so no kill can have come yet.
    Seconds(15.0f);
    starter_->TurnOffLaser();
    EXPECT_FALSE(beam->IsActiveInHierarchy()) << "off at once";
    Frames(1);
    EXPECT_FALSE(beam.IsAlive());
    Seconds(60.0f);
    EXPECT_TRUE(kills_.empty());
}

TEST_F(LaserScopeTest, ALaserWithoutItsAimPointsSaysSoAndStaysOff) {
    LaserScopeCSharp& laser = AddLaser([](LaserScopeCSharp& set) { set.PlayerHitSpawnPoints = nullptr; });
    Frames(1);
    Start();
    EXPECT_FALSE(laser.IsTracking());
    EXPECT_FALSE(LineOf(laser).IsEnabled());
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_NE(Log::Lines().back().text.find("Sniper/Laser"), std::string::npos) << Log::Lines().back().text;
}

TEST_F(LaserScopeTest, TheSnipersAimingPartKeepsFacingTheCamera) {
    AddLaser();
    SceneObject& torso = scene().CreateObject("Torso", &scene().FindObject("Sniper")->GetTransform());
    starter_->parent = &torso.GetTransform();
    // Moved well off to the side, so the torso has to turn to pass. One frame must be enough, and
    // the laser need not be started.
    camera_->GetTransform().SetPosition(Vec3(10.0f, 2.0f, 0.0f));
    Frames(1);
    const Vec3 toCamera =
        math::Normalized(camera_->GetTransform().GetPosition() - torso.GetTransform().GetPosition());
    EXPECT_NEAR(glm::dot(torso.GetTransform().Forward(), toCamera), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
