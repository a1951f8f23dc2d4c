/*
 * Implements the scalar, angle and rotation helpers in degrees over GLM, which works in radians.
 * The angle functions build on Repeat, which brings values into one turn, and the rotation
 * builders on Normalized, which returns exact zero for tiny vectors. Nothing is stored here:
 * smoothing state lives in the caller's `velocity`, which has to be kept from one call to the
 * next.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

// `min` must not exceed `max`; std::clamp is undefined otherwise.
float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
int Clamp(int value, int min, int max) {
    return std::clamp(value, min, max);
}
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return glm::mix(a, b, Clamp01(t));
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return glm::mix(a, b, Clamp01(t));
}

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Repeat(float value, float length) {
    // `length` must be above zero. The clamp catches rounding at the edges; a tiny negative value
    // can round up to `length` itself.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20. Exactly
    // half a turn stays +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within the last step avoids overshoot: 9 toward 10 by at most 3
    // gives 10.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring integrated with a Taylor approximation of exp(-omega * dt).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: a maxSpeed of 10 with a smoothTime of 0.5 treats the
    // target as at most 5 away.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // Going from 0 to 10 at rest, with smoothTime 0.2 and deltaTime 0.1, omega is 10, x is 1 and
    // decay about 0.368. Change and temp are both -10, so the result is about 2.63 and the
    // velocity about 36.8.
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // The velocity becomes zero here, so the next call starts from rest.
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // The target is restated relative to `current`, so 350 toward 10 aims at 370 and the result
    // may leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quat EulerToQuat(const Vec3& degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, kUp);
    const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, kRight);
    const Quat roll = glm::angleAxis(degrees.z * kDegToRad, kForward);
    return yaw * pitch * roll;
}

Vec3 QuatToEuler(const Quat& rotation) {
    // Decompose R = Ry * Rx * Rz: the forward row gives pitch, the rest yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin gives NaN. The minus sign makes a
    // downward forward axis a positive pitch.
    const float sinPitch = Clamp(-m[2][1], -1.0f, 1.0f);  // m[column][row]
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Beyond a pitch of about 89.2 degrees, yaw and roll turn about nearly the same axis. At pitch
    // 90, yaw 30 and roll 10 come back as yaw 20 and roll 0.
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat(pitch * kRadToDeg, 360.0f), Repeat(yaw * kRadToDeg, 360.0f),
            Repeat(roll * kRadToDeg, 360.0f)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0.0f)) {
        return kIdentity;
    }
    Vec3 r = glm::cross(up, f);
    // Bullet marks on level floors get here, as they look straight down with the default `up`. The
    // fallback axis is chosen so that it cannot also be parallel to `f`.
    if (glm::dot(r, r) < 1e-12f) {
        // `up` is parallel to `forward`: pick any perpendicular right axis.
        r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    Quat target = b;
    // A quaternion and its negative are the same rotation; a negative dot product means the
    // negated one is nearer.
    if (glm::dot(a, b) < 0.0f) {
        target = -b;
    }
    return glm::normalize(glm::slerp(a, target, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value makes a quaternion and its negative 0 degrees apart, and the cap keeps
    // rounding out of acos. The dot product is the cosine of half the angle, hence the doubling:
    // 0.707 gives 90 degrees.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float Length(const Vec3& v) {
    return glm::length(v);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    // LookRotation compares with exact zero, so it relies on short vectors being flattened here
    // rather than scaled up.
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace platform::math
