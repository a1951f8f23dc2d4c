#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "tests/core/CoreFixture.h"

namespace platform {
namespace {

int g_survivesLoads = 0;  // stands for the game's static state

class SceneLoadTest : public CoreFixture {
protected:
    SceneLoadTest() {
        engine_.GetScenes().Register("Menu", [this](Scene& s) {
            s.CreateObject("MenuRoot").AddComponent<Recorder>(log_, "menu");
            return true;
        });
        engine_.GetScenes().Register("Broken", [](Scene&) { return false; });
    }
    SceneManager& scenes() { return engine_.GetScenes(); }
};

TEST_F(SceneLoadTest, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    scene().CreateObject("Old").AddComponent<Recorder>(log_, "old");
    engine_.StepFrames(1);
    log_.clear();
    g_survivesLoads = 7;
    ASSERT_TRUE(scenes().Load("Menu"));
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    engine_.StepFrames(1);
    EXPECT_EQ(log_,
              (Calls{"old.frame", "old.late", "old.disable", "old.destroy", "menu.create", "menu.enable"}));
    EXPECT_EQ(scenes().CurrentName(), "Menu");
    EXPECT_NEAR(Time::SinceSceneLoaded(), 0.0f, 1e-6f);
    EXPECT_EQ(g_survivesLoads, 7);
}

TEST_F(SceneLoadTest, UnknownOrBrokenSceneKeepsTheCurrentOne) {
    EXPECT_FALSE(scenes().Load("Nowhere"));
    EXPECT_TRUE(Log::Contains("cannot load scene 'Nowhere': no scene has that name; staying in 'Empty'"));
    ASSERT_TRUE(scenes().Load("Broken"));
    engine_.StepFrames(1);
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    EXPECT_TRUE(Log::Contains("scene 'Broken' failed to load; staying in 'Empty'"));
    EXPECT_EQ(scenes().LoadAsync("Nowhere"), nullptr);
}

TEST_F(SceneLoadTest, HeldBackLoadWaitsForPermission) {
    std::shared_ptr<AsyncSceneLoad> load = scenes().LoadAsync("Menu");
    ASSERT_NE(load, nullptr);
    load->SetActivationAllowed(false);
    engine_.StepFrames(30);
    EXPECT_EQ(scenes().CurrentName(), "Empty");
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(log_.empty()) << "the prepared scene is not live yet";

    load->SetActivationAllowed(true);
    engine_.StepFrames(1);
    EXPECT_EQ(scenes().CurrentName(), "Menu");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(log_, (Calls{"menu.create", "menu.enable"}));
}

}  // namespace
}  // namespace platform
