// The world box of each mesh kind and of a character part, through position, rotation and scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

using RendererBoundsTest = RenderFixture;

// Compares by the distance between the two points, so one tolerance of 0.0001 covers the three
// axes together, and prints the actual vector on failure.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(RendererBoundsTest, EachMeshKindCoversItsShapeCarriedByTheTransform) {
    const struct {
        PrimitiveMesh mesh;
        Vec3 size;  // at unit scale, unrotated
    } cases[] = {
        {PrimitiveMesh::Box, {1, 1, 1}},     {PrimitiveMesh::Sphere, {1, 1, 1}},
        {PrimitiveMesh::Capsule, {1, 2, 1}}, {PrimitiveMesh::Cylinder, {1, 2, 1}},
        {PrimitiveMesh::Plane, {10, 0, 10}}, {PrimitiveMesh::Quad, {1, 1, 0}},
    };
    // A new object for each kind, so the scale and turn given to one shape do not carry over to
    // the next.
    for (const auto& c : cases) {
        SceneObject& object = scene().CreateObject("Shape");
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = c.mesh;
        object.GetTransform().SetPosition({5, 1, -2});
        ExpectNear(renderer.GetBounds().center, {5, 1, -2}, "centre");
        ExpectNear(renderer.GetBounds().Size(), c.size, "size");

        // Scaled along x, then turned a quarter about z: the x extent stands up along y.
        object.GetTransform().SetLocalScale({3, 1, 1});
        object.GetTransform().SetEulerAngles({0, 0, 90});
        // For the capsule, {1, 2, 1} is scaled to {3, 2, 1} and the quarter turn swaps x and y,
        // giving {2, 3, 1}. Turning first would stretch a different side.
        ExpectNear(renderer.GetBounds().Size(), {c.size.y, c.size.x * 3, c.size.z}, "turned size");
    }
}

TEST_F(RendererBoundsTest, ACharacterPartCoversItsAuthoredBoxWhereverItsObjectIs) {
    SceneObject& parent = scene().CreateObject("Body");
    parent.GetTransform().SetPosition({0, 0, 10});
    SceneObject& arm = scene().CreateObject("Arm", &parent.GetTransform());
    arm.GetTransform().SetLocalPosition({1, 1, 0});
    SkinnedMeshRenderer& renderer = arm.AddComponent<SkinnedMeshRenderer>();
    renderer.boundsCenter = {0, 0.5f, 0};
    renderer.boundsSize = {0.2f, 1.0f, 0.2f};
    // The parent's z of 10, the arm's local {1, 1, 0} and the box's own centre {0, 0.5, 0} add up
    // to {1, 1.5, 10}.
    ExpectNear(renderer.GetBounds().center, {1, 1.5f, 10}, "centre");
    ExpectNear(renderer.GetBounds().Size(), {0.2f, 1.0f, 0.2f}, "size");
    parent.GetTransform().SetEulerAngles({45, 0, 0});
    // At 45 degrees about x, the height 1.0 and depth 0.2 each add their share times sin 45 to
    // both axes: 1.2 * 0.7071 is about 0.849. The x extent lies along the axis and stays 0.2.
    const float diagonal = (1.0f + 0.2f) * std::sqrt(0.5f);
    ExpectNear(renderer.GetBounds().Size(), {0.2f, diagonal, diagonal}, "tilted: a box round the tilted box");
}

}  // namespace
}  // namespace platform
