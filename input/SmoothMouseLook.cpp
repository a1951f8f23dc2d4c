// The touch look: two look angles within the level's limits, and the camera rig turned smoothly toward them.
#include "input/SmoothMouseLook.h"

#include <cmath>
#include <string>

#include "data/SessionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;  // smoothSpeed is a fraction per frame at this rate

}  // namespace

// The remainder is taken before the clamp and keeps the sign: 370 becomes 10 and -370 becomes -10.
// With limits of -30 to 30, an angle of 350 therefore ends at 30, not at -10.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return platform::math::Clamp(std::fmod(angle, 360.0f), min, max);
}

const SmoothMouseLook::Constraint& SmoothMouseLook::ConstraintFor(const std::vector<Constraint>& constraint,
                                                                  int level) {
    // With three entries `last` is 2, so level 5 takes entry 2 and level -1 takes entry 0. An
    // empty list would make `last` -1 and leave no valid index.
    const int last = static_cast<int>(constraint.size()) - 1;
    return constraint[static_cast<std::size_t>(platform::math::Clamp(level, 0, last))];
}

void SmoothMouseLook::OnFirstFrame() {
    // Only the look may turn the rig; without the freeze, physics could turn the body as well.
    if (auto* body = GetSceneObject().GetComponent<platform::Rigidbody>()) {
        body->SetFreezeRotation(true);
    }
    myTransform = &GetTransform();
    originalRotation = myTransform->GetLocalRotation();
    // The main camera's heading and tilt replace the rig's own rotation as the starting point. Its
    // roll is set to 0, so the view starts level.
    if (const platform::Camera* camera = platform::Camera::Main()) {
        const platform::Vec3 angles = camera->GetTransform().GetEulerAngles();
        originalRotation = platform::math::EulerToQuat({angles.x, angles.y, 0.0f});
    }
    TakeLevelLimits();
}

void SmoothMouseLook::TakeLevelLimits() {
    // Without per-level limits, the values set on the component stay in force.
    if (constraint.empty()) {
        return;
    }
    const int level = SessionManager::Get().currentLevelNumber;
    const int entries = static_cast<int>(constraint.size());
    if (level < 0 || level >= entries) {
        platform::Log::Warning(GetSceneObject().GetPath() + ": SmoothMouseLook has look limits for " +
                               std::to_string(entries) + " levels, not for level " + std::to_string(level) +
                               "; the nearest level's limits hold");
    }
    // The reference points into `constraint`, so the list must not change before the four limits
    // are copied.
    const Constraint& limits = ConstraintFor(constraint, level);
    maximumX = static_cast<float>(limits.maxX);
    minimumX = static_cast<float>(limits.minX);
    maximumY = static_cast<float>(limits.maxY);
    minimumY = static_cast<float>(limits.minY);
}

void SmoothMouseLook::OnFrame() {
    const float scale = platform::Time::Scale();
    const float delta = platform::Time::SmoothDelta();
    // A zero scale would be divided by below, and the transform is null until the first-frame call
    // has run.
    if (scale <= 0.0f || delta <= 0.0f || myTransform == nullptr) {
        return;
    }
    // The clamped angles are stored back, so a drag beyond a limit does not pile up and dragging
    // the other way moves the view at once.
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    inputY = rotationY;
    // Game time divided by the time scale is real time: the look keeps its pace in slow motion.
    const float t = platform::math::Clamp01(smoothSpeed * delta * kFramesPerSecond / scale);
    // At the default speed of 0.35, t is 0.35 at 60 frames a second and 0.7 at 30. At 21 or fewer
    // it is clamped to 1, and the rig reaches the target in that frame.
    myTransform->SetRotation(platform::math::Slerp(myTransform->GetRotation(), TargetRotation(), t));
}

// The yaw stands left of the pitch, so the tilt is made about the sideways axis as already turned,
// which adds no roll. Negating both angle and axis cancels out: the pitch equals a turn of
// +rotationY about +X.
platform::Quat SmoothMouseLook::TargetRotation() const {
    const platform::Quat yaw = platform::math::AngleAxis(rotationX, {0.0f, 1.0f, 0.0f});
    const platform::Quat pitch = platform::math::AngleAxis(-rotationY, {-1.0f, 0.0f, 0.0f});
    return originalRotation * yaw * pitch;
}
