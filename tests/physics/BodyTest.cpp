// Rigid bodies: gravity, landing, forces and torques, drag, kinematic following, teleports, time scale 0.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/physics/PhysicsFixture.h"

namespace platform {
namespace {

// Sets up balls and boxes through the physics fixture, advances a counted number of fixed steps
// and compares velocities and positions with hand-worked values. kStep turns rates per second into
// the change of one step, so one step under gravity g is expected to add g * kStep to the speed.
// Some effects are read straight after the call and others only after a step, and the tests depend
// on that difference. Settings such as isKinematic or drag are changed on bodies that already
// exist.
constexpr float kStep = Clock::kPhysicsStep;

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, AFallingBodyLandsOnAStaticBoxAndRests) {
    // One unit thick and centred at -0.5, so the floor's top is at y = 0 and a ball of radius 0.5
    // comes to rest with its centre at 0.5.
    AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& ball = AddBall("Ball", {0, 5, 0});
    Rigidbody& body = AddBody(ball, 1.0f, true);

    Step(10);
    EXPECT_LT(PositionOf(ball).y, 5.0f);
    EXPECT_LT(body.GetVelocity().y, -1.0f) << "falling";
    Step(150);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(math::Length(body.GetVelocity()), 0.0f, 0.05f);
}

TEST_F(BodyTest, GravityPullsTheBodiesThatUseIt) {
    auto& falling = AddBall("Falling", Vec3(0.0f));
    Rigidbody& pulled = AddBody(falling, 3.0f, true);
    auto& floating = AddBall("Floating", {5, 0, 0});
    // Added without asking for gravity, as a control: its velocity must still be exactly zero at
    // the end.
    Rigidbody& free = AddBody(floating);
    Step();
    EXPECT_NEAR(pulled.GetVelocity().y, -9.81f * kStep, 1e-4f);
    Physics::SetGravity({0, 0, -2});
    EXPECT_EQ(Physics::GetGravity(), Vec3(0, 0, -2));
    Step();
    // The new gravity acts from the next step and leaves the speed already gained alone, so the y
    // part of the first step and the z part of the second are both there.
    EXPECT_NEAR(glm::distance(pulled.GetVelocity(), Vec3(0, -9.81f * kStep, -2 * kStep)), 0.0f, 1e-4f);
    EXPECT_EQ(free.GetVelocity(), Vec3(0.0f));
}

TEST_F(BodyTest, ForcesAndImpulsesChangeTheVelocityByTheirAmounts) {
    // Force and Impulse are divided by the mass, the other two modes are not; Force and
    // Acceleration are also spread over time. With a step of 0.02 s the amount of 10 becomes 0.1,
    // 0.2, 5 and 10.
    const struct {
        ForceMode mode;
        float change;  // of a 2 kg body's speed after one step, for an amount of 10 along x
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        // Balls of earlier cases stay in the scene, so each new one is placed 10 units further
        // along to keep them from touching.
        auto& ball = AddBall("Ball", {x += 10.0f, 0, 0});
        Rigidbody& body = AddBody(ball, 2.0f);
        body.SetVelocity({0, 0, 1});
        body.AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.GetVelocity().x, c.change, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body.GetVelocity().z, 1.0f, 1e-4f) << "what was there stays";
        // A second step without a new call: had the force been kept, the speed would grow again.
        Step();
        EXPECT_NEAR(body.GetVelocity().x, c.change, 1e-4f) << "a force lasts one step";
    }
}

