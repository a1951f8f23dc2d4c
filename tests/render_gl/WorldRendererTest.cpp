// The world drawing read back pixel by pixel: cameras and their viewports, order and masks, blending,
// lights, fog, sky, lines, particles and the quality levels.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/QualityTier.h"
#include "platform/render/gl/WorldLampTiles.h"
#include "platform/render/gl/WorldLights.h"
#include "platform/render/gl/WorldRenderer.h"
#include "tests/support/CaseName.h"
#include "tests/support/GlTestWindow.h"

namespace platform {
namespace {

using testing_support::Rgba;

const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Vec4 kWhite{1.0f};

// Each channel within `tolerance` of `expected` (0..1), for a readable failure.
testing::AssertionResult Near(const Rgba& pixel, const Vec3& expected, int tolerance = 6) {
    const int want[3] = {static_cast<int>(expected.x * 255.0f + 0.5f),
                         static_cast<int>(expected.y * 255.0f + 0.5f),
                         static_cast<int>(expected.z * 255.0f + 0.5f)};
    const int got[3] = {pixel.r, pixel.g, pixel.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(want[i] - got[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected (" << want[0]
                   << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return testing::AssertionSuccess();
}

// A running scene, the render world listing it, and a renderer drawing into the hidden window. The
// ambient light is white so that an unlit-by-lamps surface shows its material colour exactly.
class WorldRendererTest : public testing_support::GlTestWindow {
protected:
    WorldRendererTest() {
        Log::SetEcho(false);
        engine_.GetScenes().Register("Empty", [](Scene&) { return true; });
        engine_.GetScenes().Load("Empty");
        engine_.StepFrames(1);
    }

    void SetUp() override {
        GlTestWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer_ = std::make_unique<WorldRenderer>();
        RenderSettings::SetAmbientLight(kWhite);
    }

    void TearDown() override {
        renderer_.reset();  // while the context is still current
        RenderSettings::Reset();
        QualitySettings::SetLevel(QualitySettings::kHighest);
    }

    SceneObject& Object(const std::string& name, const Vec3& position) {
        SceneObject& object = engine_.GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // At `position` looking along +z, clearing to `background`.
    Camera& AddCamera(const std::string& name, const Vec4& background, const Vec3& position = Vec3(0.0f)) {
        Camera& camera = Object(name, position).AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = background;
        return camera;
    }

    static std::shared_ptr<Material> MakeMaterial(const Vec4& colour, const std::string& shader = "Standard",
                                                  const std::string& property = "_Color") {
        auto material = std::make_shared<Material>("Test");
        material->SetShader(shader);
        material->SetColor(property, colour);
        return material;
    }

    MeshRenderer& AddMesh(const std::string& name, const Vec3& position, float size,
                          std::shared_ptr<Material> material, PrimitiveMesh mesh = PrimitiveMesh::Box) {
        SceneObject& object = Object(name, position);
        object.GetTransform().SetLocalScale(Vec3(size));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    void Draw() {
        // White first, so that what the renderer leaves alone shows.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Errors left by the steps above are not the renderer's.
        while (glGetError() != GL_NO_ERROR) {
        }
        renderer_->Draw(world_, size_);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    Rgba Center() const { return PixelAt(size_.x / 2, size_.y / 2); }
    Rgba Corner() const { return PixelAt(2, 2); }
    // Where `camera` shows the world point, in the pixels the game picks with.
    Rgba PixelOf(const Camera& camera, const Vec3& world) const {
        const Vec3 screen = camera.WorldToScreenPoint(world, Vec2(size_));
        return PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // How many pixels of the whole picture are within a small tolerance of `colour`.
    int CountPixels(const Vec3& colour) const {
        std::vector<Rgba> pixels(static_cast<std::size_t>(size_.x * size_.y));
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const glm::ivec3 want(glm::round(colour * 255.0f));
        return static_cast<int>(std::ranges::count_if(pixels, [&want](const Rgba& pixel) {
            const glm::ivec3 got(pixel.r, pixel.g, pixel.b);
            return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(8)));
        }));
    }

    // Three surfaces one behind another, listed farthest last.
    void ExpectNearerSurfacesHideFartherOnes() {
        AddCamera("Main", kBlue);
        AddMesh("Near", Vec3(0.0f, 0.0f, 5.0f), 1.0f, MakeMaterial(kRed));
        AddMesh("Far", Vec3(0.0f, 0.0f, 9.0f), 4.0f, MakeMaterial(kGreen));
        AddMesh("Farther", Vec3(0.0f, 0.0f, 15.0f), 12.0f, MakeMaterial(kBlue), PrimitiveMesh::Sphere);
        Draw();
        EXPECT_TRUE(Near(Center(), Vec3(kRed)));
        EXPECT_TRUE(Near(PixelAt(size_.x / 2 + size_.y / 5, size_.y / 2), Vec3(kGreen)));
    }

    // How many pixels of the whole picture mix red and blue.
    int CountRedBlueMixes() const {
        std::vector<Rgba> pixels(static_cast<std::size_t>(size_.x * size_.y));
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return static_cast<int>(
            std::ranges::count_if(pixels, [](const Rgba& pixel) { return pixel.r > 24 && pixel.b > 24; }));
    }

    Engine engine_;
    RenderWorld world_{engine_};
    std::unique_ptr<WorldRenderer> renderer_;
};

// --- Quality levels ----------------------------------------------------------------------------------

class WorldRendererLevelTest : public WorldRendererTest, public testing::WithParamInterface<int> {};

TEST_P(WorldRendererLevelTest, EachLevelDrawsTheBoxAndClearColourAtItsOwnPictureSizeAndSmoothing) {
    QualitySettings::SetLevel(GetParam());
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kRed));
    Draw();
    // Flat areas keep their colour exactly through the smoothing pass.
    EXPECT_TRUE(Near(Center(), Vec3(kRed), 0));
    EXPECT_TRUE(Near(Corner(), Vec3(kBlue), 0));

    const QualityTier tier = QualityTier::For(GetParam());
    const glm::ivec2 expected(glm::round(Vec2(size_) * tier.renderScale));
    EXPECT_EQ(renderer_->GetPictureSize(), expected);
    EXPECT_EQ(renderer_->IsEdgeSmoothed(), tier.smoothEdges);
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldRendererLevelTest,
                         testing::Range(QualitySettings::kLowest, QualitySettings::kHighest + 1));

TEST(WorldQualityTierTest, EveryLevelCostsMoreThanTheOneBelowAndLevelsOutsideTheRangeClamp) {
    for (int level = QualitySettings::kLowest + 1; level <= QualitySettings::kHighest; ++level) {
        const QualityTier below = QualityTier::For(level - 1);
        const QualityTier tier = QualityTier::For(level);
        EXPECT_GE(tier.renderScale, below.renderScale) << level;
        EXPECT_GE(tier.smoothEdges, below.smoothEdges) << level;
        EXPECT_GE(tier.particleShare, below.particleShare) << level;
        EXPECT_GE(tier.objectLamps, below.objectLamps) << level;
        EXPECT_TRUE(tier.renderScale > below.renderScale || tier.smoothEdges > below.smoothEdges ||
                    tier.particleShare > below.particleShare || tier.objectLamps > below.objectLamps)
            << "level " << level << " changes nothing";
    }
    EXPECT_EQ(QualityTier::For(-3).renderScale, QualityTier::For(QualitySettings::kLowest).renderScale);
    EXPECT_EQ(QualityTier::For(9).smoothEdges, QualityTier::For(QualitySettings::kHighest).smoothEdges);
    EXPECT_EQ(QualityTier::For(QualitySettings::kHighest).renderScale, 1.0f);
    // Only the top level smooths edges: it is level 4 and one pass more, so it costs more on every driver.
    for (int level = QualitySettings::kLowest; level <= QualitySettings::kHighest; ++level) {
        EXPECT_EQ(QualityTier::For(level).smoothEdges, level == QualitySettings::kHighest) << level;
    }
    EXPECT_EQ(QualityTier::For(QualitySettings::kHighest - 1).renderScale, 1.0f);
}

// A red box turned a little about the view axis over blue: its edges step from pixel to pixel, and only the
// level that smooths edges may leave pixels that mix the two.
TEST_F(WorldRendererTest, OnlyTheTopLevelBlendsTheStepsOfASlantedEdge) {
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kRed))
        .GetTransform()
        .SetEulerAngles(Vec3(0.0f, 0.0f, 12.0f));

    QualitySettings::SetLevel(QualitySettings::kHighest - 1);
    Draw();
    EXPECT_EQ(CountRedBlueMixes(), 0);

    QualitySettings::SetLevel(QualitySettings::kHighest);
    Draw();
    EXPECT_GT(CountRedBlueMixes(), 60) << "the box's outline is about 240 pixels long";
}

// When the adaptive render scale shrinks the top level's picture, the smoothing pass also scales it up to the
// screen: flat areas still keep their colour exactly, and the box's outline is blended.
TEST_F(WorldRendererTest, TheTopLevelSmoothsAPictureTheAdaptiveScaleShrankOntoTheWholeScreen) {
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kRed))
        .GetTransform()
        .SetEulerAngles(Vec3(0.0f, 0.0f, 12.0f));
    renderer_->SetScaleShare(0.5f);
    Draw();
    EXPECT_EQ(renderer_->GetPictureSize(), glm::ivec2(glm::round(Vec2(size_) * 0.5f)));
    EXPECT_TRUE(renderer_->IsEdgeSmoothed());
    EXPECT_TRUE(Near(Center(), Vec3(kRed), 0));
    EXPECT_TRUE(Near(Corner(), Vec3(kBlue), 0));
    EXPECT_TRUE(Near(PixelAt(size_.x - 2, size_.y - 2), Vec3(kBlue), 0)) << "the far corner is drawn too";
    EXPECT_GT(CountRedBlueMixes(), 60) << "the box's outline is about 240 pixels long";
}

// --- Cameras -----------------------------------------------------------------------------------------

TEST_F(WorldRendererTest, ACameraDrawsOnlyInsideItsViewportRect) {
    Camera& camera = AddCamera("Left", kRed);
    camera.rect = Vec4(0.0f, 0.0f, 0.5f, 1.0f);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 1.0f, MakeMaterial(kGreen));
    Draw();
    EXPECT_TRUE(Near(PixelAt(size_.x / 4, size_.y / 2), Vec3(kGreen))) << "the box at the rect's centre";
    EXPECT_TRUE(Near(Corner(), Vec3(kRed)));
    EXPECT_TRUE(Near(PixelAt(size_.x * 3 / 4, size_.y / 2), Vec3(0.0f))) << "black where no camera draws";
    EXPECT_TRUE(Near(PixelAt(size_.x - 2, size_.y - 2), Vec3(0.0f)));
}

TEST_F(WorldRendererTest, LaterCamerasDrawOverEarlierOnesEachWithinItsCullingMask) {
    constexpr int kWeaponLayer = 8;
    // Listed first in the scene but deeper: it must still draw last.
    Camera& weaponCamera = AddCamera("WeaponCamera", kRed);
    weaponCamera.depth = 1.0f;
    weaponCamera.clearFlags = CameraClearFlags::DepthOnly;
    weaponCamera.cullingMask = 1 << kWeaponLayer;
    Camera& worldCamera = AddCamera("WorldCamera", kBlue);
    worldCamera.cullingMask = 1 << 0;

    AddMesh("Wall", Vec3(0.0f, 0.0f, 10.0f), 8.0f, MakeMaterial(kGreen));
    const Vec3 weaponAt(0.6f, 0.0f, 2.0f);
    AddMesh("Rifle", weaponAt, 0.3f, MakeMaterial(kRed)).GetSceneObject().SetLayer(kWeaponLayer);

    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(kGreen))) << "a depth-only camera keeps the picture below";
    EXPECT_TRUE(Near(PixelOf(weaponCamera, weaponAt), Vec3(kRed))) << "and draws its own layer over it";
    EXPECT_TRUE(Near(Corner(), Vec3(kBlue)));

    // Now the world camera comes last and clears: the rifle, outside its mask, is gone.
    worldCamera.depth = 2.0f;
    Draw();
    EXPECT_TRUE(Near(PixelOf(weaponCamera, weaponAt), Vec3(kGreen)));
    EXPECT_TRUE(Near(Corner(), Vec3(kBlue)));
}

