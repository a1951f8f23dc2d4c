/*
 * Stores a line's points and answers where they lie in the world. Points are kept as given, and
 * useWorldSpace decides on each read whether the object's transform is applied, so switching it
 * reinterprets the stored points without converting them.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Warning("line renderer on '" + GetSceneObject().GetPath() + "': point count " +
                     std::to_string(count) + " taken as 0");
        count = 0;
    }
    // Shrinking drops points from the end; growing keeps the existing ones and puts new ones at
    // zero.
    positions_.resize(static_cast<std::size_t>(count), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    assert(index >= 0 && index < GetPositionCount() && "LineRenderer::SetPosition past the point count");
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < GetPositionCount() && "LineRenderer::GetPosition past the point count");
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::GetWorldPositions() const {
    if (useWorldSpace) {
        return positions_;
    }
    std::vector<Vec3> world;
    world.reserve(positions_.size());
    for (const Vec3& local : positions_) {
        world.push_back(GetTransform().TransformPoint(local));
    }
    return world;
}

Bounds LineRenderer::GetBounds() const {
    const std::vector<Vec3> world = GetWorldPositions();
    if (world.empty()) {
        return {GetTransform().GetPosition(), Vec3(0.0f)};
    }
    // Starts at the first point because a default box would also take in the world origin.
    Bounds bounds{world.front(), Vec3(0.0f)};
    for (const Vec3& point : world) {
        bounds.Encapsulate(point);
    }
    // Pads every axis by half the wider end, whichever way the line runs: widths 0.2 and 0.4 add
    // 0.2 on each side. The absolute values keep a negative width from shrinking the box.
    bounds.extents += Vec3(std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f);
    return bounds;
}

}  // namespace platform
