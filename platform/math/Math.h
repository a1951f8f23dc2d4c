// Vector, rotation and scalar helpers in the game's coordinate convention, on top of GLM.
//
// Convention: left-handed, y up, z forward, x right. Euler angles are degrees, applied about z, then x, then
// y (so a rotation is yaw * pitch * roll as quaternions). Positive yaw turns forward (+z) toward right (+x).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = 3.402823466e+38f;

inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// Linear blend with the factor clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
float InverseLerp(float a, float b, float value);
// Floating-point remainder that is never negative: Repeat(-1, 360) == 359.
float Repeat(float value, float length);
// Signed smallest difference from `current` to `target` in degrees, in -180..180.
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);

// Critically damped smoothing toward `target`: reaches it in about `smoothTime` seconds without overshoot.
// `velocity` carries the rate between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// The same for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in 0..360, such that EulerToQuat gives the rotation back.
Vec3 QuatToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward axis points along `forward` with its up axis as close to `up` as possible;
// identity for a zero `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Spherical interpolation along the shorter arc, factor clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

float Length(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
// Unit vector, or zero for a (near) zero vector.
Vec3 Normalized(const Vec3& v);

}  // namespace math
}  // namespace platform
