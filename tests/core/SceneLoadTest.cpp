// Scene switches: synchronous and held back, and what a failed load leaves and reports.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Clock.h"
#include "tests/core/CoreFixture.h"

namespace platform {
namespace {

int g_survivesLoads = 0;  // stands for the game's static state

class SceneLoadTest : public CoreFixture {
protected:
    SceneLoadTest() {
        // The builder fills the scene it is given and returns whether that worked. It captures the
        // fixture to reach the shared call log.
        engine_.GetScenes().Register("Menu", [this](Scene& s) {
            s.CreateObject("MenuRoot").AddComponent<Recorder>(log_, "menu");
            return true;
        });
        engine_.GetScenes().Register("Broken", [](Scene&) { return false; });
        // A builder may also take a string for its reason, which LastFailure and the load handle
        // then pass on.
        engine_.GetScenes().Register("Explained", [](Scene&, std::string& error) {
            error = "the map is torn";
            return false;
        });
    }
    SceneManager& scenes() { return engine_.GetScenes(); }
};

TEST_F(SceneLoadTest, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    scene().CreateObject("Old").AddComponent<Recorder>(log_, "old");
    engine_.StepFrames(1);
    // Drops the entries from creating "Old", so that the log holds only the frame of the switch.
    log_.clear();
    g_survivesLoads = 7;
    ASSERT_TRUE(scenes().Load("Menu"));
    // Load only accepts the request; the current scene stays until the frame ends.
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    engine_.StepFrames(1);
    // The old scene still gets its full frame, and is disabled and destroyed before the new
    // scene's component reports its creation.
    EXPECT_EQ(log_,
              (Calls{"old.frame", "old.late", "old.disable", "old.destroy", "menu.create", "menu.enable"}));
    EXPECT_EQ(scenes().CurrentName(), "Menu");
    EXPECT_NEAR(Time::SinceSceneLoaded(), 0.0f, 1e-6f);
    EXPECT_EQ(g_survivesLoads, 7);
}

TEST_F(SceneLoadTest, UnknownOrBrokenSceneKeepsTheCurrentOneAndSaysWhy) {
    // Holds nothing until a load has failed, so it must be tested before it is dereferenced.
    EXPECT_FALSE(scenes().LastFailure());
    // An unknown name is refused at once. A broken builder is only found out when it runs at the
    // end of the frame, so for "Broken" below Load still returns true.
    EXPECT_FALSE(scenes().Load("Nowhere"));
    EXPECT_TRUE(Log::Contains("cannot load scene 'Nowhere': no scene has that name; staying in 'Empty'"));
    ASSERT_TRUE(scenes().LastFailure());
    EXPECT_EQ(scenes().LastFailure()->scene, "Nowhere");

    ASSERT_TRUE(scenes().Load("Broken"));
    engine_.StepFrames(1);
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    EXPECT_TRUE(Log::Contains("cannot load scene 'Broken': its builder failed; staying in 'Empty'"));

    ASSERT_TRUE(scenes().Load("Explained"));
    engine_.StepFrames(1);
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    EXPECT_EQ(scenes().LastFailure()->scene, "Explained");
    EXPECT_EQ(scenes().LastFailure()->reason, "the map is torn");
}

TEST_F(SceneLoadTest, HeldBackLoadOfAMissingOrBrokenSceneFailsWithTheReason) {
    // Even an unknown name yields a handle, already done and failed, so callers read the reason
    // from it without stepping a frame.
    const std::shared_ptr<AsyncSceneLoad> unknown = scenes().LoadAsync("Nowhere");
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
    EXPECT_EQ(unknown->FailureReason(), "no scene has that name");

    const std::shared_ptr<AsyncSceneLoad> broken = scenes().LoadAsync("Explained");
    EXPECT_FALSE(broken->Failed()) << "it is prepared at the end of the frame";
    engine_.StepFrames(1);
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(broken->FailureReason(), "the map is torn");
    EXPECT_EQ(scenes().CurrentName(), "Empty");
}

TEST_F(SceneLoadTest, HeldBackLoadWaitsForPermission) {
    std::shared_ptr<AsyncSceneLoad> load = scenes().LoadAsync("Menu");
    ASSERT_NE(load, nullptr);
    // Withheld before any frame is stepped, so the load has no chance to activate first.
    load->SetActivationAllowed(false);
    engine_.StepFrames(30);
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    // While held back, progress stops at 0.9; it reaches 1 only with activation.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(log_.empty()) << "the prepared scene is not live yet";

    load->SetActivationAllowed(true);
    engine_.StepFrames(1);
    EXPECT_EQ(scenes().CurrentName(), "Menu");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    // Creation and enabling are reported on activation, although the scene was prepared many
    // frames earlier.
    EXPECT_EQ(log_, (Calls{"menu.create", "menu.enable"}));
}

}  // namespace
}  // namespace platform