TEST_F(BodyTest, TorquesTurnTheBodyByItsInertiaAndFrozenAxesStayStill) {
    auto& ball = AddBall("Ball", Vec3(0.0f), 0.5f);
    Rigidbody& body = AddBody(ball, 2.0f);
    const float inertia = 0.4f * 2.0f * 0.25f;  // a solid ball's

    body.AddTorque({0, 1, 0});
    Step();
    EXPECT_NEAR(body.GetAngularVelocity().y, 1.0f / inertia * kStep, 1e-4f);
    body.AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
    // No step is taken between the impulse and this line. The 0.1 is the spin left by the torque
    // above, 1 / 0.2 * 0.02, and the impulse adds 0.5 / 0.2 = 2.5.
    EXPECT_NEAR(body.GetAngularVelocity().y, 0.1f + 0.5f / inertia, 1e-4f) << "an impulse acts at once";

    // Clears the spin gained so far, so any spin found below can only come from the frozen axis
    // giving way.
    body.SetAngularVelocity(Vec3(0.0f));
    body.freezeRotationY = true;
    body.AddTorque({0, 10, 0}, ForceMode::Impulse);
    body.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);  // would turn it about y too
    Step();
    EXPECT_NEAR(body.GetAngularVelocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(body.GetVelocity().z, 5.0f, 1e-4f) << "the push still moves it";
}

