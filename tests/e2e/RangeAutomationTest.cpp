// Aiming through the automation interface, headless on the shooting range: the main camera's pose and lens,
// where an object shows in its picture, and drags on the look that turn the view.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/e2e/AutomationClient.h"

namespace e2e {
namespace {

using nlohmann::json;

class RangeAutomationTest : public testing::Test {
protected:
    RangeAutomationTest() { game_.Ok({{"cmd", "step"}, {"frames", 30}}); }

    AutomationClient game_{{}, {"range"}};
};

TEST_F(RangeAutomationTest, CameraAndProjectTellWhereTheViewLooksAndWhereATargetShows) {
    const json camera = game_.Ok({{"cmd", "camera"}});
    EXPECT_EQ(camera["position"], json::array({0.0, 4.4000000953674316, 0.0}));
    EXPECT_NEAR(camera["forward"][2].get<double>(), 1.0, 1e-6) << "looking down the range";
    EXPECT_EQ(camera["fieldOfView"], 60.0);

    const json near = game_.Ok({{"cmd", "project"}, {"path", "Targets/Near/Humanoid"}});
    EXPECT_EQ(near["width"], 1280.0);
    EXPECT_EQ(near["height"], 720.0);
    EXPECT_TRUE(near["inFront"].get<bool>() && near["onScreen"].get<bool>());
    EXPECT_NEAR(near["point"][0].get<double>(), 640.0, 0.5) << "straight ahead";
    EXPECT_LT(near["point"][1].get<double>(), 360.0) << "below the horizon, seen from the tower";
    const json behind = game_.Ok({{"cmd", "project"}, {"path", "Ground/Tower"}});
    EXPECT_FALSE(behind["onScreen"].get<bool>());
    EXPECT_FALSE(game_.Send({{"cmd", "project"}, {"path", "Nowhere"}}).value("ok", true));
}

// A point beside an object, such as the lower half of a wheel, is projected by its offset in world metres.
TEST_F(RangeAutomationTest, ProjectTakesAnOffsetInWorldMetres) {
    const auto height = [this](const json& offset) {
        json command{{"cmd", "project"}, {"path", "Targets/Near/Humanoid"}};
        if (!offset.is_null()) {
            command["offset"] = offset;
        }
        return game_.Ok(command)["point"][1].get<double>();
    };
    EXPECT_GT(height({0, 1.5, 0}), height(nullptr) + 1.0) << "a point above shows higher in the picture";
    EXPECT_EQ(height({0, 0, 0}), height(nullptr));
    for (const json& offset : {json{0, 1}, json{0, "up", 0}, json{0, 1e6, 0}, json("up")}) {
        const json refused =
            game_.Send({{"cmd", "project"}, {"path", "Targets/Near/Humanoid"}, {"offset", offset}});
        EXPECT_NE(refused.value("error", "").find("[x, y, z] in world metres"), std::string::npos) << refused;
    }
}

// What the eye meets first on the way to a target: the target itself where nothing stands before it, else
// what hides it.
TEST_F(RangeAutomationTest, ProjectNamesWhatTheEyeMeetsFirst) {
    const std::string seen =
        game_.Ok({{"cmd", "project"}, {"path", "Targets/Near/Humanoid/Model/Torso"}})["firstInSight"];
    EXPECT_TRUE(seen.starts_with("Targets/Near/Humanoid")) << seen;
    const auto firstInSight = [this](const char* path) {
        return game_.Ok({{"cmd", "project"}, {"path", path}})["firstInSight"];
    };
    EXPECT_EQ(firstInSight("Targets/Middle/Car/WheelRearLeft"), "Targets/Middle/Car/WheelRearRight")
        << "the car's near wheel hides its far one";
    EXPECT_EQ(firstInSight("Targets/Middle/Car/Body/DriverSeat"), "Targets/Middle/Car/Body");
    EXPECT_TRUE(firstInSight("Ground/Marker30").is_null()) << "no solid collider on the way";
}

TEST_F(RangeAutomationTest, DragOnTheLookTurnsTheViewAndADragFromAButtonIsRefused) {
    game_.Ok({{"cmd", "drag"}, {"path", "Rig"}, {"from", {400, 400}}, {"to", {450, 400}}, {"frames", 5}});
    game_.Ok({{"cmd", "step"}, {"seconds", 1}});
    const json forward = game_.Ok({{"cmd", "camera"}})["forward"];
    EXPECT_NEAR(std::atan2(forward[0].get<double>(), forward[2].get<double>()) * 180 / std::numbers::pi, 10.0,
                0.05)
        << "50 pixels turn the view 10 degrees";
    const json refused =
        game_.Send({{"cmd", "drag"}, {"path", "Rig"}, {"from", {1170, 110}}, {"to", {1220, 400}}});
    EXPECT_FALSE(refused.value("ok", true));
    EXPECT_NE(refused.value("error", "").find("HUD/FireButton"), std::string::npos) << refused;
}

}  // namespace
}  // namespace e2e
