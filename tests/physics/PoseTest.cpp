// The left-handed frame at the Bullet boundary: forward, rotations, scale and the turning of bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace platform {
namespace {

constexpr float kNear = 0.001f;

class PoseTest : public PhysicsFixture {
protected:
    // How far a ray from `origin` along +z travels before it strikes something; -1 for nothing.
    float DistanceAlongZ(const Vec3& origin = Vec3(0.0f)) {
        RaycastHit hit;
        return Physics::Raycast(origin, math::kForward, 100.0f, Physics::kAllLayers, &hit) ? hit.distance
                                                                                           : -1.0f;
    }
};

TEST_F(PoseTest, ForwardIsPlusZ) {
    AddBox("Ahead", {0, 0, 10});
    AddBox("Behind", {0, 0, -10});
    AddBox("Right", {10, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Ahead");
    EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 0, 9.5f)), 0.0f, kNear);
    EXPECT_NEAR(glm::distance(hit.normal, -math::kForward), 0.0f, kNear);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kRight, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Right");
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), -math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Behind");
}

TEST_F(PoseTest, RotatedBoxesAreStruckWhereTheirRotationPutsThem) {
    // A beam 4 long along its own x axis, 0.2 thick, centred 10 ahead.
    BoxCollider& beam = AddBox("Beam", {0, 0, 10}, {4.0f, 0.2f, 0.2f});
    const struct {
        Vec3 euler;
        float distance;
    } cases[] = {
        {{0, 0, 0}, 9.9f},
        {{0, 90, 0}, 8.0f},                            // yawed: lies along z
        {{0, 45, 0}, 10.0f - 0.1f * std::sqrt(2.0f)},  // struck across its slanted side
        {{0, 0, 90}, 9.9f},                            // rolled: stands along y
        {{90, 90, 0}, 8.0f},                           // yawed, then pitched about its own x: still along z
    };
    for (const auto& c : cases) {
        beam.GetTransform().SetEulerAngles(c.euler);
        EXPECT_NEAR(DistanceAlongZ(), c.distance, kNear) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }

    // An off-centre shape turns with its object: yawing right carries a centre ahead of it to the right.
    BoxCollider& post = AddBox("Post", {0, 0, 30});
    post.center = {0, 0, 2};
    post.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(DistanceAlongZ({2, 0, 0}), 29.5f, kNear);
    EXPECT_EQ(DistanceAlongZ({-2, 0, 0}), -1.0f);
}

TEST_F(PoseTest, ShapesScaleWithTheirObjectsWorldScale) {
    SceneObject& parent = Place("Parent", {0, 0, 10});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    SceneObject& child = scene().CreateObject("Child", &parent.GetTransform());
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {0, 0, -1};  // scaled too: 2 nearer
    EXPECT_NEAR(DistanceAlongZ(), 7.0f, kNear);

    auto& ball = AddBall("Ball", {5, 0, 10}, 0.5f);
    ball.GetTransform().SetLocalScale({1, 3, 2});
    EXPECT_NEAR(DistanceAlongZ({5, 0, 0}), 8.5f, kNear) << "by the largest scale";

    // A capsule along z, 4 long: its end cap is struck along its axis, its side across it.
    auto& capsule = Place("Capsule", {-5, 0, 10}).AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 4.0f;
    capsule.direction = 2;
    EXPECT_NEAR(DistanceAlongZ({-5, 0, 0}), 8.0f, kNear);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 11.5f}, math::kRight, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 4.5f, kNear);
}

TEST_F(PoseTest, BodiesTurnAsTheGamesRotationsDo) {
    auto& ball = AddBall("Spinner", Vec3(0.0f));
    Rigidbody& body = AddBody(ball);
    ball.GetTransform().SetEulerAngles({0, 30, 0});
    Step(5);
    EXPECT_LT(math::Angle(ball.GetTransform().GetRotation(), math::EulerToQuat({0, 30, 0})), 0.01f)
        << "a resting body keeps the pose it was given";

    // Positive turn about y carries forward toward right.
    ball.GetTransform().SetRotation(math::kIdentity);
    body.SetAngularVelocity({0, 1, 0});
    Step(25);  // half a second
    const Vec3 forward = ball.GetTransform().Forward();
    EXPECT_NEAR(forward.x, std::sin(0.5f), 0.01f);
    EXPECT_NEAR(forward.z, std::cos(0.5f), 0.01f);
    EXPECT_NEAR(glm::distance(body.GetAngularVelocity(), Vec3(0, 1, 0)), 0.0f, 0.001f);
}

}  // namespace
}  // namespace platform