TEST_F(WorldRendererTest, ADisabledCameraDrawsNothingAndWithEveryCameraOffTheScreenIsBlack) {
    Camera& front = AddCamera("Front", kGreen);
    front.depth = 1.0f;
    front.SetEnabled(false);
    Camera& back = AddCamera("Back", kRed);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kBlue));
    Draw();
    EXPECT_TRUE(Near(Corner(), Vec3(kRed)));
    EXPECT_TRUE(Near(Center(), Vec3(kBlue)));

    back.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(Corner(), Vec3(0.0f)));
    EXPECT_TRUE(Near(Center(), Vec3(0.0f))) << "no camera, no world";
}

struct LensCase {
    std::string name;
    float fieldOfView;
    float nearPlane;
    float farPlane;
    Vec3 box;
    bool shows;
};

class WorldRendererLensTest : public WorldRendererTest, public testing::WithParamInterface<LensCase> {};

TEST_P(WorldRendererLensTest, TheFieldOfViewAndClipPlanesDecideWhatShows) {
    const LensCase& lens = GetParam();
    Camera& camera = AddCamera("Main", kBlue);
    camera.fieldOfView = lens.fieldOfView;
    camera.nearClipPlane = lens.nearPlane;
    camera.farClipPlane = lens.farPlane;
    AddMesh("Box", lens.box, 1.0f, MakeMaterial(kRed));
    Draw();
    if (lens.shows) {
        EXPECT_TRUE(Near(PixelOf(camera, lens.box), Vec3(kRed)));
    } else {
        EXPECT_EQ(CountPixels(Vec3(kRed)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, WorldRendererLensTest,
    testing::Values(LensCase{"BetweenThePlanes", 60.0f, 0.3f, 100.0f, Vec3(0.0f, 0.0f, 10.0f), true},
                    LensCase{"PastTheFarPlane", 60.0f, 0.3f, 8.0f, Vec3(0.0f, 0.0f, 10.0f), false},
                    LensCase{"NearerThanTheNearPlane", 60.0f, 12.0f, 100.0f, Vec3(0.0f, 0.0f, 10.0f), false},
                    LensCase{"InsideAWideView", 60.0f, 0.3f, 100.0f, Vec3(4.0f, 0.0f, 10.0f), true},
                    LensCase{"OutsideANarrowView", 20.0f, 0.3f, 100.0f, Vec3(4.0f, 0.0f, 10.0f), false}),
    CaseName());

TEST_F(WorldRendererTest, AnOffCentreBoxShowsWherePickingFindsItThroughATurnedCameraAndARectPastTheEdge) {
    Camera& camera = AddCamera("Main", kBlue, Vec3(1.0f, 2.0f, -3.0f));
    camera.GetTransform().SetEulerAngles(Vec3(10.0f, 20.0f, 0.0f));
    camera.rect = Vec4(0.25f, 0.1f, 0.9f, 0.8f);  // reaching past the right edge
    const Vec3 box = camera.GetTransform().TransformPoint(Vec3(1.5f, -0.8f, 6.0f));
    AddMesh("Target", box, 0.4f, MakeMaterial(kRed));
    Draw();
    EXPECT_TRUE(Near(PixelOf(camera, box), Vec3(kRed)));
    EXPECT_TRUE(Near(PixelOf(camera, box + camera.GetTransform().Right() * 0.6f), Vec3(kBlue)));
}

// Culling the wrong side still colours a box's pixels (its far inner faces show), so only a camera inside a
// closed mesh tells: from there every face points away and none may be drawn.
TEST_F(WorldRendererTest, ClosedMeshesShowTheirOutsideOnly) {
    for (const PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder}) {
        SCOPED_TRACE(static_cast<int>(mesh));
        Camera& camera = AddCamera("Inside", kBlue);
        MeshRenderer& shell = AddMesh("Shell", Vec3(0.0f), 10.0f, MakeMaterial(kRed), mesh);
        Draw();
        EXPECT_TRUE(Near(Center(), Vec3(kBlue))) << "seen from inside, nothing of the shell is drawn";
        camera.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -20.0f));
        Draw();
        EXPECT_TRUE(Near(Center(), Vec3(kRed))) << "seen from outside, its near side is";
        engine_.GetScene().Destroy(camera.GetSceneObject());
        engine_.GetScene().Destroy(shell.GetSceneObject());
        engine_.StepFrames(1);
    }
}

