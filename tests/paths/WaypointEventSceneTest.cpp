// Waypoint events bound in a scene file call the scene's operations, and may pause the follower on the spot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/paths/SplineMove.h"
#include "platform/scene/SceneFiles.h"
#include "tests/paths/PathFixture.h"

namespace platform {
namespace {

// Stands in for the car's controller: notes the calls its path's waypoints make.
class StopLog : public Component {
public:
    // Notes the argument's name as well, so the test can tell that the object bound in the scene
    // file arrived. A null argument is logged as "none".
    void StopCar(SceneObject* driver) { calls.push_back("StopCar " + (driver ? driver->GetName() : "none")); }
    void ReachedEndPoint_LevelFailed() { calls.push_back("ReachedEndPoint_LevelFailed"); }

    std::vector<std::string> calls;
};

class WaypointSceneTest : public PathFixture {
protected:
    // Registration must come before a scene is loaded, because the scene file refers to the
    // component and its operations by these names.
    WaypointSceneTest() {
        TypeRegistry::Get()
            .Register<StopLog>("StopLog")
            .Operation("StopCar", &StopLog::StopCar)
            .Operation("ReachedEndPoint_LevelFailed", &StopLog::ReachedEndPoint_LevelFailed);
        ContentPath::SetRoot(SNIPER_PATH_FIXTURES);
        SceneFiles::InstallFallback(engine_.GetScenes());
    }
    // The content root is set through a static call and would carry over into later tests in the
    // same process, so it is put back once the scene has been unloaded.
    ~WaypointSceneTest() override {
        engine_.GetScenes().UnloadCurrent();
        ContentPath::SetRoot(SNIPER_CONTENT_DIR);
    }

    // The scene switches at the end of one frame; its first-frame calls run in the next.
    void Load(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // checks the current scene's name for itself.
        ASSERT_TRUE(engine_.GetScenes().Load(name));
        engine_.StepFrames(2);
    }
};

TEST_F(WaypointSceneTest, BoundEventsCallTheSceneAndHoldTheCarAtItsWaypoint) {
    Load("CarRoute");
    ASSERT_EQ(engine_.GetScenes().CurrentName(), "CarRoute");
    SceneObject& car = *scene().FindByPath("Car");
    const StopLog& log = *car.GetComponent<StopLog>();
    SplineMove& mover = *car.GetComponent<SplineMove>();
    EXPECT_TRUE(mover.IsMoving()) << "starts by itself";
    EXPECT_EQ(mover.GetSpeed(), 10.0f);

    // About 12 units of travel at speed 10, enough to reach the waypoint that calls StopCar and
    // pauses the car.
    Seconds(1.2f);
    EXPECT_EQ(log.calls, std::vector<std::string>{"StopCar Driver"});
    EXPECT_TRUE(mover.IsPaused());
    // Compared exactly: the frame that reaches the waypoint must not carry the car past it when
    // the event pauses it there.
    EXPECT_EQ(car.GetTransform().GetPosition(), Vec3(0.0f, 0.0f, 110.0f)) << "held exactly at the waypoint";

    Seconds(1.0f);
    EXPECT_TRUE(mover.IsPaused());
    // Within this stretch the pause runs out by itself, without a call to Resume, and the car
    // drives on to the end.
    Seconds(1.5f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"StopCar Driver", "ReachedEndPoint_LevelFailed"}));
    EXPECT_EQ(mover.GetState(), SplineMove::State::Finished);

    Seconds(2.0f);
    EXPECT_EQ(log.calls.size(), 2u) << "each waypoint's event once";
}

TEST_F(WaypointSceneTest, ListenerWithoutComponentFailsTheLoadNamingTheWaypoint) {
    // Load still returns true here; the bad listener shows up only when the scene is switched at
    // the end of the frame, so the outcome is checked after a step.
    EXPECT_TRUE(engine_.GetScenes().Load("BadEvents"));
    engine_.StepFrames(1);
    EXPECT_NE(engine_.GetScenes().CurrentName(), "BadEvents");
    bool named = false;
    for (const LogLine& line : Log::Lines()) {
        // Only the part that locates the mistake is matched, down to the waypoint and the
        // listener's index.
        named = named ||
                line.text.find("/components/SplineMove/events: waypoint 1: listener 0:") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace platform
