// The render components as scene files set them up, and as bindings call them by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ContentPath.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneFiles.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/OneFieldLoad.h"

namespace platform {
namespace {

// Loads Rooftop.json through the same builder a scene file gets in the engine, before each test
// body runs. The tests then only read the components it made, so a failure here points at the
// file's fields, their readers or the registration.
class RenderRegistrationTest : public RenderFixture {
protected:
    RenderRegistrationTest() {
        // The file names its components by type, so the types have to be registered before the
        // scene is loaded below.
        RegisterRenderComponents();
        ContentPath::SetRoot(SNIPER_RENDER_FIXTURES);  // for materials/
        // The fixtures macro must expand to a string literal, since the file name is joined to it
        // by literal concatenation.
        engine_.GetScenes().Register("Rooftop", SceneFiles::Builder(SNIPER_RENDER_FIXTURES "/Rooftop.json"));
        // An ASSERT cannot be used in a constructor, because it expands to a return with a value;
        // EXPECT records the failure and lets the constructor go on.
        EXPECT_TRUE(engine_.GetScenes().Load("Rooftop"));
        engine_.StepFrames(1);
    }

    // Finds an object by its slash-separated path and returns its T by reference. Both the object
    // and the component must exist in the scene; the path is printed when the object does not.
    template <typename T>
    T& Get(const std::string& path) {
        SceneObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
};

TEST_F(RenderRegistrationTest, SceneFilesSetUpCamerasAndLights) {
    const auto& player = Get<Camera>("Player");
    // The float checks in these tests are exact: the number read from the file must come out as
    // the very float the literal gives.
    EXPECT_EQ(player.fieldOfView, 45.0f);
    EXPECT_EQ(player.nearClipPlane, 0.1f);
    EXPECT_EQ(player.farClipPlane, 800.0f);
    EXPECT_EQ(player.backgroundColor, Vec4(0, 0, 0, 1));
    // 256 is 1 << 8, so ~256 has all bits set but bit 8. WeaponCamera's mask below is just that
    // bit, so the two cameras split the mask between them with no overlap.
    EXPECT_EQ(player.cullingMask, ~256);
    const auto& weapon = Get<Camera>("Player/WeaponCamera");
    EXPECT_EQ(weapon.clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_EQ(weapon.cullingMask, 256);
    EXPECT_FALSE(Get<Camera>("BulletCamera").IsEnabled());
    EXPECT_EQ(Camera::Main(), &player);
    // Player and WeaponCamera are the two; BulletCamera is disabled and must not be counted.
    EXPECT_EQ(Camera::AllEnabled().size(), 2u);

    const auto& sun = Get<Light>("Sun");
    EXPECT_EQ(sun.type, LightType::Directional);
    EXPECT_EQ(sun.color, Vec4(1, 0.96f, 0.84f, 1));
    EXPECT_EQ(sun.intensity, 0.8f);
    EXPECT_EQ(Get<Light>("MuzzleLight").type, LightType::Point);
    EXPECT_EQ(Get<Light>("MuzzleLight").range, 3.0f);
    EXPECT_FALSE(Get<Light>("MuzzleLight").IsEnabled());

    // This compares pointers, not contents: the scene's sky and a later Load of the same name must
    // give one and the same material.
    EXPECT_EQ(RenderSettings::GetSkybox(), MaterialLibrary::Load("DaySky"));
    EXPECT_EQ(RenderSettings::GetSkybox()->GetShader(), "Skybox");
    EXPECT_EQ(RenderSettings::GetAmbientLight(), Vec4(1, 0.95686275f, 0.8392157f, 1));
    EXPECT_TRUE(RenderSettings::IsFogEnabled());
    EXPECT_EQ(RenderSettings::GetFogColor(), Vec4(0.6f, 0.7f, 0.8f, 1));
    EXPECT_EQ(RenderSettings::GetFogDensity(), 0.005f);
}

TEST_F(RenderRegistrationTest, SceneFilesSetUpRenderersWithNamedMaterialsSharedAndWrittenOnesTheirOwn) {
    const auto& rifle = Get<MeshRenderer>("Rifle");
    const auto& scope = Get<MeshRenderer>("Scope");
    EXPECT_EQ(rifle.mesh, PrimitiveMesh::Cylinder);
    EXPECT_EQ(scope.mesh, PrimitiveMesh::Box);
    EXPECT_EQ(rifle.GetSharedMaterial(), scope.GetSharedMaterial()) << "one material for everyone naming it";
    EXPECT_EQ(rifle.GetSharedMaterial(), MaterialLibrary::Load("WeaponMetal").get());
    // The first entry is the shared WeaponMetal checked above. The second is written out in the
    // file for this object alone, and carries the object's name, Scope.
    ASSERT_EQ(scope.GetSharedMaterials().size(), 2u);
    const Material& glass = *scope.GetSharedMaterials()[1];
    EXPECT_EQ(glass.GetName(), "Scope");
    EXPECT_EQ(glass.GetShader(), "Glass");
    EXPECT_EQ(glass.GetColor("_Color"), Vec4(0.2f, 0.3f, 0.4f, 0.5f));

    auto& flash = Get<MeshRenderer>("MuzzleFlash");
    EXPECT_FALSE(flash.IsEnabled());
    EXPECT_EQ(flash.mesh, PrimitiveMesh::Quad);
    EXPECT_EQ(flash.GetMaterial().GetColor("_TintColor"), Vec4(1, 1, 1, 0));

    const auto& laser = Get<LineRenderer>("Laser");
    EXPECT_EQ(laser.GetPositions(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 50}}));
    EXPECT_EQ(laser.startWidth, 0.05f);
    EXPECT_EQ(laser.endWidth, 0.1f);
    EXPECT_EQ(laser.startColor, Vec4(1, 0, 0, 1));
    EXPECT_EQ(laser.endColor, Vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(laser.useWorldSpace);

    const auto& arm = Get<SkinnedMeshRenderer>("Arm");
    EXPECT_EQ(arm.boundsCenter, Vec3(0, 0.4f, 0));
    EXPECT_EQ(arm.boundsSize, Vec3(0.2f, 0.8f, 0.2f));
    // The base type can be looked up in the registry, yet its create is empty, so a lookup alone
    // does not mean that a component can be made from the name.
    EXPECT_FALSE(TypeRegistry::Get().Find(std::string_view("Renderer"))->create) << "only its kinds are made";

    // Goes the other way from the rest of this test: the field's write turns the live material
    // list back into JSON, and each element can be asked for its name.
    const ComponentField* materials = TypeRegistry::Get().TypeOf(rifle)->FindField("materials");
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->write(rifle)[0]["name"], "WeaponMetal") << "shown back for automation";
}

TEST_F(RenderRegistrationTest, ParticleSystemsComeFromFilesAndAnswerTheirOperationsByName) {
    auto& smoke = Get<ParticleSystem>("Smoke");
    EXPECT_EQ(smoke.duration, 1.0f);
    EXPECT_FALSE(smoke.looping);
    EXPECT_EQ(smoke.startLifetime, 2.0f);
    EXPECT_EQ(smoke.startSpeed, 0.5f);
    EXPECT_EQ(smoke.startSize, 0.3f);
    EXPECT_EQ(smoke.startColor, Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(smoke.emissionRate, 4.0f);
    EXPECT_EQ(smoke.maxParticles, 50);
    EXPECT_FALSE(smoke.IsPlaying()) << "playOnAwake false";
    EXPECT_EQ(smoke.GetSharedMaterial()->GetColor("_TintColor"), Vec4(0.5f, 0.5f, 0.5f, 0.25f));

    SceneObject& object = smoke.GetSceneObject();
    // The 1 is SendMessage's own result, not a number of particles; the argument 5 shows up in the
    // count below. Emit works here although the system is not playing.
    EXPECT_EQ(object.SendMessage("Emit", 5), 1);
    EXPECT_EQ(smoke.GetParticleCount(), 5);
    object.SendMessage("Play");
    EXPECT_TRUE(smoke.IsPlaying());
    object.SendMessage("Pause");
    EXPECT_TRUE(smoke.IsPaused());
    object.SendMessage("Stop");
    EXPECT_FALSE(smoke.IsPlaying());
    // No frame is stepped between these messages, so the five particles, which live 2 s, cannot
    // have died of age before the count is taken.
    object.SendMessage("Clear");
    EXPECT_EQ(smoke.GetParticleCount(), 0);
}

TEST_F(RenderRegistrationTest, ValuesThatNameNothingFailTheFieldWithTheReason) {
    // Each row gives a field one value it has to refuse, with the exact message. The numbers lie
    // just past a range: 6 after 0 to 5, 4 after 0 to 3, and -1 below 0.
    const struct {
        const char* type;
        const char* field;
        // Doubly braced {{"sky", "day"}} becomes a JSON object with one key, while the list of one
        // number is spelled with json::array to leave no doubt that it is an array.
        nlohmann::json value;
        const char* error;
    } cases[] = {
        {"MeshRenderer", "mesh", 6, "expects 0 to 5, got 6"},
        {"Light", "type", -1, "expects 0 to 2, got -1"},
        {"Camera", "clearFlags", 4, "expects 0 to 3, got 4"},
        {"MeshRenderer", "materials", nlohmann::json::array({3}),
         "element 0: expects a material name or a material {\"shader\": ..., \"colors\": {...}}, got a whole "
         "number"},
        {"SceneRenderSettings",
         "skybox",
         {{"sky", "day"}},
         "unknown material key \"sky\" (name, shader, texture, colors)"},
    };
    // One object collects the components of all the rows, so it ends up with two MeshRenderers.
    SceneObject& object = scene().CreateObject("Target");
    for (const auto& c : cases) {
        const ComponentType* type = TypeRegistry::Get().Find(std::string_view(c.type));
        ASSERT_NE(type, nullptr) << c.type;
        Component& component = object.AttachComponent(type->create());
        OneFieldLoad load;
        FieldSite site{object, load};
        std::string error;
        // Calls the field's reader directly, without a scene file around it. The result of
        // FindField is used unchecked, so a row must name a field its type really has.
        EXPECT_FALSE(type->FindField(c.field)->read(component, c.value, site, error))
            << c.type << "." << c.field;
        EXPECT_EQ(error, c.error) << c.type << "." << c.field;
    }
}

}  // namespace
}  // namespace platform
