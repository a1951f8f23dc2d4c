/*
 * Checks the math helpers against values worked out by hand, from Euler angles in degrees and look
 * rotations to wrapping, interpolation and damped motion. Vectors are compared per component,
 * while the round trip and slerp tests compare rotations by the angle between them. The damping
 * test feeds each result back in as the next input, so it checks a whole movement.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace platform::math {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathTest, EulerAnglesFollowTheLeftHandedYUpConvention) {
    ExpectNear(EulerToQuat({0, 90, 0}) * kForward, kRight);  // yaw right
    ExpectNear(EulerToQuat({90, 0, 0}) * kForward, -kUp);    // positive pitch looks down
    ExpectNear(EulerToQuat({0, 0, 90}) * kRight, kUp);       // roll
    // z, then x, then y: the roll must not move the forward axis.
    ExpectNear(EulerToQuat({30, 40, 50}) * kForward, EulerToQuat({30, 40, 0}) * kForward);
}

TEST(MathTest, EulerRoundTripsThroughQuaternions) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 180}, {45, 135, 300}, {90, 30, 0}};
    for (const Vec3& degrees : cases) {
        // Compares rotations, not degrees, because different angles can describe one rotation: at
        // pitch 90 yaw and roll turn about the same axis, so {90, 30, 0} may come back as another
        // triple.
        const Quat back = EulerToQuat(QuatToEuler(EulerToQuat(degrees)));
        EXPECT_LT(Angle(back, EulerToQuat(degrees)), 0.05f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    // Angles come back in the 0 to 360 range, so a pitch of -10 reads as 350.
    ExpectNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0});
}

TEST(MathTest, LookRotationPointsForwardAlongTheDirection) {
    ExpectNear(LookRotation({1, 0, 0}) * kForward, kRight);
    ExpectNear(LookRotation({0, 0, -2}) * kUp, kUp);
    ExpectNear(LookRotation({0, 1, 0}) * kForward, kUp);  // up parallel to forward still works
    EXPECT_EQ(LookRotation({0, 0, 0}), kIdentity);
}

TEST(MathTest, AngleHelpers) {
    // 10 - 350 is -340, and wrapping by 360 gives the short way, 20.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // A half turn is equally far both ways; the positive answer is expected.
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Repeat(725, 360), 5);
    // The factor is clamped to 1, so the result is 10 and not 15.
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Clamp01(-2), 0);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
}

TEST(MathTest, SlerpClampsItsFactorAndTakesTheShortArc) {
    const Quat a = EulerToQuat({0, 10, 0});
    const Quat b = EulerToQuat({0, 350, 0});
    // Yaw 10 and yaw 350 lie 20 degrees apart through 0, so halfway is no turn; the long arc would
    // give 180.
    EXPECT_LT(Angle(Slerp(a, b, 0.5f), kIdentity), 0.01f);
    EXPECT_LT(Angle(Slerp(a, b, 2.0f), b), 0.01f);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0;
    float velocity = 0;
    float highest = 0;
    // 120 steps of 1/60 make 2 seconds, well beyond the smoothing time of 0.3.
    for (int i = 0; i < 120; ++i) {
        value = SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 0.01f);
    EXPECT_LE(highest, 10.0f);

    float angle = 350;
    float angleVelocity = 0;
    for (int i = 0; i < 120; ++i) {
        angle = SmoothDampAngle(angle, 10, angleVelocity, 0.3f, 1.0f / 60);
    }
    EXPECT_NEAR(DeltaAngle(angle, 10), 0, 0.01f) << "takes the short way through 0";
    // The angle is not wrapped: it climbs from 350 towards 370. DeltaAngle alone would also accept
    // an angle that went down to 10, so this line settles the direction.
    EXPECT_GT(angle, 360.0f - 1e-3f);
}

}  // namespace
}  // namespace platform::math
