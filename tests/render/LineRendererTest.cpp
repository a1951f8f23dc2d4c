// The points, widths and colours of a line, in world or local space, and the box around it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

using LineRendererTest = RenderFixture;

TEST_F(LineRendererTest, ThePointCountGrowsWithPointsAtTheOriginAndShrinksKeepingTheFirst) {
    LineRenderer& beam = Add<LineRenderer>("Beam");
    EXPECT_EQ(beam.GetPositionCount(), 0);
    beam.SetPositionCount(3);
    beam.SetPosition(0, {1, 2, 3});
    beam.SetPosition(2, {0, 0, 50});
    EXPECT_EQ(beam.GetPositions(), (std::vector<Vec3>{{1, 2, 3}, {0, 0, 0}, {0, 0, 50}}));

    // Shrinking to 2 drops the point at z = 50 for good: growing again to 4 brings zeros, not the
    // old value.
    beam.SetPositionCount(2);
    beam.SetPositionCount(4);
    EXPECT_EQ(beam.GetPositions(), (std::vector<Vec3>{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(beam.GetPosition(0), Vec3(1, 2, 3));

    beam.SetPositions({{0, 0, 0}, {0, 0, 14}});
    EXPECT_EQ(beam.GetPositionCount(), 2) << "the count follows the points";

    // Cleared so that the message found below must come from the negative count.
    Log::Clear();
    beam.SetPositionCount(-1);
    EXPECT_EQ(beam.GetPositionCount(), 0);
    EXPECT_TRUE(Log::Contains("line renderer on 'Beam': point count -1 taken as 0"));
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransformAndTheBoxIsWidenedByTheLine) {
    SceneObject& object = scene().CreateObject("Laser");
    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetEulerAngles({0, 90, 0});
    LineRenderer& laser = object.AddComponent<LineRenderer>();
    laser.SetPositions({{0, 0, 0}, {0, 0, 5}});
    laser.startWidth = 0.5f;
    laser.endWidth = 1.0f;

    // The object already stands at x = 10 with a quarter turn, yet in world space its transform
    // changes nothing.
    EXPECT_EQ(laser.GetWorldPositions(), laser.GetPositions()) << "world space by default";
    // The box is padded on every side by half the wider end, 1.0 / 2 = 0.5, so z runs from 0 - 0.5
    // to 5 + 0.5.
    const Bounds world = laser.GetBounds();
    EXPECT_EQ(world.Min(), Vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(world.Max(), Vec3(0.5f, 0.5f, 5.5f));

    laser.useWorldSpace = false;
    const std::vector<Vec3> carried = laser.GetWorldPositions();
    ASSERT_EQ(carried.size(), 2u);
    // (0, 0, 5) turned by 90 degrees about y becomes (5, 0, 0), and the position adds 10 to x,
    // giving 15; the padding of 0.5 then ends the box at 15.5.
    EXPECT_NEAR(glm::distance(carried[1], Vec3(15, 0, 0)), 0.0f, 1e-5f) << "forward is +x after the turn";
    EXPECT_NEAR(laser.GetBounds().Max().x, 15.5f, 1e-5f);
}

}  // namespace
}  // namespace platform