// A sphere small on the screen is drawn with fewer triangles: it must still cover its disc, to within the
// pixels along its outline, as must one near enough to draw finely. Edges are not smoothed, so that every
// pixel of the disc keeps the sphere's colour.
TEST_F(WorldRendererTest, ASphereCoversItsDiscWhetherNearOrSmallInTheDistance) {
    QualitySettings::SetLevel(4);
    Camera& camera = AddCamera("Main", kBlue);
    const float pixelsPerUnit =
        static_cast<float>(size_.y) * 0.5f / std::tan(camera.fieldOfView * 0.5f * math::kDegToRad);
    const float distance = 40.0f;
    for (const float radius : {0.75f, 1.5f, 2.5f, 15.0f}) {
        SCOPED_TRACE(radius);
        MeshRenderer& sphere = AddMesh("Sphere", Vec3(0.0f, 0.0f, distance), 2.0f * radius,
                                       MakeMaterial(kRed), PrimitiveMesh::Sphere);
        Draw();
        // The outline of a sphere seen from outside it, on the picture.
        const float pixels = pixelsPerUnit * radius / std::sqrt(distance * distance - radius * radius);
        EXPECT_NEAR(static_cast<float>(CountPixels(Vec3(kRed))), math::kPi * pixels * pixels,
                    math::kPi * pixels + 2.0f);
        engine_.GetScene().Destroy(sphere.GetSceneObject());
        engine_.StepFrames(1);
    }
}

