// The touch look: two look angles within the level's limits, and the camera rig turned smoothly toward them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/kit/MouseLook.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
}  // namespace platform

// On the camera rig. The angles are written by TouchScriptNavy; every frame they are clamped to the limits
// and the rig turns a fraction `smoothSpeed` of the remaining way per 1/60 s of real time, so the view keeps
// its pace in slow motion and stands still while the game is paused (time scale 0). The rifle writes the
// recoil accumulators of MouseLook and reads `inputY`; the look itself applies no recoil.
class SmoothMouseLook : public platform::MouseLook {
public:
    // Look limits of one level, in degrees.
    struct Constraint {
        std::int32_t minX = 0;
        std::int32_t maxX = 0;
        std::int32_t minY = 0;
        std::int32_t maxY = 0;
    };

    float minimumX = -360.0f;  // horizontal limits, degrees
    float maximumX = 360.0f;
    float minimumY = -85.0f;  // vertical limits, degrees
    float maximumY = 85.0f;
    float rotationX = 0.0f;     // horizontal look angle: turn about the up axis, degrees
    float rotationY = 0.0f;     // vertical look angle: positive tilts the view down, degrees
    float smoothSpeed = 0.35f;  // fraction of the remaining turn made per 1/60 s
    platform::Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the look angles turn from here
    std::vector<Constraint> constraint;                       // limits per level, by level number from 0

    // The floating-point remainder of `angle` by 360 (with the sign of `angle`), clamped to `min`..`max`.
    static float ClampAngle(float angle, float min, float max);
    // The entry of `constraint` that holds for level `level`: levels past the last entry keep the last
    // entry's limits and levels below 0 the first's. `constraint` must not be empty.
    static const Constraint& ConstraintFor(const std::vector<Constraint>& constraint, int level);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void TakeLevelLimits();
    platform::Quat TargetRotation() const;

    platform::Transform* myTransform = nullptr;
};
