/*
 * Turns a line's points into a camera-facing strip of triangles. Append works in passes over the
 * same indices: points to world space, running distance and box, sideways offsets, then two
 * triangles per segment. The three member vectors are scratch, cleared in each call that gets past
 * the point count check, so one object serves many lines but not two calls at once.
 */
#include "platform/render/gl/LineRibbon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/gl/WorldSurface.h"

namespace platform {

Bounds LineRibbon::Append(const LineRenderer& line, const WorldSurface& surface, const BatchCamera& camera,
                          std::vector<BatchVertex>& out) {
    const std::vector<Vec3>& positions = line.GetPositions();
    if (positions.size() < 2) {
        return {line.GetTransform().GetPosition(), Vec3(0.0f)};
    }
    points_.clear();
    if (line.useWorldSpace) {
        points_.insert(points_.end(), positions.begin(), positions.end());
    } else {
        const Mat4 toWorld = line.GetTransform().LocalToWorld();
        for (const Vec3& position : positions) {
            points_.emplace_back(toWorld * Vec4(position, 1.0f));
        }
    }

    Vec3 min = points_.front();
    Vec3 max = points_.front();
    along_.clear();
    along_.push_back(0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        along_.push_back(along_.back() + glm::distance(points_[i - 1], points_[i]));
        min = glm::min(min, points_[i]);
        max = glm::max(max, points_[i]);
    }
    const float length = along_.back();

    offsets_.clear();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Inner points use the direction between both neighbours and the ends their one segment:
        // with three points, p1 - p0, p2 - p0, p2 - p1.
        const Vec3 tangent = points_[std::min(i + 1, points_.size() - 1)] - points_[i > 0 ? i - 1 : 0];
        Vec3 across = glm::cross(tangent, camera.position - points_[i]);
        // A line seen end-on has no across direction of its own; any one turned to the camera will do.
        const float size = glm::length(across);
        across = size > 1e-6f ? across / size : camera.up;
        // Coinciding points give length 0; the test avoids dividing by it.
        const float t = length > 0.0f ? along_[i] / length : 0.0f;
        // Widths 0.2 to 0.6 give 0.4 halfway along, so an offset of 0.2 to each side.
        offsets_.push_back(across * (glm::mix(line.startWidth, line.endWidth, t) * 0.5f));
    }

    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const float t0 = length > 0.0f ? along_[i] / length : 0.0f;
        const float t1 = length > 0.0f ? along_[i + 1] / length : 1.0f;
        const Vec4 colour0 = glm::mix(line.startColor, line.endColor, t0) * surface.color;
        const Vec4 colour1 = glm::mix(line.startColor, line.endColor, t1) * surface.color;
        const BatchVertex a{points_[i] - offsets_[i], colour0, Vec2(0.0f)};
        const BatchVertex b{points_[i] + offsets_[i], colour0, Vec2(0.0f)};
        const BatchVertex c{points_[i + 1] + offsets_[i + 1], colour1, Vec2(0.0f)};
        const BatchVertex d{points_[i + 1] - offsets_[i + 1], colour1, Vec2(0.0f)};
        // Both triangles share the diagonal a-c, and the next segment starts from this one's end
        // offsets, so the strip has no gaps at the bends.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
    Bounds bounds = Bounds::FromMinMax(min, max);
    // The box covered the centre line only; abs keeps a negative width from shrinking it.
    bounds.extents += Vec3(std::max(std::abs(line.startWidth), std::abs(line.endWidth)) * 0.5f);
    return bounds;
}

}  // namespace platform