TEST_P(WorldRendererLevelTest, ANearerSurfaceHidesAFartherOneWhateverTheDrawOrder) {
    QualitySettings::SetLevel(GetParam());
    ExpectNearerSurfacesHideFartherOnes();
}

// The game makes its window without a depth buffer when its first level draws offscreen; a level picked
// later that would draw straight onto the window still hides what is behind.
class WorldRendererWindowWithoutDepthTest : public WorldRendererLevelTest {
protected:
    WorldRendererWindowWithoutDepthTest() { depth_buffer_ = false; }
};

TEST_P(WorldRendererWindowWithoutDepthTest, ANearerSurfaceHidesAFartherOneAtEveryLevel) {
    QualitySettings::SetLevel(GetParam());
    ExpectNearerSurfacesHideFartherOnes();
    EXPECT_EQ(renderer_->GetPictureSize(),
              glm::ivec2(glm::round(Vec2(size_) * QualityTier::For(GetParam()).renderScale)));
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldRendererWindowWithoutDepthTest,
                         testing::Range(QualitySettings::kLowest, QualitySettings::kHighest + 1));

TEST_F(WorldRendererTest, ASkinnedPartDrawsAsItsAuthoredBox) {
    Camera& camera = AddCamera("Main", kBlue);
    auto& part = Object("Torso", Vec3(0.0f, 0.0f, 6.0f)).AddComponent<SkinnedMeshRenderer>();
    part.boundsCenter = Vec3(1.0f, 0.0f, 0.0f);
    part.SetSharedMaterial(MakeMaterial(kGreen));
    Draw();
    EXPECT_TRUE(Near(PixelOf(camera, Vec3(1.0f, 0.0f, 6.0f)), Vec3(kGreen)));
    EXPECT_TRUE(Near(PixelOf(camera, Vec3(0.0f, 0.0f, 6.0f)), Vec3(kBlue))) << "the box sits off the object";
}

// --- Blending ----------------------------------------------------------------------------------------

