/*
 * Redraws a flickering line every frame, from its object forward to a solid obstacle or out to
 * full reach. The start hook looks up the line renderer and the particle effect, and without the
 * renderer the frame hook does nothing. Each frame first measures the beam, then sizes the point
 * buffer and the renderer to that count, then fills both. The order matters, because the measured
 * length bounds the loop that writes into the buffer.
 */
#include "weapon/LaserBeam.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

void LaserBeam::OnFirstFrame() {
    lineRenderer = GetSceneObject().GetComponent<platform::LineRenderer>();
    if (lineRenderer) {
        lineRenderer->startWidth = laserWidth;
        lineRenderer->endWidth = laserWidth;
    } else {
        platform::Log::Warning("LaserBeam on '" + GetSceneObject().GetPath() +
                               "': no LineRenderer on its object; no beam is drawn");
    }
    myTransform = &GetTransform();
    offset = platform::Vec3(0.0f);
    endEffect = GetSceneObject().GetComponentInChildren<platform::ParticleSystem>();
    endEffectTransform = endEffect ? &endEffect->GetTransform() : nullptr;
}

void LaserBeam::OnFrame() {
    if (!lineRenderer || !myTransform) {
        return;
    }
    length = MeasureLength();
    position.assign(static_cast<std::size_t>(length), platform::Vec3(0.0f));
    lineRenderer->SetPositionCount(length);
    lineRenderer->startColor = color;
    lineRenderer->endColor = color;
    DrawPoints();
}

int LaserBeam::MeasureLength() {
    // The hits come in the query's own order, not by distance: the first solid one in that order ends the
    // beam.
    const std::vector<platform::RaycastHit> hits =
        platform::Physics::RaycastAll(myTransform->GetPosition(), myTransform->Forward(), maxLength);
    for (const platform::RaycastHit& hit : hits) {
        if (hit.collider && !hit.collider->isTrigger) {
            // The effect sits on the exact hit point, while the line runs a little past it: a hit
            // at 7.5 rounds to 8 and gives 10 points, numbered 0 to 9, so the last one lies 9
            // units out.
            ShowEndEffect(hit.point);
            // Halves round to the even neighbour.
            return static_cast<int>(std::nearbyint(hit.distance)) + 2;
        }
    }
    HideEndEffect();
    // A clear path gives one point per whole unit, so a reach of 50 makes points 0 to 49.
    return static_cast<int>(maxLength);
}

void LaserBeam::ShowEndEffect(const platform::Vec3& point) {
    if (!endEffect || !endEffectTransform) {
        return;
    }
    endEffectTransform->SetPosition(point);
    // The effect is moved every frame but started only when it is not already playing.
    if (!endEffect->IsPlaying()) {
        endEffect->Play();
    }
}

void LaserBeam::HideEndEffect() {
    if (endEffect && endEffect->IsPlaying()) {
        endEffect->Stop();
    }
}

void LaserBeam::DrawPoints() {
    const platform::Vec3 origin = myTransform->GetPosition();
    const platform::Vec3 forward = myTransform->Forward();
    for (int i = 0; i < length; ++i) {
        // The jitter lies on the world's x and z axes, not the beam's own, so on a beam along x
        // the x part shifts points along the line instead of sideways.
        offset = platform::Vec3(platform::Random::Range(-noise, noise), 0.0f,
                                platform::Random::Range(-noise, noise));
        platform::Vec3& point = position[static_cast<std::size_t>(i)];
        // The height follows the beam's direction, so a beam that points up or down stays straight.
        point = origin + forward * static_cast<float>(i) + offset;
        // The first point drops its offset, which keeps the beam attached to its object.
        if (i == 0) {
            point = origin;
        }
        lineRenderer->SetPosition(i, point);
    }
}
