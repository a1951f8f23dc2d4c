// Which camera is the main one, the draw order, and the mapping between world points and screen pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

// Checks how a camera is chosen and how points pass between world and screen. The first tests vary
// creation order, tag, depth and enabled state, and ask the static queries for the main camera and
// the draw order. The rest fix a lens and a pose, then compare pixels, clip depths and rays with
// numbers worked out by hand or carried back to the starting point. A screen point holds pixels in
// x and y and the depth along the view in z.
class CameraTest : public RenderFixture {
protected:
    Camera& AddCamera(const std::string& name, float depth = 0.0f) {
        Camera& camera = Add<Camera>(name);
        camera.depth = depth;
        return camera;
    }
    static std::vector<std::string> Names(const std::vector<Camera*>& cameras) {
        std::vector<std::string> names;
        for (const Camera* camera : cameras) {
            names.push_back(camera->GetSceneObject().GetName());
        }
        return names;
    }
};

TEST_F(CameraTest, TheMainCameraIsTheEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& weapon = AddCamera("Weapon");
    Camera& player = AddCamera("Player");
    EXPECT_EQ(Camera::Main(), &weapon) << "nothing tagged: the first in scene order";

    player.GetSceneObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &player);

    player.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &weapon) << "a disabled camera is no main camera, tagged or not";
    // Enabled again first, so that the inactive object is the only reason left for passing Player
    // over.
    player.SetEnabled(true);
    player.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &weapon) << "nor one on an inactive object";
    weapon.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, EnabledCamerasComeInDepthOrderWithTiesInSceneOrder) {
    // World and Bullet tie at depth 0 and keep the order they were added in; Weapon, added first,
    // still goes last for its depth of 1.
    AddCamera("Weapon", 1.0f);
    AddCamera("Sky", -1.0f);
    Camera& world = AddCamera("World", 0.0f);
    AddCamera("Bullet", 0.0f);
    EXPECT_EQ(Names(Camera::AllEnabled()), (std::vector<std::string>{"Sky", "World", "Bullet", "Weapon"}));

    world.SetEnabled(false);
    EXPECT_EQ(Names(Camera::AllEnabled()), (std::vector<std::string>{"Sky", "Bullet", "Weapon"}));
    world.SetEnabled(true);
    world.depth = 5.0f;
    EXPECT_EQ(Names(Camera::AllEnabled()), (std::vector<std::string>{"Sky", "Bullet", "Weapon", "World"}));
}

TEST_F(CameraTest, WorldPointsLandOnThePixelsTheLensGives) {
    Camera& camera = AddCamera("Eye");
    camera.fieldOfView = 90.0f;  // half height = depth, so the numbers come out round
    const Vec2 screen(200.0f, 100.0f);

    EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 10}, screen), Vec3(100, 50, 10))
        << "straight ahead: the centre";
    // At depth 10 the half height is 10 and the half width 20, so x = 10 lies halfway to the right
    // edge, 100 + 0.5 * 100 = 150, and y = 10 reaches the top, 100.
    const Vec3 upperRight = camera.WorldToScreenPoint({10, 10, 10}, screen);
    EXPECT_FLOAT_EQ(upperRight.x, 150.0f) << "x grows to the right, and the screen is twice as wide as high";
    EXPECT_FLOAT_EQ(upperRight.y, 100.0f) << "y grows upward; the top edge is at the half angle";
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0, -5}, screen).z, -5.0f) << "behind: negative depth";

    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half: 100 by 100 pixels
    // The square viewport makes the half width 10 as well, so the same point moves to the right
    // edge: 100 + 100 = 200.
    const Vec3 inHalf = camera.WorldToScreenPoint({10, 10, 10}, screen);
    EXPECT_FLOAT_EQ(inHalf.x, 200.0f);
    EXPECT_FLOAT_EQ(inHalf.y, 100.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(screen), 1.0f);

    camera.GetTransform().SetEulerAngles({0, 90, 0});
    // The centre is still that of the right half, 100 + 50 = 150, not the middle of the screen.
    const Vec3 turned = camera.WorldToScreenPoint({10, 0, 0}, screen);
    EXPECT_FLOAT_EQ(turned.x, 150.0f) << "a camera turned right sees +x at its centre";
    EXPECT_FLOAT_EQ(turned.z, 10.0f);
}

TEST_F(CameraTest, TheProjectionPutsTheNearAndFarPlanesAtTheEndsOfClipDepth) {
    Camera& camera = AddCamera("Eye");
    const Mat4 projection = camera.GetProjectionMatrix(16.0f / 9.0f);
    // The planes lie at positive z, so the projection looks along +z; after the divide by w, clip
    // depth runs from -1 to 1.
    const Vec4 nearPoint = projection * Vec4(0, 0, camera.nearClipPlane, 1);
    const Vec4 farPoint = projection * Vec4(0, 0, camera.farClipPlane, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenPointsAndRaysLeadBackToTheWorldPoint) {
    Camera& camera = AddCamera("Eye");
    camera.fieldOfView = 40.0f;
    camera.rect = {0.25f, 0.1f, 0.5f, 0.8f};
    camera.GetTransform().SetPosition({3, 2, -4});
    camera.GetTransform().SetEulerAngles({10, 30, 5});
    const Vec2 screen(1280.0f, 720.0f);
    const Transform& pose = camera.GetTransform();

    for (const Vec3& world : {pose.TransformPoint({0, 0, 7}), pose.TransformPoint({1.5f, -0.7f, 12}),
                              pose.TransformPoint({-20, 9, 300})}) {
        const Vec3 pixel = camera.WorldToScreenPoint(world, screen);
        const Vec3 back = camera.ScreenToWorldPoint(pixel, screen);
        // The allowed error grows with depth, 0.007 at 7 and 0.3 at 300, since the same rounding
        // in a pixel moves a far point further.
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f * pixel.z) << pixel.x << ", " << pixel.y;

        const Ray ray = camera.ScreenPointToRay(Vec2(pixel), screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The direction has length 1, so this dot product is the distance along the ray to its
        // point nearest to world; that point must be world itself.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0.0f, 1e-3f * pixel.z)
            << "the ray passes through";
        EXPECT_NEAR(glm::dot(ray.origin - pose.GetPosition(), pose.Forward()), camera.nearClipPlane, 1e-4f)
            << "and starts on the near plane";
    }
    const Vec3 atEye = camera.ScreenToWorldPoint({640, 360, 0}, screen);
    EXPECT_NEAR(glm::distance(atEye, pose.GetPosition()), 0.0f, 1e-5f) << "depth 0 is the camera's position";
}

}  // namespace
}  // namespace platform