TEST_F(WorldRendererTest, SurfacesWithAlphaBlendFarthestFirstOverWhatIsBehind) {
    AddCamera("Main", Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    AddMesh("Glass", Vec3(0.0f, 0.0f, 4.0f), 1.0f, MakeMaterial(Vec4(1.0f, 0.0f, 0.0f, 0.5f)));
    AddMesh("Wall", Vec3(0.0f, 0.0f, 10.0f), 6.0f, MakeMaterial(kGreen));
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(0.5f, 0.5f, 0.0f)));

    // A second pane behind the first, listed after it: drawn before it all the same.
    engine_.GetScene().FindByPath("Wall")->SetActive(false);
    AddMesh("FarGlass", Vec3(0.0f, 0.0f, 6.0f), 2.0f, MakeMaterial(Vec4(0.0f, 0.0f, 1.0f, 0.5f)));
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(0.5f, 0.0f, 0.25f)));
}

TEST_F(WorldRendererTest, AnAdditiveFlashAddsItsTintToWhatIsBehind) {
    AddCamera("Main", Vec4(0.0f, 0.0f, 0.5f, 1.0f));
    AddMesh("MuzzleFlash", Vec3(0.0f, 0.0f, 3.0f), 2.0f,
            MakeMaterial(Vec4(1.0f, 1.0f, 1.0f, 0.5f), "Particles/Additive", "_TintColor"),
            PrimitiveMesh::Quad);
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(0.5f, 0.5f, 1.0f)));
}

// --- Light, fog and sky ------------------------------------------------------------------------------

struct LightCase {
    std::string name;
    std::function<void(Light&)> set;
    bool brightens;
};

// Flat faces take their sun light per vertex, curved ones per pixel; a sheet seen from behind takes its
// back's.
struct LitShape {
    std::string name;
    PrimitiveMesh mesh;
    float center;  // along the view, so that the side toward the camera is at z = 4
    float turn;    // about the vertical axis, in degrees
};

const LitShape kLitShapes[] = {{"Box", PrimitiveMesh::Box, 5.0f, 0.0f},
                               {"Sphere", PrimitiveMesh::Sphere, 5.0f, 0.0f},
                               {"QuadFromBehind", PrimitiveMesh::Quad, 4.0f, 180.0f}};

class WorldRendererLightTest : public WorldRendererTest,
                               public testing::WithParamInterface<std::tuple<LightCase, LitShape>> {};

// A white shape under a dim ambient light.
TEST_P(WorldRendererLightTest, ALightBrightensTheFaceItReaches) {
    const auto& [lightCase, shape] = GetParam();
    RenderSettings::SetAmbientLight(Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    AddCamera("Main", kBlue);
    AddMesh("Shape", Vec3(0.0f, 0.0f, shape.center), 2.0f, MakeMaterial(kWhite), shape.mesh)
        .GetTransform()
        .SetEulerAngles(Vec3(0.0f, shape.turn, 0.0f));
    Draw();
    const int ambientOnly = Center().r;
    EXPECT_NEAR(ambientOnly, 51, 6);

    Light& light = Object("Light", Vec3(0.0f)).AddComponent<Light>();
    light.intensity = 0.5f;
    lightCase.set(light);
    Draw();
    if (lightCase.brightens) {
        EXPECT_GT(Center().r, ambientOnly + 80);
    } else {
        EXPECT_NEAR(Center().r, ambientOnly, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lights, WorldRendererLightTest,
    testing::Combine(
        testing::Values(
            LightCase{"SunShiningOntoTheFace", [](Light& sun) { sun.type = LightType::Directional; }, true},
            LightCase{"SunBehindTheShape",
                      [](Light& sun) {
                          sun.type = LightType::Directional;
                          sun.GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
                      },
                      false},
            LightCase{"LampInReach",
                      [](Light& lamp) { lamp.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.0f)); }, true},
            LightCase{"LampOutOfReach",
                      [](Light& lamp) {
                          lamp.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
                          lamp.range = 1.5f;
                      },
                      false},
            LightCase{"SpotAimedAtTheFace",
                      [](Light& spot) {
                          spot.type = LightType::Spot;
                          spot.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 1.0f));
                      },
                      true},
            LightCase{"SpotAimedAway",
                      [](Light& spot) {
                          spot.type = LightType::Spot;
                          spot.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 1.0f));
                          spot.GetTransform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
                      },
                      false},
            LightCase{"SwitchedDownToZero",
                      [](Light& sun) {
                          sun.type = LightType::Directional;
                          sun.intensity = 0.0f;
                      },
                      false}),
        testing::ValuesIn(kLitShapes)),
    [](const testing::TestParamInfo<std::tuple<LightCase, LitShape>>& lit) {
        return std::get<0>(lit.param).name + "On" + std::get<1>(lit.param).name;
    });

// Lamps are chosen per object: a crowd of lamps by the camera that reach nothing it sees must not take the
// place of the one lamp beside a distant box.
TEST_F(WorldRendererTest, ADistantBoxIsLitByTheLampBesideItWhateverCrowdsTheCamera) {
    RenderSettings::SetAmbientLight(Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 20.0f), 2.0f, MakeMaterial(kWhite));
    for (int i = 0; i < 12; ++i) {
        Light& crowd = Object("Crowd" + std::to_string(i), Vec3(0.3f * static_cast<float>(i), 0.0f, -1.0f))
                           .AddComponent<Light>();
        crowd.range = 0.5f;
    }
    Draw();
    const int unlit = Center().r;
    EXPECT_NEAR(unlit, 51, 6) << "the crowd reaches nothing the camera sees";

    Light& lamp = Object("Lamp", Vec3(0.0f, 0.0f, 17.0f)).AddComponent<Light>();
    lamp.range = 5.0f;
    lamp.intensity = 0.5f;
    Draw();
    EXPECT_GT(Center().r, unlit + 80);
}

