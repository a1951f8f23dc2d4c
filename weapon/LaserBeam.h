// A jittering beam from its object along its forward axis up to the first solid obstacle, with an effect
// there.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace platform

// One beam point per unit of length. Each frame the points are drawn anew, each offset sideways at random, so
// the beam flickers; trigger colliders do not stop it.
class LaserBeam : public platform::Component {
public:
    float laserWidth = 1.0f;                            // at both ends
    float noise = 1.0f;                                 // largest sideways offset of a point, on x and on z
    float maxLength = 50.0f;                            // reach of the beam and of its obstacle test
    platform::Vec4 color{1.0f, 0.0f, 0.0f, 1.0f};       // at both ends
    platform::Ref<platform::ParticleSystem> endEffect;  // the first one on its object or children, at start

    // Points in this frame's beam.
    int GetLength() const { return length; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The number of points this frame, placing or stopping the end effect.
    int MeasureLength();
    void ShowEndEffect(const platform::Vec3& point);
    void HideEndEffect();
    void DrawPoints();

    platform::Ref<platform::LineRenderer> lineRenderer;
    int length = 0;
    std::vector<platform::Vec3> position;
    platform::Ref<platform::Transform> myTransform;
    platform::Ref<platform::Transform> endEffectTransform;
    platform::Vec3 offset{0.0f};  // scratch point
};
