// What the backend is given to draw, and the scene's sky and light: set by the scene, reset as it unloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

// The day and night colours must differ from each other and from the default ambient light, or the
// checks could not tell which of the three is in force.
const Vec4 kDayAmbient{1.0f, 0.95686275f, 0.8392157f, 1.0f};
const Vec4 kNightAmbient{0.1323529f, 0.1323529f, 0.1323529f, 1.0f};

// Offers two scenes: Street carries a SceneRenderSettings, Plain has nothing in it. Switching
// between them shows what a scene's settings do and what is left once they are gone.
class RenderWorldTest : public RenderFixture {
protected:
    RenderWorldTest() {
        // The builder runs anew on each load of Street, so every load gets its own Lighting
        // object, all sharing the sky held by the fixture.
        engine_.GetScenes().Register("Street", [this](Scene& street) {
            auto& settings = street.CreateObject("Lighting").AddComponent<SceneRenderSettings>();
            settings.skybox = day_sky_;
            settings.ambientLight = kDayAmbient;
            settings.fog = true;
            settings.fogDensity = 0.02f;
            return true;
        });
        engine_.GetScenes().Register("Plain", [](Scene&) { return true; });
    }
    // The frame stepped after the load lets the new scene start, which is when its settings apply.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Load(const std::string& name) {
        ASSERT_TRUE(engine_.GetScenes().Load(name));
        engine_.StepFrames(1);
    }
    // Keeps the order of the list, so comparing names checks the order as well as the contents.
    template <typename T>
    static std::vector<std::string> Names(const std::vector<T*>& components) {
        std::vector<std::string> names;
        for (const T* component : components) {
            names.push_back(component->GetSceneObject().GetName());
        }
        return names;
    }

    std::shared_ptr<Material> day_sky_ = std::make_shared<Material>("DaySky");
    // Built on the base fixture's engine_, which is constructed before it and destroyed after it.
    RenderWorld world_{engine_};
};

TEST_F(RenderWorldTest, AScenesSettingsApplyWhenItStartsAndGiveWayToTheDefaultsWhenItUnloads) {
    Load("Street");
    EXPECT_EQ(RenderSettings::GetSkybox(), day_sky_);
    EXPECT_EQ(RenderSettings::GetAmbientLight(), kDayAmbient);
    EXPECT_TRUE(RenderSettings::IsFogEnabled());
    EXPECT_FLOAT_EQ(RenderSettings::GetFogDensity(), 0.02f);

    RenderSettings::SetAmbientLight(kNightAmbient);  // as the game does for a night level
    engine_.StepFrames(1);
    EXPECT_EQ(RenderSettings::GetAmbientLight(), kNightAmbient)
        << "the scene's values apply once, not every frame";

    // Plain sets nothing itself, so the defaults seen below can only come from Street being
    // unloaded.
    Load("Plain");
    EXPECT_EQ(RenderSettings::GetSkybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientLight(), RenderSettings::kDefaultAmbientLight);
    EXPECT_FALSE(RenderSettings::IsFogEnabled());

    Load("Street");
    EXPECT_EQ(RenderSettings::GetAmbientLight(), kDayAmbient) << "a fresh copy of the scene sets them again";
}

TEST_F(RenderWorldTest, TheBackendIsGivenOnlyWhatIsEnabledOnActiveObjects) {
    // Main is added before Sky but has the greater depth; the list below must come sorted by
    // depth, -1 before 1, and not in order of creation.
    Add<Camera>("Main").depth = 1.0f;
    Add<Camera>("Sky").depth = -1.0f;
    Add<Camera>("Off").SetEnabled(false);
    Add<MeshRenderer>("Crate");
    // Here the object is inactive while its renderer stays enabled; the other left-out ones are
    // disabled components on active objects.
    Add<MeshRenderer>("Hidden").GetSceneObject().SetActive(false);
    Add<SkinnedMeshRenderer>("Arm");
    Add<ParticleSystem>("Smoke");
    Add<ParticleSystem>("Spent").SetEnabled(false);
    Add<LineRenderer>("Laser");
    Add<Light>("Sun").type = LightType::Directional;
    Add<Light>("Muzzle").SetEnabled(false);

    EXPECT_EQ(Names(world_.Cameras()), (std::vector<std::string>{"Sky", "Main"}));
    // Skinned meshes, particle systems and lines count as renderers too, listed in order of
    // creation. Smoke and Laser therefore appear both here and in the list of their own kind
    // below.
    EXPECT_EQ(Names(world_.Renderers()), (std::vector<std::string>{"Crate", "Arm", "Smoke", "Laser"}));
    EXPECT_EQ(Names(world_.ParticleSystems()), (std::vector<std::string>{"Smoke"}));
    EXPECT_EQ(Names(world_.LineRenderers()), (std::vector<std::string>{"Laser"}));
    EXPECT_EQ(Names(world_.Lights()), (std::vector<std::string>{"Sun"}));
}

}  // namespace
}  // namespace platform