// An object's lamps are those whose reach touches its box, not a sphere around it: a lamp above a long wall's
// middle that stops short of the wall must not take the lowest level's only place from the lamp at its end.
TEST_F(WorldRendererTest, ALampShortOfALongWallLeavesItsPlaceToOneThatReachesIt) {
    RenderSettings::SetAmbientLight(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    QualitySettings::SetLevel(QualitySettings::kLowest);
    const Camera& camera = AddCamera("Main", kBlue);
    AddMesh("Wall", Vec3(0.0f, 0.0f, 10.0f), 1.0f, MakeMaterial(kWhite))
        .GetTransform()
        .SetLocalScale(Vec3(10.0f, 4.0f, 0.2f));
    Light& above = Object("Above", Vec3(0.0f, 3.2f, 10.0f)).AddComponent<Light>();
    above.range = 1.0f;  // 1.2 m above the wall's top
    Light& end = Object("End", Vec3(4.0f, 0.0f, 8.5f)).AddComponent<Light>();
    end.range = 3.0f;
    Draw();
    EXPECT_GT(PixelOf(camera, Vec3(4.0f, 0.0f, 9.9f)).r, 100);
}

// A pixel takes only the lamps whose reach covers its cell: each lamp must mark every cell its reach touches,
// on screen and in depth (or the picture loses light), and should leave the far ones alone.
TEST_F(WorldRendererTest, EachLampMarksTheCellsItsReachCoversOnScreenAndInDepth) {
    const Camera& camera = AddCamera("Main", kBlue);
    const auto lamp = [this](const std::string& name, const Vec3& position, float range) -> Light& {
        Light& light = Object(name, position).AddComponent<Light>();
        light.range = range;
        return light;
    };
    std::vector<Light*> lights{
        &lamp("Ahead", Vec3(0.0f, 0.0f, 20.0f), 2.0f), &lamp("AheadRight", Vec3(9.0f, 0.0f, 20.0f), 2.0f),
        &lamp("Behind", Vec3(0.0f, 0.0f, -20.0f), 2.0f), &lamp("AtTheEye", Vec3(0.5f, 0.0f, 0.0f), 3.0f)};
    WorldLights table;
    table.Gather(lights, Vec3(0.0f));
    ASSERT_EQ(table.LampCount(), 4);
    const auto placeOf = [&table](const Vec3& position) {
        for (int place = 0; place < table.LampCount(); ++place) {
            if (glm::distance(Vec3(table.Positions()[static_cast<std::size_t>(place)]), position) < 1e-4f) {
                return place;
            }
        }
        return -1;
    };

    WorldLampTiles tiles;
    const float tangent = std::tan(camera.fieldOfView * 0.5f * math::kDegToRad);
    const float aspect = static_cast<float>(size_.x) / static_cast<float>(size_.y);
    tiles.Build(table, camera.GetWorldToCameraMatrix(), Vec2(tangent * aspect, tangent), size_);
    const auto marked = [&](const Vec3& position, const Vec3& shown) {
        const Vec3 screen = camera.WorldToScreenPoint(shown, Vec2(size_));
        const int column = static_cast<int>(screen.x) / WorldLampTiles::kTileSize;
        const int row = static_cast<int>(screen.y) / WorldLampTiles::kTileSize;
        const float depth =
            glm::dot(shown - camera.GetTransform().GetPosition(), camera.GetTransform().Forward());
        return (tiles.MaskAt(column, row, depth) >> static_cast<unsigned>(placeOf(position)) & 1u) != 0;
    };
    const Vec3 ahead(0.0f, 0.0f, 20.0f);
    const Vec3 right(9.0f, 0.0f, 20.0f);
    EXPECT_TRUE(marked(ahead, ahead));
    EXPECT_TRUE(marked(ahead, ahead + Vec3(1.9f, 0.0f, 0.0f))) << "the rim of its reach";
    EXPECT_TRUE(marked(ahead, ahead + Vec3(0.0f, -1.9f, -0.5f)));
    EXPECT_TRUE(marked(ahead, ahead + Vec3(0.0f, 0.0f, 1.9f))) << "its far side";
    EXPECT_FALSE(marked(ahead, ahead * 0.5f)) << "a surface well before it, on its tile";
    EXPECT_FALSE(marked(ahead, right)) << "a lamp 9 m aside reaches 2 m";
    EXPECT_TRUE(marked(right, right));
    EXPECT_FALSE(marked(right, ahead));
    const Vec3 eye(0.5f, 0.0f, 0.0f);
    for (const Vec3& shown : {ahead, right, Vec3(-6.0f, 3.0f, 10.0f)}) {
        EXPECT_FALSE(marked(Vec3(0.0f, 0.0f, -20.0f), shown)) << "behind the camera";
        EXPECT_FALSE(marked(eye, shown)) << "a reach around the eye, far beyond it";
    }
    for (const Vec3& shown : {Vec3(0.0f, 0.0f, 2.0f), Vec3(-1.0f, 0.6f, 2.0f), Vec3(1.1f, -0.6f, 2.0f)}) {
        EXPECT_TRUE(marked(eye, shown)) << "a reach around the eye covers the view as deep as it reaches";
    }
}

// A lamp at each end of a long wall: the wall takes both, each pixel only the one whose tiles it lies in, so
// both pools show and the middle between them stays dark.
TEST_F(WorldRendererTest, AWideWallShowsThePoolOfEachLampAlongIt) {
    RenderSettings::SetAmbientLight(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const Camera& camera = AddCamera("Main", kBlue);
    MeshRenderer& wall = AddMesh("Wall", Vec3(0.0f, 0.0f, 10.0f), 1.0f, MakeMaterial(kWhite));
    wall.GetTransform().SetLocalScale(Vec3(16.0f, 4.0f, 1.0f));
    for (const float x : {-5.0f, 5.0f}) {
        Light& light =
            Object("Lamp" + std::to_string(static_cast<int>(x)), Vec3(x, 0.0f, 8.5f)).AddComponent<Light>();
        light.range = 3.0f;
        light.color = x < 0.0f ? kRed : kGreen;
    }
    Draw();
    const Rgba left = PixelOf(camera, Vec3(-5.0f, 0.0f, 9.5f));
    const Rgba right = PixelOf(camera, Vec3(5.0f, 0.0f, 9.5f));
    EXPECT_GT(left.r, 100);
    EXPECT_LT(left.g, 8);
    EXPECT_GT(right.g, 100);
    EXPECT_LT(right.r, 8);
    EXPECT_TRUE(Near(PixelOf(camera, Vec3(0.0f, 0.0f, 9.5f)), Vec3(0.0f), 2));
}

TEST_F(WorldRendererTest, TheLowestLevelLightsAnObjectWithItsNearestLampOnly) {
    RenderSettings::SetAmbientLight(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kWhite));
    Light& near = Object("Near", Vec3(0.0f, 0.0f, 2.0f)).AddComponent<Light>();
    near.color = kRed;
    Light& far = Object("Far", Vec3(0.0f, 0.0f, 1.0f)).AddComponent<Light>();
    far.color = kGreen;
    Draw();
    EXPECT_GT(Center().r, 100);
    EXPECT_GT(Center().g, 100);

    QualitySettings::SetLevel(QualitySettings::kLowest);
    Draw();
    EXPECT_GT(Center().r, 100);
    EXPECT_LT(Center().g, 8);
}

// Meshes of one kind are drawn together: each must still show its own colour in its own place, whether its
// model mirrors it or not, and nearer ones hide farther ones of another kind whatever order they came in.
TEST_F(WorldRendererTest, MeshesDrawnTogetherKeepTheirOwnColourPlaceAndDepth) {
    Camera& camera = AddCamera("Main", kBlue);
    camera.fieldOfView = 90.0f;
    const std::vector<Vec4> colours = {kRed, kGreen, kWhite, Vec4(1.0f, 1.0f, 0.0f, 1.0f)};
    const auto along = [](std::size_t i) { return -3.0f + 2.0f * static_cast<float>(i); };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        MeshRenderer& box =
            AddMesh("Box" + std::to_string(i), Vec3(along(i), 0.0f, 6.0f), 1.0f, MakeMaterial(colours[i]));
        if (i % 2 == 1) {
            box.GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
        }
    }
    AddMesh("Far", Vec3(0.0f, 2.0f, 30.0f), 20.0f, MakeMaterial(Vec4(0.0f, 0.0f, 0.5f, 1.0f)));
    AddMesh("Near", Vec3(0.0f, 2.0f, 4.0f), 1.0f, MakeMaterial(kGreen), PrimitiveMesh::Sphere);
    Draw();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        EXPECT_TRUE(Near(PixelOf(camera, Vec3(along(i), 0.0f, 5.5f)), Vec3(colours[i]))) << i;
    }
    EXPECT_TRUE(Near(PixelOf(camera, Vec3(0.0f, 2.0f, 3.5f)), Vec3(kGreen)));
}

