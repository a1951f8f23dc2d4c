/*
 * Flies a pooled streak forward until its range is used up. OnEnable clears the distance so that a
 * reused tracer starts afresh, and OnFrame moves the object before redrawing.
 */
#include "platform/kit/Tracer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace platform {

void Tracer::OnEnable() {
    flown_ = 0.0f;
    DrawStreak();
}

void Tracer::OnFrame() {
    const float step = speed * Time::Delta();
    flown_ += step;
    if (flown_ >= range) {
        GetSceneObject().SetActive(false);
        return;
    }
    GetTransform().Translate(GetTransform().Forward() * step);
    DrawStreak();
}

void Tracer::DrawStreak() const {
    LineRenderer* line = GetSceneObject().GetComponent<LineRenderer>();
    if (line == nullptr) {
        return;
    }
    const Transform& head = GetTransform();
    // The tail never reaches behind the starting point: after 1.5 units a streak of length 3 is
    // drawn 1.5 long.
    const float tail = std::min(length, flown_);
    line->useWorldSpace = true;
    line->SetPositions({head.GetPosition() - head.Forward() * tail, head.GetPosition()});
}

}  // namespace platform