TEST_F(BodyTest, AForceOffTheCentreTurnsTheBodyAndRelativeForcesUseItsOwnAxes) {
    auto& ball = AddBall("Ball", Vec3(0.0f), 0.5f);
    Rigidbody& body = AddBody(ball, 2.0f);
    body.maxAngularVelocity = 100.0f;
    // A push forward at the right side turns forward toward left: negative about y.
    body.AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.GetVelocity().z, 0.5f, 1e-4f);
    // The turning effect is the offset crossed with the push, (0.5, 0, 0) x (0, 0, 1) = (0, -0.5,
    // 0), divided by the ball's inertia of 0.2, which gives -2.5.
    EXPECT_NEAR(body.GetAngularVelocity().y, -0.5f / 0.2f, 1e-3f);

    body.SetVelocity(Vec3(0.0f));
    ball.GetTransform().SetEulerAngles({0, 90, 0});  // its forward is the world's right
    // Uses the rotation set just above without a step in between: 4 forward in the body's own
    // axes, divided by 2 kg, becomes 2 along the world's x.
    body.AddRelativeForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(glm::distance(body.GetVelocity(), Vec3(2, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(BodyTest, SpinIsClampedToTheMaximumAngularVelocity) {
    auto& ball = AddBall("Ball", Vec3(0.0f));
    Rigidbody& body = AddBody(ball);
    body.SetAngularVelocity({0, 0, 20});
    EXPECT_NEAR(math::Length(body.GetAngularVelocity()), 7.0f, 1e-4f) << "the default cap";
    // Raised on a live body. The spin of 7 plus a change of 100 must now stop at 10, which shows
    // the cap is read again and also applies to torques.
    body.maxAngularVelocity = 10.0f;
    body.AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(math::Length(body.GetAngularVelocity()), 10.0f, 1e-4f);
}

TEST_F(BodyTest, DragSlowsABodyEachStep) {
    auto& ball = AddBall("Ball", Vec3(0.0f));
    Rigidbody& body = AddBody(ball);
    body.drag = 5.0f;
    body.SetVelocity({10, 0, 0});
    Step();
    // Drag divides the speed by 1 + drag * step, so 10 becomes 10 / 1.1, about 9.09. Subtracting
    // drag * step instead would give 9.
    EXPECT_NEAR(body.GetVelocity().x, 10.0f / (1.0f + 5.0f * kStep), 1e-4f);
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformPushesDynamicBodiesAndIgnoresForces) {
    BoxCollider& paddle = AddBox("Paddle", {-2, 0, 0}, {1, 2, 2});
    Rigidbody& kinematic = AddBody(paddle);
    kinematic.isKinematic = true;
    auto& ball = AddBall("Ball", {0, 0, 0});
    Rigidbody& body = AddBody(ball);

    kinematic.AddForce({-100, 0, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 30; ++i) {
        // The paddle's front face starts at x = -1.5 and the ball's near side at -0.5, so they
        // meet after about 20 of the 30 steps and the rest push the ball.
        paddle.GetTransform().Translate({0.05f, 0, 0});
        Step();
    }
    EXPECT_NEAR(PositionOf(paddle).x, -0.5f, 1e-4f) << "no force moves it";
    // 0.05 units per step of 0.02 s is 2.5 units a second. The ball needs this speed to be pushed
    // properly instead of just being overlapped.
    EXPECT_NEAR(kinematic.GetVelocity().x, 0.05f / kStep, 0.01f) << "its speed is how its transform moved";
    EXPECT_GT(body.GetVelocity().x, 2.0f) << "the ball was pushed ahead";
    EXPECT_GT(PositionOf(ball).x, PositionOf(paddle).x);
}

TEST_F(BodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    auto& ball = AddBall("Ball", Vec3(0.0f));
    Rigidbody& body = AddBody(ball);
    body.SetVelocity({0, 0, 1});
    Step();
    ball.GetTransform().SetPosition({5, 0, 0});
    Step();
    // The new position replaces the 0.02 units travelled in the first step. The velocity survives
    // the move, so exactly one step of travel along z is added to it.
    EXPECT_NEAR(glm::distance(PositionOf(ball), Vec3(5, 0, kStep)), 0.0f, 1e-4f);
}

TEST_F(BodyTest, SwitchingKinematicOffHandsTheBodyToGravity) {
    auto& ball = AddBall("Ball", {0, 10, 0});
    Rigidbody& body = AddBody(ball, 1.0f, true);
    body.isKinematic = true;
    Step(10);
    EXPECT_FLOAT_EQ(PositionOf(ball).y, 10.0f);
    // Changed while the body is live. Ten steps of falling cover about 0.2 units, enough to pass
    // the 9.9 limit.
    body.isKinematic = false;
    Step(10);
    EXPECT_LT(PositionOf(ball).y, 9.9f);
    body.useGravity = false;
    // Turning gravity off doesn't remove the speed already gained, so it has to be cleared before
    // the body can hang still.
    body.SetVelocity(Vec3(0.0f));
    const float y = PositionOf(ball).y;
    Step(10);
    EXPECT_FLOAT_EQ(PositionOf(ball).y, y);
}

TEST_F(BodyTest, NothingMovesWhileTheTimeScaleIsZero) {
    auto& ball = AddBall("Ball", {0, 10, 0});
    AddBody(ball, 1.0f, true);
    engine_.GetClock().SetTimeScale(0.0f);
    Step(20);
    EXPECT_FLOAT_EQ(PositionOf(ball).y, 10.0f);
    engine_.GetClock().SetTimeScale(1.0f);
    Step(2);
    EXPECT_LT(PositionOf(ball).y, 10.0f);
}

TEST_F(BodyTest, VelocitiesSetWhileNotSimulatedAreKeptAndForcesIgnored) {
    auto& ball = AddBall("Ball", Vec3(0.0f));
    Rigidbody& body = AddBody(ball);
    body.SetEnabled(false);
    EXPECT_FALSE(body.IsSimulated());
    body.SetVelocity({0, 0, 3});
    // Had this been stored like the velocity, the body would come back with a large speed along x.
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    body.SetEnabled(true);
    EXPECT_TRUE(body.IsSimulated());
    Step();
    EXPECT_NEAR(glm::distance(body.GetVelocity(), Vec3(0, 0, 3)), 0.0f, 1e-4f);
}

TEST_F(BodyTest, ABadMassIsReportedAndReplaced) {
    auto& ball = AddBall("Ball", {0, 10, 0});
    // Added directly and not through AddBody, because the component's own defaults matter here: a
    // mass of 1 and gravity switched on.
    Rigidbody& body = ball.GetSceneObject().AddComponent<Rigidbody>();
    ASSERT_EQ(body.mass, 1.0f);
    body.SetEnabled(false);
    body.mass = 0.0f;
    // The settings are checked when the body is enabled, so the warning is in the log before any
    // step is taken.
    body.SetEnabled(true);
    EXPECT_TRUE(
        Log::Contains("Rigidbody on 'Ball' has mass 0.000000, drag 0.000000 and angular drag 0.050000: "
                      "a mass below 0.001 counts as 0.001, a negative drag as 0"));
    Step(5);
    EXPECT_LT(PositionOf(ball).y, 10.0f) << "it still falls";
}

}  // namespace
}  // namespace platform