TEST_F(WorldRendererTest, DenseFogHidesADistantSurfaceInTheFogColour) {
    AddCamera("Main", kBlue);
    AddMesh("Box", Vec3(0.0f, 0.0f, 5.0f), 2.0f, MakeMaterial(kGreen));
    RenderSettings::SetFogEnabled(true);
    RenderSettings::SetFogColor(Vec4(1.0f, 0.0f, 1.0f, 1.0f));
    RenderSettings::SetFogDensity(0.1f);
    Draw();
    const float keep = std::exp(-0.1f * 4.0f);
    EXPECT_TRUE(Near(Center(), Vec3(1.0f - keep, keep, 1.0f - keep)));
}

TEST_F(WorldRendererTest, ASkyCameraShowsTheSkyMaterialsGradientOrElseItsBackground) {
    Camera& camera = AddCamera("Main", kRed);
    camera.clearFlags = CameraClearFlags::Skybox;
    camera.fieldOfView = 90.0f;
    auto night = std::make_shared<Material>("NightSky");
    night->SetShader("Skybox");
    night->SetColor("_SkyColor", kBlue);
    night->SetColor("_HorizonColor", kWhite);
    night->SetColor("_GroundColor", kGreen);
    RenderSettings::SetSkybox(night);
    Draw();
    EXPECT_TRUE(Near(PixelAt(size_.x / 2, size_.y - 2), Vec3(kBlue))) << "overhead";
    EXPECT_TRUE(Near(Center(), Vec3(kWhite), 12)) << "at the horizon";
    EXPECT_TRUE(Near(PixelAt(size_.x / 2, 2), Vec3(kGreen))) << "below the horizon";

    RenderSettings::SetSkybox(nullptr);
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(kRed)));
}

// The sky is drawn after the opaque world, where it left the view empty, and before what blends over it.
TEST_F(WorldRendererTest, TheSkyShowsBehindTheWorldAndUnderWhatBlendsOverIt) {
    Camera& camera = AddCamera("Main", kRed);
    camera.clearFlags = CameraClearFlags::Skybox;
    auto sky = std::make_shared<Material>("FlatSky");
    sky->SetShader("Skybox");
    sky->SetColor("_SkyColor", kBlue);
    sky->SetColor("_GroundColor", kBlue);
    RenderSettings::SetSkybox(sky);
    AddMesh("Box", Vec3(0.0f, 0.0f, 500.0f), 100.0f, MakeMaterial(kGreen));
    const Vec3 glassAt(0.0f, 0.7f, 3.0f);
    AddMesh("Glass", glassAt, 0.5f, MakeMaterial(Vec4(1.0f, 1.0f, 1.0f, 0.5f), "Unlit/Transparent"),
            PrimitiveMesh::Quad);
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(kGreen))) << "the world in front of the sky";
    EXPECT_TRUE(Near(Corner(), Vec3(kBlue))) << "the sky around it";
    EXPECT_TRUE(Near(PixelOf(camera, glassAt), Vec3(0.5f, 0.5f, 1.0f))) << "the glass over the sky";
}

// --- Lines and particles -----------------------------------------------------------------------------

struct LineCase {
    std::string name;
    float width;
    bool reaches;  // 0.3 above the line's middle
};

class WorldRendererLineTest : public WorldRendererTest, public testing::WithParamInterface<LineCase> {};

TEST_P(WorldRendererLineTest, ALineIsAsWideAsItsWidth) {
    Camera& camera = AddCamera("Main", kBlue);
    auto& laser = Object("Laser", Vec3(0.0f)).AddComponent<LineRenderer>();
    laser.SetPositions({Vec3(-5.0f, 0.0f, 5.0f), Vec3(5.0f, 0.0f, 5.0f)});
    laser.startWidth = laser.endWidth = GetParam().width;
    laser.startColor = laser.endColor = kRed;
    Draw();
    EXPECT_TRUE(Near(Center(), Vec3(kRed)));
    EXPECT_TRUE(Near(PixelOf(camera, Vec3(0.0f, 0.3f, 5.0f)), GetParam().reaches ? Vec3(kRed) : Vec3(kBlue)));
}

INSTANTIATE_TEST_SUITE_P(Widths, WorldRendererLineTest,
                         testing::Values(LineCase{"Wide", 1.0f, true}, LineCase{"Thin", 0.4f, false}),
                         CaseName());

TEST_F(WorldRendererTest, ParticlesShowInTheirColourAndLowLevelsDrawOnlyAShareOfThem) {
    Camera& camera = AddCamera("Main", kBlue);
    SceneObject& smokeObject = Object("Smoke", Vec3(0.0f));
    auto& smoke = smokeObject.AddComponent<ParticleSystem>();
    smoke.emissionRate = 0.0f;
    smoke.startSpeed = 0.0f;
    smoke.startColor = kGreen;
    smoke.SetSharedMaterial(MakeMaterial(kWhite, "Particles/Alpha", "_TintColor"));
    const std::vector<Vec3> puffs{
        {-3.0f, 0.0f, 10.0f}, {-1.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 10.0f}, {3.0f, 0.0f, 10.0f}};
    for (const Vec3& puff : puffs) {
        smokeObject.GetTransform().SetPosition(puff);
        smoke.Emit(1);
    }

    Draw();
    for (const Vec3& puff : puffs) {
        EXPECT_TRUE(Near(PixelOf(camera, puff), Vec3(kGreen))) << puff.x;
    }

    QualitySettings::SetLevel(QualitySettings::kLowest);  // a quarter of them
    Draw();
    EXPECT_TRUE(Near(PixelOf(camera, puffs[0]), Vec3(kGreen))) << "the first is always drawn";
    for (std::size_t i = 1; i < puffs.size(); ++i) {
        EXPECT_TRUE(Near(PixelOf(camera, puffs[i]), Vec3(kBlue))) << puffs[i].x;
    }
}

}  // namespace
}  // namespace platform
